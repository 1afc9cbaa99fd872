#include "shell/stored_variant.h"

#include "platform/component/stream.h"

#include <QtEndian>

#include <algorithm>
#include <array>
#include <tuple>

namespace {

constexpr int kDeepestNesting = 32;

/// Type numbers of variants in `kDataStreamVersion`: those that hold variants, and a list of strings.
enum StoredType : quint32 { kMap = 1, kList = 2, kStringList = 4 };

/// The other types that Qt writes in `kDataStreamVersion`: invalid, string, rectangle, size, point, the
/// numbers, bool, date, time, date and time, bytes and bits. It writes every graphical type as an invalid
/// variant, so no project holds one. Its easing curve is left out too: its reader takes a function's address
/// from the stream.
constexpr auto kPlainTypes =
    std::to_array<quint32>({0, 3, 8, 9, 14, 16, 17, 18, 19, 26, 27, 28, 29, 30, 33, 34});

/// The type, and the number that follows it: a list's count.
std::pair<quint32, quint32> peekTypeAndCount(const QDataStream& stream)
{
    const QByteArray bytes = stream.device()->peek(2 * sizeof(quint32));
    const auto at = [&bytes](qsizetype offset) {
        return bytes.size() >= offset + qsizetype(sizeof(quint32))
                   ? qFromBigEndian<quint32>(bytes.constData() + offset)
                   : 0;
    };
    return {at(0), at(sizeof(quint32))};
}

/// Qt's reader of a list of strings makes room for as many as the count says, whatever follows. Each string
/// takes at least its length.
bool countFits(const QDataStream& stream, quint32 count)
{
    constexpr qint64 kWord = sizeof(quint32);
    const QIODevice& device = *stream.device();
    return device.isSequential() || count <= (device.bytesAvailable() - 2 * kWord) / kWord;
}

QVariant readVariant(QDataStream& stream, int depth)
{
    if (stream.version() != kDataStreamVersion || stream.atEnd()) {
        QVariant value;
        stream >> value;
        return value;
    }
    quint32 type = 0;
    quint32 count = 0;
    std::tie(type, count) = peekTypeAndCount(stream);
    if (type != kMap && type != kList) {
        const bool readable = type == kStringList ? countFits(stream, count)
                                                  : std::ranges::find(kPlainTypes, type) != kPlainTypes.end();
        if (!readable) {
            stream.setStatus(QDataStream::ReadCorruptData);
            return {};
        }
        QVariant value;
        stream >> value;
        return value;
    }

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
