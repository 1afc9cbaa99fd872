#include "core/api/voice/voice_data_object.h"

void VantoIMemAPIQObject::setCurrentFileName(const QString&) {}

const QString& VantoIMemAPIQObject::getCurrentFileName() const
{
    static const QString none;
    return none;
}

QString VantoIMemAPIQObject::backingFileName() const
{
    return {};
}

IVantoVoiceData::ImportFile VantoIMemAPIQObject::loadImportFile(const QString&)
{
    return {};
}

void VantoIMemAPIQObject::closeImportFile(ImportFile) {}

QString VantoIMemAPIQObject::importBankName(ImportFile, short)
{
    return {};
}

int VantoIMemAPIQObject::importBankType(ImportFile, short)
{
    return {};
}

int VantoIMemAPIQObject::importVoiceCount(ImportFile, short)
{
    return {};
}

QString VantoIMemAPIQObject::importVoiceName(ImportFile, short, short)
{
    return {};
}

bool VantoIMemAPIQObject::copyToMainVoices(ImportFile, short, short, short, short, bool)
{
    return {};
}

bool VantoIMemAPIQObject::copyToClipboard(short, short, short, ImportFile)
{
    return {};
}

bool VantoIMemAPIQObject::canPasteFromClipboard(short, short)
{
    return {};
}

bool VantoIMemAPIQObject::pasteFromClipboard(short, short)
{
    return {};
}

bool VantoIMemAPIQObject::moveVoices(short, short, short, short)
{
    return {};
}

bool VantoIMemAPIQObject::getVoiceData(short, short, short, QByteArray&)
{
    return {};
}

void VantoIMemAPIQObject::setVoiceData(short, short, const QByteArray&) {}

void VantoIMemAPIQObject::fileNew() {}

void VantoIMemAPIQObject::fileOpen(const QString&, const bool) {}

void VantoIMemAPIQObject::fileSave(const QString&) {}

void VantoIMemAPIQObject::fileSaveCancelled() {}
