/*
 * Mounts a small read-only file system through FUSE, whose answers a test can hold back to imitate
 * a disk that hangs. FUSE calls the static functions of State on the threads of its loop, while
 * the test adds files and starts or ends a hold from its own; one mutex guards what they share.
 * Asking for attributes and opening a file wait out a hold, listing and reading do not. Built
 * without VANTO_TEST_FUSE, the class mounts nothing and usable() is false.
 */
#include "tests/host/hanging_mount.h"

#include "tests/support/sandbox.h"

#include <QDir>

#ifdef VANTO_TEST_FUSE

// Must precede fuse.h, which chooses the forms of its functions by it.
#define FUSE_USE_VERSION 31
#include <fuse.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <condition_variable>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

struct HangingMount::State {
    QString folder;
    fuse* system = nullptr;
    bool mounted = false;
    std::thread loop;

    // Guards files, heldUntil and waits. The members above are set up by the constructor and not
    // used by the callbacks.
    std::mutex mutex;
    std::condition_variable changed;
    std::map<std::string, QByteArray> files; ///< by their names from the top, "/late.vproj"
    std::chrono::steady_clock::time_point heldUntil{};

    int waits = 0;

    static State& of() { return *static_cast<State*>(fuse_get_context()->private_data); }

    /// Returns once the hold is over; the caller keeps the lock.
    void waitWhileHeld(std::unique_lock<std::mutex>& lock)
    {
        // A deadline in the past means no hold, and such calls are not counted. After hold(5s), a
        // call that comes 2 s later waits for 3 s, or until letGo(). The wait releases the mutex,
        // so letGo() can take it.
        if (std::chrono::steady_clock::now() >= heldUntil)
            return;
        ++waits;
        changed.wait_until(lock, heldUntil, [&] { return std::chrono::steady_clock::now() >= heldUntil; });
    }

    static int attributes(const char* name, struct stat* status, fuse_file_info*)
    {
        State& state = of();
        std::unique_lock lock(state.mutex);
        state.waitWhileHeld(lock);
        *status = {};
        if (std::strcmp(name, "/") == 0) {
            status->st_mode = S_IFDIR | 0755;
            status->st_nlink = 2;
            return 0;
        }
        const auto found = state.files.find(name);
        if (found == state.files.end())
            return -ENOENT;
        status->st_mode = S_IFREG | 0644;
        status->st_nlink = 1;
        status->st_size = found->second.size();
        return 0;
    }

    static int listing(const char* name, void* buffer, fuse_fill_dir_t fill, off_t, fuse_file_info*,
                       fuse_readdir_flags)
    {
        if (std::strcmp(name, "/") != 0)
            return -ENOTDIR;
        State& state = of();
        const std::lock_guard lock(state.mutex);
        // Keys start with a slash, which a directory entry must not have.
        for (const auto& [file, bytes] : state.files)
            fill(buffer, file.c_str() + 1, nullptr, 0, fuse_fill_dir_flags{});
        return 0;
    }

    static int opening(const char* name, fuse_file_info* info)
    {
        State& state = of();
        std::unique_lock lock(state.mutex);
        state.waitWhileHeld(lock);
        if (!state.files.contains(name))
            return -ENOENT;
        if ((info->flags & O_ACCMODE) != O_RDONLY)
            return -EROFS;
        // Reads bypass the kernel's page cache and so reach reading().
        info->direct_io = 1;
        return 0;
    }

    static int reading(const char* name, char* buffer, size_t size, off_t offset, fuse_file_info*)
    {
        State& state = of();
        const std::lock_guard lock(state.mutex);
        const auto found = state.files.find(name);
        if (found == state.files.end())
            return -ENOENT;
        const QByteArray& bytes = found->second;
        if (offset >= bytes.size())
            return 0;
        // Cut at the file's end: 4096 bytes asked at offset 4 of a 10-byte file give 6. The check
        // above keeps this from going negative.
        const auto count = std::min<qint64>(qint64(size), bytes.size() - offset);
        std::memcpy(buffer, bytes.constData() + offset, size_t(count));
        return int(count);
    }

