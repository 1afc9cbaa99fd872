#include "core/definition/sized_bytes.h"

#include <QDataStream>
#include <QIODevice>

bool writeSizedBytes(QDataStream& stream, ByteView bytes)
{
    stream.writeBytes(reinterpret_cast<const char*>(bytes.data()), static_cast<uint>(bytes.size()));
    return stream.device() && stream.status() == QDataStream::Ok;
}

std::optional<Bytes> readSizedBytes(QDataStream& stream, std::size_t limit)
{
    qint32 length = -1;
    stream >> length;
    if (!stream.device() || stream.status() != QDataStream::Ok || length < 0 ||
        static_cast<std::size_t>(length) > limit || length > stream.device()->bytesAvailable())
        return std::nullopt;

    Bytes bytes(length);
    if (length > 0 && stream.readRawData(reinterpret_cast<char*>(bytes.data()), length) != length)
        return std::nullopt;
    return bytes;
}
