#pragma once

#include "tests/support/sandbox.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <ostream>
#include <span>
#include <string_view>
#include <vector>

using Bytes = std::vector<uint8_t>;

/// "F0 7D 11" as bytes, and back.
Bytes fromHex(std::string_view text);
std::string toHex(std::span<const uint8_t> bytes);

QByteArray readFile(const QString& path);

/// Creates the file's folder too.
void writeFile(const QString& path, const QByteArray& content);

/// What may stand where a file is expected, and must be refused before it blocks or is read without end.
enum class NoPlainFile { Pipe, LinkToEndlessDevice, Folder };
inline constexpr NoPlainFile kNoPlainFiles[] = {NoPlainFile::Pipe, NoPlainFile::LinkToEndlessDevice,
                                                NoPlainFile::Folder};

/// Puts one at `path`, in place of what was there, creating its folder too.
void makeNoPlainFile(const QString& path, NoPlainFile kind);

/// Counts the openings of a file, through the system's notices of them.
class FileOpenings {
public:
    explicit FileOpenings(const QString& file);
    ~FileOpenings();
    FileOpenings(const FileOpenings&) = delete;
    FileOpenings& operator=(const FileOpenings&) = delete;

    bool watching() const { return m_watch >= 0; }
    /// Since the counter was made, or since the last count.
    int count();

private:
    int m_watcher;
    int m_watch;
};

/// Plays a removable disk that is pulled out while the editor has a file on it open: the folder that the
/// disk was mounted on stays behind, empty, on another disk. Here a folder in the system's shared memory
/// takes the place of `folder`, which moves aside. `pulled()` is false when no such folder lies on another
/// disk than `folder`.
class PulledDisk {
public:
    explicit PulledDisk(const QString& folder);
    ~PulledDisk();
    PulledDisk(const PulledDisk&) = delete;
    PulledDisk& operator=(const PulledDisk&) = delete;

    bool pulled() const { return m_pulled; }

private:
    QString m_folder;
    QString m_mountPoint;
    bool m_pulled = false;
};

/// Delivers the events that are waiting, deferred deletes included.
void settle();

/// Runs the event loop until `condition` holds; false when it still does not after the time-out.
[[nodiscard]] bool waitUntil(const std::function<bool()>& condition, int timeoutMilliseconds = 60000);

/// Qt warnings fail a test, except those that contain a text announced here.
void allowWarning(const QString& text);
bool isAllowedWarning(const QString& message);

void PrintTo(const QString& text, std::ostream* out);
void PrintTo(const QByteArray& bytes, std::ostream* out);