    static void* starting(fuse_conn_info*, fuse_config* config)
    {
        // Every call reaches the file system, as on a network disk whose answers are not kept.
        config->entry_timeout = 0;
        config->attr_timeout = 0;
        config->negative_timeout = 0;
        // What this returns becomes the private_data that of() casts, so it must stay the State.
        return fuse_get_context()->private_data;
    }
};

HangingMount::HangingMount() : m_state(std::make_unique<State>())
{
    m_state->folder = scratchPath("hanging-mount");
    QDir().mkpath(m_state->folder);
    // Each early return leaves `mounted` false, which usable() reports.
    if (access("/dev/fuse", R_OK | W_OK) != 0)
        return;
    fuse_operations operations{};
    operations.init = &State::starting;
    operations.getattr = &State::attributes;
    operations.readdir = &State::listing;
    operations.open = &State::opening;
    operations.read = &State::reading;
    // The kernel checks access by the answers about files, as it does for most disks, so entering a folder
    // asks too.
    char program[] = "hanging-mount";
    char option[] = "-odefault_permissions";
    char* arguments[] = {program, option};
    fuse_args args = FUSE_ARGS_INIT(2, arguments);
    m_state->system = fuse_new(&args, &operations, sizeof operations, m_state.get());
    fuse_opt_free_args(&args);
    if (!m_state->system)
        return;
    m_state->mounted = fuse_mount(m_state->system, QFile::encodeName(m_state->folder).constData()) == 0;
    // The loop serves calls on several threads, so one held call does not keep others from being
    // answered.
    if (m_state->mounted)
        m_state->loop = std::thread([system = m_state->system] { fuse_loop_mt(system, 0); });
}

HangingMount::~HangingMount()
{
    // First, since a call still held would delay the unmounting and the join until its deadline.
    letGo();
    if (m_state->mounted) {
        // A current directory inside would keep the file system in use, and its loop going.
        char current[PATH_MAX];
        if (getcwd(current, sizeof current) && QString::fromLocal8Bit(current).startsWith(m_state->folder))
            QDir::setCurrent(QDir::tempPath());
        // fuse_exit() only sets a flag; the unmounting wakes the threads that wait for requests,
        // so it must come before the join. The system is destroyed once no thread uses it.
        fuse_exit(m_state->system);
        fuse_unmount(m_state->system);
        m_state->loop.join();
    }
    if (m_state->system)
        fuse_destroy(m_state->system);
}

bool HangingMount::usable() const
{
    return m_state->mounted;
}

void HangingMount::addFile(const QString& name, const QByteArray& bytes)
{
    const std::lock_guard lock(m_state->mutex);
    // FUSE passes names from the top, so "far.w9e" is stored as "/far.w9e". A file of the same
    // name is replaced.
    m_state->files.insert_or_assign('/' + name.toStdString(), bytes);
}

void HangingMount::hold(std::chrono::milliseconds longest)
{
    const std::lock_guard lock(m_state->mutex);
    // Counts from now and replaces an earlier deadline, even a later one.
    m_state->heldUntil = std::chrono::steady_clock::now() + longest;
}

int HangingMount::waits() const
{
    const std::lock_guard lock(m_state->mutex);
    return m_state->waits;
}

void HangingMount::letGo()
{
    {
        const std::lock_guard lock(m_state->mutex);
        m_state->heldUntil = {};
    }
    // The deadline was reset under the mutex, so a waiting call cannot miss the change between its
    // check and its sleep.
    m_state->changed.notify_all();
}

#else

struct HangingMount::State {
    QString folder;
};

HangingMount::HangingMount() : m_state(std::make_unique<State>())
{
    // Still set, as path() needs it in both builds.
    m_state->folder = scratchPath("hanging-mount");
}

HangingMount::~HangingMount() = default;

bool HangingMount::usable() const
{
    return false;
}

void HangingMount::addFile(const QString&, const QByteArray&) {}
void HangingMount::hold(std::chrono::milliseconds) {}
void HangingMount::letGo() {}
int HangingMount::waits() const
{
    return 0;
}

#endif

QString HangingMount::path(const QString& name) const
{
    return m_state->folder + '/' + name;
}
