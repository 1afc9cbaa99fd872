/*
 * Holds the tests' common helpers: hex and file conversions, a counter of file openings, a folder
 * swapped for one on another file system, waiting on Qt's events, and the list of tolerated
 * warnings. FileOpenings and PulledDisk act in their constructors and undo it in their
 * destructors, so their scope sets how long the effect lasts.
 */
#include "tests/support/test_support.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Qt may report a warning on any thread, while a test is adding to the list.
std::mutex allowedMutex;
QStringList allowedWarnings{"does not support"}; // the offscreen platform's

} // namespace

Bytes fromHex(std::string_view text)
{
    // Qt skips characters that are not hex digits, so "F0 7D" and "f07d" both give two bytes.
    const QByteArray bytes = QByteArray::fromHex(QByteArray(text.data(), std::ssize(text)));
    return {bytes.begin(), bytes.end()};
}

std::string toHex(std::span<const uint8_t> bytes)
{
    return QByteArrayView(bytes).toByteArray().toHex(' ').toUpper().toStdString();
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened looks the same as an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // A failed ASSERT leaves only this function; the calling test runs on, marked as failed.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(content), content.size());
}

void makeNoPlainFile(const QString& path, NoPlainFile kind)
{
    QDir().mkpath(QFileInfo(path).path());
    // Removes a file, pipe or link. It comes first so that removeRecursively cannot follow a link
    // and empty the folder behind it.
    QFile::remove(path);
    QDir(path).removeRecursively();
    const bool made = kind == NoPlainFile::Pipe     ? mkfifo(QFile::encodeName(path).constData(), 0600) == 0
                      : kind == NoPlainFile::Folder ? QDir().mkpath(path)
                                                    : QFile::link("/dev/zero", path);
    EXPECT_TRUE(made) << path.toStdString();
}

FileOpenings::FileOpenings(const QString& file)
    : m_watcher(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)),
      m_watch(inotify_add_watch(m_watcher, QFile::encodeName(file).constData(), IN_OPEN | IN_CLOSE))
{}

FileOpenings::~FileOpenings()
{
    close(m_watcher);
}

int FileOpenings::count()
{
    // Closes come between the openings, or the system would report those that follow one another once.
    int openings = 0;
    alignas(inotify_event) char buffer[4096];
    // The descriptor does not block, so read fails once the queue is empty and ends the loop. Each
    // call thus counts the openings since the last.
    for (ssize_t length = 0; (length = read(m_watcher, buffer, sizeof buffer)) > 0;) {
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            openings += (event->mask & IN_OPEN) ? 1 : 0;
            // Records vary in length: a fixed header, then `len` bytes of name.
            at += ssize_t(sizeof(inotify_event)) + event->len;
        }
    }
    return openings;
}

PulledDisk::PulledDisk(const QString& folder) : m_folder(folder)
{
    // mkdtemp writes the final name over the X's in place.
    QByteArray mountPoint = "/dev/shm/vanto-disk-XXXXXX";
    struct stat here {};
    struct stat there {};
    if (!mkdtemp(mountPoint.data()))
        return;
    m_mountPoint = QFile::decodeName(mountPoint);
    // Evaluated left to right, so the folder is moved aside only once the device numbers are known
    // to differ.
    m_pulled = stat(QFile::encodeName(folder).constData(), &here) == 0 &&
               stat(mountPoint.constData(), &there) == 0 && here.st_dev != there.st_dev &&
               QFile::rename(folder, folder + ".pulled") && QFile::link(m_mountPoint, folder);
}

PulledDisk::~PulledDisk()
{
    if (m_pulled) {
        // The link has to go first, as QFile::rename does not overwrite an existing name.
        QFile::remove(m_folder);
        QFile::rename(m_folder + ".pulled", m_folder);
    }
    if (!m_mountPoint.isEmpty())
        QDir(m_mountPoint).removeRecursively();
}

void settle()
{
    // Twice, for what the first round's handlers post.
    for (int round = 0; round < 2; ++round) {
        QCoreApplication::processEvents();
        // Outside a running event loop, processEvents leaves objects given to deleteLater alive,
        // so their deletion is sent explicitly.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

bool waitUntil(const std::function<bool()>& condition, int timeoutMilliseconds)
{
    const QDeadlineTimer deadline(timeoutMilliseconds);
    // The condition is checked before the deadline, so even a timeout of 0 gives it one try after
    // settling.
    for (settle(); !condition(); settle()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(1);
    }
    return true;
}

void allowWarning(const QString& text)
{
    const std::scoped_lock lock(allowedMutex);
    // Entries are not taken out again, so an allowance also covers later tests in the process.
    allowedWarnings.append(text);
}

bool isAllowedWarning(const QString& message)
{
    const std::scoped_lock lock(allowedMutex);
    return std::ranges::any_of(allowedWarnings, [&](const QString& text) { return message.contains(text); });
}

void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

void PrintTo(const QByteArray& bytes, std::ostream* out)
{
    // Only the dump is cut: 100 bytes print as "100 bytes: " and the first 64.
    constexpr int kShown = 64;
    *out << bytes.size() << " bytes: " << bytes.left(kShown).toHex(' ').toStdString();
}
