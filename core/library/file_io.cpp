/*
 * Reads files up to a size limit and replaces them as a whole, reporting failure through an empty
 * optional or false.
 */
#include "core/library/file_io.h"

#include "platform/component/plain_files.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

std::optional<Bytes> readFileStart(const QString& fileName, std::size_t limit)
{
    // Opening a pipe or a device could block for ever.
    QFile file(fileName);
    if (!QFileInfo(fileName).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;

    Bytes content(std::min<std::size_t>(file.size(), limit));
    // A file that shrinks after its size was taken gives a short read, which counts as a failure.
    if (file.read(reinterpret_cast<char*>(content.data()), std::ssize(content)) != std::ssize(content))
        return std::nullopt;
    return content;
}

std::optional<Bytes> readWholeFile(const QString& fileName)
{
    // Without this test a larger file would come back cut off. A missing file passes with size 0
    // and is refused by readFileStart.
    if (static_cast<std::size_t>(QFileInfo(fileName).size()) > kLargestImage)
        return std::nullopt;
    return readFileStart(fileName, kLargestImage);
}

bool replaceFile(const QString& fileName, ByteView content)
{
    QSaveFile file(fileName);
    return file.open(QIODevice::WriteOnly) &&
           file.write(reinterpret_cast<const char*>(content.data()), std::ssize(content)) ==
               std::ssize(content) &&
           commitPlainFile(file);
}
