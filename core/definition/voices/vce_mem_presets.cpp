// The preset store. It has no header; each preset category is one record: its number, its voice size, its
// voice count in one byte, then every voice with its length in front.

#include "core/definition/voices/vce_mem.h"
#include "platform/component/plain_files.h"

#include <QBuffer>
#include <QDataStream>
#include <QSaveFile>

namespace {

/// Far above the preset voices of any module.
constexpr qint64 kLargestStore = qint64{16} << 20;

void writeRecord(QDataStream& stream, int number, const VCEMEM_INFO& category)
{
    stream << qint32(number) << qint32(category.voiceSize) << quint8(category.voiceCount);
    for (const Bytes& voice : category.voices)
        stream.writeBytes(reinterpret_cast<const char*>(voice.data()), static_cast<uint>(voice.size()));
}

/// Changes the category only when its whole record is there.
bool readRecord(QDataStream& stream, int number, VCEMEM_INFO& category)
{
    qint32 storedNumber = 0;
    qint32 voiceSize = 0;
    quint8 voiceCount = 0;
    stream >> storedNumber >> voiceSize >> voiceCount;
    if (stream.status() != QDataStream::Ok || storedNumber != number || voiceSize != category.voiceSize ||
        voiceCount != category.voiceCount)
        return false;

    std::vector<Bytes> voices(category.voices.size(), Bytes(voiceSize));
    for (Bytes& voice : voices) {
        qint32 length = -1;
        stream >> length;
        if (length != voiceSize ||
            stream.readRawData(reinterpret_cast<char*>(voice.data()), length) != length)
            return false;
    }
    for (std::size_t i = 0; i < voices.size(); ++i)
        copyClipped(voices[i], category.voices[i]);
    return true;
}

} // namespace

bool CVceMem::writePresetStore(const QString& file) const
{
    QSaveFile store(file);
    if (!store.open(QIODevice::WriteOnly))
        return false;
    QDataStream stream(&store);
    stream.setVersion(QDataStream::Qt_3_3);
    for (int number = 0; number < categoryCount(); ++number) {
        if (m_categories[number].preset)
            writeRecord(stream, number, m_categories[number]);
    }
    return stream.status() == QDataStream::Ok && commitPlainFile(store);
}

bool CVceMem::readPresetStore(const QString& file)
{
    std::optional<QByteArray> content = readPlainFile(file, kLargestStore);
    if (!content)
        return false;
    QBuffer store(&*content);
    store.open(QIODevice::ReadOnly);
    QDataStream stream(&store);
    stream.setVersion(QDataStream::Qt_3_3);
    for (int number = 0; number < categoryCount(); ++number) {
        if (m_categories[number].preset && !readRecord(stream, number, m_categories[number]))
            return false;
    }
    return true;
}
