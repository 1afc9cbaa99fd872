// Library files of this editor and of older ones, plain and chunked, opened as the document or imported.

#include "tests/core/library/chunked_definition.h"
#include "tests/core/library/older_files.h"
#include "tests/fuzz/core_use.h"
#include "tests/fuzz/targets/fuzz_target.h"
#include "tests/support/dialog_script.h"

#include <gtest/gtest.h>

namespace {

constexpr int kHeaderSize = 128;
constexpr int kDirectoryEnd = 8192;
constexpr std::array kExtensions{"w9e", "w7e", "w6e", "w2e", "m2e"};

/// A core on one definition, which puts its sound library back after an input changed it.
class LibraryDoor {
public:
    explicit LibraryDoor(const QString& definitionFolder) : m_rig(definitionFolder)
    {
        m_dialogs.setFallback([this](QDialog& message) {
            m_refused = true;
            message.reject();
        });
        EXPECT_TRUE(memory()->saveLibraryFile(m_soundFile));
    }

    LockedMemory memory() { return m_rig.core.api().lockedMemory(); }

    /// The first byte chooses the extension and whether the file is opened or imported.
    void feed(std::span<const uint8_t> input)
    {
        const Choices choices(input, 1);
        const QString file = scratchPath(QString("fuzzed.") + kExtensions[choices[0] % kExtensions.size()]);
        writeFile(file, choices.rest);

        if (m_changed)
            m_rig.data().fileOpen(m_soundFile);
        m_rig.data().setDocDirty(false);
        const auto before = documentOf(m_rig.core);
        m_refused = false;
        Dice dice(input.size());
        if (choices[0] & 0x80)
            m_refused = !importFrom(file, dice);
        else
            m_rig.data().fileOpen(file);
        EXPECT_TRUE(readFile(file) == choices.rest);

        m_changed = !m_refused || documentOf(m_rig.core) != before;
        if (m_refused)
            EXPECT_TRUE(documentOf(m_rig.core) == before);
        else
            useAnyVoice(m_rig, dice);
    }

    /// This editor's files, as it writes them, with the first byte that opens them.
    std::vector<QByteArray> seeds()
    {
        const QByteArray sound = readFile(m_soundFile);
        return {'\0' + sound, '\x80' + sound};
    }

private:
    bool importFrom(const QString& path, Dice& dice) { return useImportFile(m_rig, dice, path).has_value(); }

    TransferRig m_rig;
    DialogScript m_dialogs;
    QString m_soundFile = scratchPath("sound.w9e");
    bool m_refused = false;
    bool m_changed = false;
};

// Never destroyed, as the process may end from anywhere.
LibraryDoor& plainDoor()
{
    static auto* door = new LibraryDoor({});
    return *door;
}

LibraryDoor& chunkedDoor()
{
    static auto* door = new LibraryDoor(chunked::chunkedDefinition());
    return *door;
}

/// Older editors' files, which this editor only reads, with small values where the converters look up
/// effect types, wave sources and banks.
std::vector<QByteArray> olderFiles()
{
    constexpr std::size_t kM2eSize = 524672;
    const auto filled = [](char choice, Bytes file, unsigned highest) {
        std::ranges::copy(noise(file.size() - kHeaderSize, highest), file.begin() + kHeaderSize);
        return choice + toByteArray(file);
    };
    std::vector<QByteArray> files;
    for (const unsigned highest : {3, 24}) {
        files.push_back(filled(1, Bytes(kW7eSize), highest));
        files.push_back(filled(2, secondEditorFile(), highest));
        files.push_back(filled(3, firstEditorFile(), highest));
        files.push_back(filled(char(0x84), Bytes(kM2eSize), highest));
    }
    return files;
}

/// Mostly the voices, now and then the header and the directory of the banks.
void damageLibrary(QByteArray& input, Mutator& mutator)
{
    if (mutator.oneIn(3))
        mutator.overwrite(input, 1, mutator.pick({kHeaderSize, kDirectoryEnd}));
    for (int rounds = mutator.pick({0, 1, 20}); rounds > 0; --rounds)
        mutator.overwrite(input, kDirectoryEnd, input.size());
    if (mutator.oneIn(2))
        mutator.damage(input);
    if (mutator.oneIn(10) && !input.isEmpty())
        input[0] = char(mutator.below(256));
}

} // namespace

FuzzTarget libraryTarget()
{
    return {"library", [](std::span<const uint8_t> input) { plainDoor().feed(input); },
            [] {
                std::vector<QByteArray> seeds = plainDoor().seeds();
                std::ranges::move(olderFiles(), std::back_inserter(seeds));
                return seeds;
            },
            damageLibrary};
}

FuzzTarget chunkedTarget()
{
    return {"chunked", [](std::span<const uint8_t> input) { chunkedDoor().feed(input); },
            [] { return chunkedDoor().seeds(); }, damageLibrary};
}
