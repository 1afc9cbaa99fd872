#include "shell/stored_variant.h"

#include "platform/component/stream.h"

#include <QtEndian>

namespace {

constexpr int kDeepestNesting = 32;

/// The type numbers of the variants that hold variants, in `kDataStreamVersion`.
enum StoredType : quint32 { kMap = 1, kList = 2 };

quint32 peekType(const QDataStream& stream)
{
    const QByteArray bytes = stream.device()->peek(sizeof(quint32));
    return bytes.size() == sizeof(quint32) ? qFromBigEndian<quint32>(bytes.constData()) : 0;
}

QVariant readVariant(QDataStream& stream, int depth)
{
    quint32 type = stream.version() == kDataStreamVersion && !stream.atEnd() ? peekType(stream) : 0;
    if (type != kMap && type != kList) {
        QVariant value;
        stream >> value;
        return value;
    }

    quint32 count = 0;
    stream >> type >> count;
    if (depth == kDeepestNesting)
        stream.setStatus(QDataStream::ReadCorruptData);

    QVariantMap map;
    QVariantList list;
    for (; count > 0 && stream.status() == QDataStream::Ok; --count) {
        if (type == kList) {
            list.append(readVariant(stream, depth + 1));
        } else {
            QString key;
            stream >> key;
            map.insert(key, readVariant(stream, depth + 1));
        }
    }
    return type == kList ? QVariant(list) : QVariant(map);
}

} // namespace

QVariant readStoredVariant(QDataStream& stream)
{
    return readVariant(stream, 0);
}
