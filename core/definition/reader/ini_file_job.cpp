/*
 * Gives loaders access to parsed definition files and turns what a file lacks into errors. A job
 * takes its file from a cache shared by the process and guarded by a mutex; a section must be
 * selected before keys can be read. The `get` calls return nothing for a missing key, while the
 * `require` calls end in fail(), whose exception tryLoad() catches. The reason then goes to the
 * log, or to a list that the current thread has set up.
 */
#include "core/definition/reader/ini_file_job.h"

#include "core/definition/reader/ini_file_data.h"
#include "platform/component/plain_files.h"

#include <QLoggingCategory>

#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <utility>

namespace {

Q_LOGGING_CATEGORY(definitionLog, "vanto.definition", QtInfoMsg)

/// Far above any definition file.
constexpr qint64 kLargestFile = qint64{16} << 20;

std::optional<TokenWalk> walkOver(std::optional<std::string_view> value)
{
    return value ? std::optional(TokenWalk(*value)) : std::nullopt;
}

} // namespace

namespace {

// Null sends reasons to the log. Being per thread, it leaves loaders on other threads alone.
thread_local std::vector<std::string>* keptReasons = nullptr;

void giveOut(const char* reason)
{
    if (keptReasons)
        keptReasons->emplace_back(reason);
    else
        qCDebug(definitionLog, "%s", reason);
}

} // namespace

// Other exceptions pass through. Whatever the loader had already stored before it failed stays, so
// the caller must be able to live with a partial result.
bool tryLoad(const std::function<void()>& loader)
{
    try {
        loader();
        return true;
    } catch (const DefinitionError& error) {
        giveOut(error.what());
    } catch (const std::bad_alloc&) {
        giveOut("out of memory");
    }
    return false;
}

// Remembering the previous list lets these objects nest. They must be destroyed in reverse order,
// on the thread that made them, or the wrong list is put back.
FailureReasonsKept::FailureReasonsKept(std::vector<std::string>& reasons)
    : m_outer(std::exchange(keptReasons, &reasons))
{}

FailureReasonsKept::~FailureReasonsKept()
{
    keptReasons = m_outer;
}

void giveOutFailureReasons(const std::vector<std::string>& reasons)
{
    // Going through giveOut() again means that a caller which itself keeps reasons collects these
    // too.
    for (const std::string& reason : reasons)
        giveOut(reason.c_str());
}

CIniFileJob::CIniFileJob(const QString& fileName) : m_fileName(fileName), m_file(parsedFile(fileName)) {}

namespace {

// Held while a file is read and parsed, so a second thread that wants the same file waits and
// finds it done; threads that want other files wait as well.
std::mutex cacheMutex;
std::map<QString, std::unique_ptr<const CIniFileData>> cache;

} // namespace

void CIniFileJob::forgetFile(const QString& fileName)
{
    const std::scoped_lock lock(cacheMutex);
    cache.erase(fileName);
}

const CIniFileData* CIniFileJob::parsedFile(const QString& fileName)
{
    const std::scoped_lock lock(cacheMutex);
    // The entry goes in empty before the read. If the file cannot be read it stays null, and that
    // null is what keeps later jobs from trying again.
    const auto [entry, isNew] = cache.try_emplace(fileName);
    if (isNew && !fileName.isEmpty()) {
        try {
            if (const auto content = readPlainFile(fileName, kLargestFile))
                entry->second = std::make_unique<const CIniFileData>(*content);
        } catch (...) {
            // Out of memory: the next job tries again, rather than taking the file for one that is missing.
            cache.erase(entry);
            throw;
        }
    }
    return entry->second.get();
}

bool CIniFileJob::selectSection(std::string_view name, std::string_view anchor)
{
    // Stored even if the section is not found, so that fail() can name the one that was asked for.
    m_sectionName = name;
    m_section = m_file ? m_file->section(name, anchor) : nullptr;
    return m_section != nullptr;
}

std::optional<std::string_view> CIniFileJob::getString(std::string_view key, int occurrence) const
{
    return m_section ? m_section->value(key, occurrence) : std::nullopt;
}

std::optional<std::string_view> CIniFileJob::getString(int entry, int occurrence) const
{
    return m_section ? m_section->entry(entry, occurrence) : std::nullopt;
}

std::optional<int> CIniFileJob::getInt(std::string_view key, int occurrence) const
{
    const auto value = getString(key, occurrence);
    // No value means the key is missing; a key with unreadable text gives 0, so callers can tell
    // the two apart.
    return value ? std::optional(wholeNumber(*value)) : std::nullopt;
}

std::optional<TokenWalk> CIniFileJob::getTokens(std::string_view key, int occurrence) const
{
    return walkOver(getString(key, occurrence));
}

std::optional<TokenWalk> CIniFileJob::getTokens(int entry, int occurrence) const
{
    return walkOver(getString(entry, occurrence));
}

void CIniFileJob::requireSection(std::string_view name, std::string_view anchor)
{
    if (!selectSection(name, anchor))
        fail(isValid() ? "the section is missing" : "the file cannot be opened");
}

std::string_view CIniFileJob::requireString(std::string_view key) const
{
    if (const auto value = getString(key))
        return *value;
    fail(std::string(key) + " is missing");
}

std::string_view CIniFileJob::requireString(int entry, int occurrence) const
{
    if (const auto value = getString(entry, occurrence))
        return *value;
    fail(std::to_string(entry) + " is missing");
}

TokenWalk CIniFileJob::requireTokens(int entry, int occurrence) const
{
    return TokenWalk(requireString(entry, occurrence));
}

int CIniFileJob::requireCount(std::string_view key) const
{
    // Only the first token counts: "16,4" gives 16, and an empty value gives 0.
    return checkedCount(requireTokens(key).nextTokenInt());
}

int CIniFileJob::checkedCount(int count) const
{
    // Callers size vectors by the result, so the check must come first: a negative count would
    // turn into a huge size. 32767 passes, 32768 does not.
    if (count < 0 || count > kMaxCount)
        fail(std::to_string(count) + " is no possible count");
    return count;
}

std::vector<std::string_view> CIniFileJob::requireList(std::string_view list)
{
    requireSection(list);
    std::vector<std::string_view> entries(requireCount());
    for (int entry = 0; entry < std::ssize(entries); ++entry)
        entries[entry] = requireString(entry);
    // A list may name a section many times over. Each name costs a line, but the section is read again, so
    // that a list of a few lines could ask for as many records as the largest section has, each time.
    qint64 namedKeys = 0;
    // Names without a section add nothing here; requireSections() fails on them when it selects
    // them.
    for (const std::string_view name : entries) {
        if (const IniSection* named = m_file->section(name))
            namedKeys += named->keyCount();
    }
    // The sections that a list names may hold twice the keys of the whole file, and a list besides.
    if (namedKeys > 2 * qint64{m_file->keyCount()} + kMaxCount)
        fail("the list names its sections too often");
    return entries;
}

void CIniFileJob::fail(std::string_view problem) const
{
    throw DefinitionError(m_fileName.toStdString() + " [" + m_sectionName + "]: " + std::string(problem));
}
