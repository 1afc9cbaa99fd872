#include "core/api/voice/voice_data_object.h"

void VantoIMemAPIQObject::monitorVoice(short, short) {}

void VantoIMemAPIQObject::monitorImportVoice(ImportFile, short, short) {}

void VantoIMemAPIQObject::monitorEditBuffVoice(short, short) {}

void VantoIMemAPIQObject::requestPresetVoiceBulk() {}

void VantoIMemAPIQObject::requestMultiBulk() {}

void VantoIMemAPIQObject::requestUserVoiceBulk(int) {}

void VantoIMemAPIQObject::sendMultiBulk() {}

void VantoIMemAPIQObject::sendUserVoiceBulk(int) {}

void VantoIMemAPIQObject::stopBulkRequest() {}

void VantoIMemAPIQObject::cancelBulkReceive() {}
