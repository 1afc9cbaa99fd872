// Definition files: the main one, the boards', the parts' and the preset store, one damaged at a time.

#include "core/definition/failure_report.h"
#include "core/definition/reader/ini_file_job.h"
#include "tests/fuzz/core_use.h"
#include "tests/fuzz/targets/fuzz_target.h"

#include <QDir>
#include <QDirIterator>
#include <gtest/gtest.h>

namespace {

constexpr char kPresetStore[] = "VANTO-ZEPHPRESETS";

struct DefinitionFile {
    QString name;
    QByteArray content;
};

/// The shipped files and a preset store, by their paths in the folder.
const std::vector<DefinitionFile>& soundFiles()
{
    static const std::vector<DefinitionFile> files = [] {
        // Saved before the walk, so that the walk finds the preset store among the shipped files.
        EXPECT_TRUE(CoreRig().api().lockedMemory()->controller()->savePresetStore());
        std::vector<DefinitionFile> found;
        const QDir folder(shippedDefinitionsPath());
        for (QDirIterator walk(folder.path(), QDir::Files, QDirIterator::Subdirectories); walk.hasNext();) {
            const QString path = walk.next();
            found.push_back({folder.relativeFilePath(path), readFile(path)});
        }
        // Inputs name a file by its index, and a directory walk has no fixed order. Adding or
        // renaming a file can still make stored inputs point at another one.
        std::ranges::sort(found, {}, &DefinitionFile::name);
        return found;
    }();
    return files;
}

/// A folder of sound files, of which the input replaces one.
QString folder()
{
    // Written once per process; after that feedDefinition() has to put back what it replaced.
    static const QString path = [] {
        QString made = scratchPath("fuzzed-definition");
        for (const auto& [name, content] : soundFiles())
            writeFile(made + '/' + name, content);
        return made;
    }();
    return path;
}

/// The first byte chooses the file that the rest replaces.
void feedDefinition(std::span<const uint8_t> input)
{
    static bool reported = false;
    [[maybe_unused]] static const bool reporterSet = [] {
        setFailureReporter([](const QString&, const QString&) { reported = true; });
        return true;
    }();
    // The damaged file stays in place after a call, and the next call restores it first, so that
    // only one file is damaged at a time. Each write here is paired with forgetFile() for the same
    // path.
    static const DefinitionFile* replaced = nullptr;
    if (replaced) {
        writeFile(folder() + '/' + replaced->name, replaced->content);
        CIniFileJob::forgetFile(folder() + '/' + replaced->name);
    }

    const Choices choices(input, 1);
    replaced = &soundFiles()[choices[0] % soundFiles().size()];
    writeFile(folder() + '/' + replaced->name, choices.rest);
    CIniFileJob::forgetFile(folder() + '/' + replaced->name);

    reported = false;
    TransferRig rig(folder());
    const bool loaded = rig.core.api().lockedMemory()->isLoaded();
    // Exactly one of the two must hold: the definition loaded, or a failure was reported. A silent
    // failure and a report despite success both count as findings.
    EXPECT_NE(loaded, reported);
    // Seeded from the input's size, so that replaying an input starts from the same dice.
    Dice dice(input.size());
    useDefinition(rig, dice, scratchPath("fuzzed-library/saved.w9e"));
}

std::vector<QByteArray> soundDefinitions()
{
    std::vector<QByteArray> seeds;
    // The index in front is what feedDefinition() reads back, so seed 3 replaces file 3 with its
    // own sound content.
    for (std::size_t number = 0; number < soundFiles().size(); ++number)
        seeds.push_back(char(number) + soundFiles()[number].content);
    return seeds;
}

void damageDefinition(QByteArray& input, Mutator& mutator)
{
    if (input.isEmpty())
        return;
    // The first byte is set aside, so the damage stays with the file that the input chose. The
    // preset store is always damaged as bytes, text files one time in ten.
    QByteArray content = input.mid(1);
    const bool text = soundFiles()[uint8_t(input[0]) % soundFiles().size()].name != kPresetStore;
    if (text && !mutator.oneIn(10))
        mutator.damageText(content);
    else
        mutator.damage(content);
    input = input.left(1) + content;
}

} // namespace

FuzzTarget definitionTarget()
{
    return {"definition", feedDefinition, soundDefinitions, damageDefinition};
}
