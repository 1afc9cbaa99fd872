#pragma once

#include "core/definition/reader/token_walk.h"

#include <QString>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class CIniFileData;
class IniSection;

/// A definition lacks something it must have, or holds something impossible. Thrown by the `require`
/// operations of `CIniFileJob`; never leaves the loader, which runs inside `tryLoad`.
class DefinitionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Runs a loader and tells whether it got through. The reason for a failure goes to the debug output of
/// the logging category "vanto.definition".
bool tryLoad(const std::function<void()>& loader);

/// While it lives, `tryLoad` on this thread keeps the reasons for failures in `reasons` instead of giving
/// them out, so that another thread can give them out later, where they would have come.
class FailureReasonsKept {
public:
    explicit FailureReasonsKept(std::vector<std::string>& reasons);
    ~FailureReasonsKept();
    FailureReasonsKept(const FailureReasonsKept&) = delete;
    FailureReasonsKept& operator=(const FailureReasonsKept&) = delete;

private:
    std::vector<std::string>* m_outer;
};

/// Gives out reasons that were kept, as `tryLoad` would have given them.
void giveOutFailureReasons(const std::vector<std::string>& reasons);

/// Reads a definition file: select a section, then read its keys.
///
/// A file is parsed once per process, by the first job on its name; a file that could not be opened is
/// not tried again. Every text view that a job hands out is therefore valid until the process ends.
/// Jobs are cheap to make and to copy. Each belongs to one thread; several threads may have one each.
///
/// `occurrence` picks among repeated keys: n gives the (n+1)-th, or the nearest earlier one. A key given as
/// a number is the list entry of that number.
class CIniFileJob {
public:
    /// No list of a sound definition is longer. Bounds the work that a damaged count can cause.
    static constexpr int kMaxCount = 0x7FFF;

    explicit CIniFileJob(const QString& fileName);

    const QString& fileName() const { return m_fileName; }

    bool isValid() const { return m_file != nullptr; }

    /// Selects the first section of that name, or the first one after the section `anchor`.
    /// When there is none, no section is selected and every read fails.
    bool selectSection(std::string_view name, std::string_view anchor = {});

    std::optional<std::string_view> getString(std::string_view key, int occurrence = -1) const;
    std::optional<std::string_view> getString(int entry, int occurrence = -1) const;

    /// A key that is present but no decimal number gives 0.
    std::optional<int> getInt(std::string_view key, int occurrence = -1) const;

    std::optional<TokenWalk> getTokens(std::string_view key, int occurrence = -1) const;
    std::optional<TokenWalk> getTokens(int entry, int occurrence = -1) const;

    // The same for what must be there. These throw `DefinitionError`.

    void requireSection(std::string_view name, std::string_view anchor = {});
    std::string_view requireString(std::string_view key) const;
    std::string_view requireString(int entry, int occurrence = -1) const;
    int requireInt(std::string_view key) const { return wholeNumber(requireString(key)); }
    TokenWalk requireTokens(std::string_view key) const { return TokenWalk(requireString(key)); }
    TokenWalk requireTokens(int entry, int occurrence = -1) const;

    /// The first token of the key, which must lie between 0 and `kMaxCount`.
    int requireCount(std::string_view key = "size") const;
    int checkedCount(int count) const;

    /// Selects the section `list` and returns its entries, which usually name further sections. Refuses a
    /// list whose sections together would be far longer than the file.
    std::vector<std::string_view> requireList(std::string_view list);

    /// Reads the list of the current section: `read` makes one record of each entry's tokens.
    template <typename Read>
    auto requireEntries(Read read, std::string_view countKey = "size") const
    {
        std::vector<std::invoke_result_t<Read&, TokenWalk&>> records;
        const int count = requireCount(countKey);
        records.reserve(count);
        for (int entry = 0; entry < count; ++entry) {
            TokenWalk tokens = requireTokens(entry);
            records.push_back(read(tokens));
        }
        return records;
    }

    /// Selects each section that the section `list` names, and has `read` make one record of it.
    template <typename Read>
    auto requireSections(std::string_view list, Read read)
    {
        std::vector<std::invoke_result_t<Read&>> records;
        for (const std::string_view name : requireList(list)) {
            requireSection(name);
            records.push_back(read());
        }
        return records;
    }

    /// Throws a `DefinitionError` that names the file, the current section and the problem.
    [[noreturn]] void fail(std::string_view problem) const;

    /// Lets the next job on `fileName` parse it anew. The editor never calls it: it is for a process that
    /// reads one changing file again and again, such as a fuzzer. Nothing that was read from the file may
    /// be in use any more, neither a job on it nor a table that was loaded from it.
    static void forgetFile(const QString& fileName);

private:
    static const CIniFileData* parsedFile(const QString& fileName);

    QString m_fileName;
    const CIniFileData* m_file;
    const IniSection* m_section = nullptr;
    std::string m_sectionName;
};
