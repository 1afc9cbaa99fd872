// Damaged library files, definition files and MIDI input, fed to the core alone.

#include "core/definition/failure_report.h"

#include "tests/core/api/transfer/transfer_rig.h"
#include "tests/core/library/older_files.h"
#include "tests/fuzz/core_use.h"
#include "tests/fuzz/driver.h"
#include "tests/support/dialog_script.h"

#include <QDir>
#include <QDirIterator>
#include <gtest/gtest.h>

namespace {

// For a library the name is the one it is opened under, for a definition file its path within the
// folder.
struct SoundFile {
    QString name;
    QByteArray content;
};

// Gives 13 files to damage: three copies of a library just saved, so that it is picked more often,
// three older formats filled with noise of three strengths, and one m2e file.
std::vector<SoundFile> soundLibraries(CoreRig& rig)
{
    constexpr std::size_t kM2eSize = 524672;
    // Small values pass for effect types, wave sources and banks, which the converters look up.
    const auto filled = [](Bytes file, unsigned highest) {
        constexpr int kHeaderSize = 128;
        // The first 128 bytes stay as they are and the noise goes behind them, so a file has to be
        // longer than that.
        std::ranges::copy(noise(file.size() - kHeaderSize, highest), file.begin() + kHeaderSize);
        return toByteArray(file);
    };
    const QString current = scratchPath("sound.w9e");
    EXPECT_TRUE(rig.api().lockedMemory()->saveLibraryFile(current));

    std::vector<SoundFile> files(3, {"in.w9e", readFile(current)});
    for (const unsigned highest : {3, 24, 255}) {
        files.push_back({"in.w7e", filled(Bytes(kW7eSize), highest)});
        files.push_back({"in.w6e", filled(secondEditorFile(), highest)});
        files.push_back({"in.w2e", filled(firstEditorFile(), highest)});
    }
    files.push_back({"in.m2e", filled(Bytes(kM2eSize), 127)});
    return files;
}

bool importFrom(TransferRig& rig, Dice& dice, const QString& path)
{
    const std::optional<short> bank = useImportFile(rig, dice, path);
    if (bank)
        useVoice(rig, dice, *bank, 0);
    return bank.has_value();
}

/// The shipped files and a preset store, by their paths in the folder.
std::vector<SoundFile> soundDefinitions()
{
    // The store has to be saved before the folder is walked, or it would not be among the files
    // found.
    EXPECT_TRUE(CoreRig().api().lockedMemory()->controller()->savePresetStore());
    std::vector<SoundFile> files;
    const QDir folder(shippedDefinitionsPath());
    for (QDirIterator walk(folder.path(), QDir::Files, QDirIterator::Subdirectories); walk.hasNext();) {
        const QString path = walk.next();
        files.push_back({folder.relativeFilePath(path), readFile(path)});
    }
    // A directory walk promises no order. Sorting makes the same seed pick the same file at every
    // run.
    std::ranges::sort(files, {}, &SoundFile::name);
    return files;
}

} // namespace

TEST(Fuzz, LibraryFiles)
{
    constexpr int kDirectoryEnd = 8192;
    TransferRig rig;
    DialogScript dialogs;
    bool refused = false;
    // The test learns of a refusal by the dialog that it brings up. Rejecting the dialog keeps the
    // run from waiting for an answer.
    dialogs.setFallback([&](QDialog& message) {
        refused = true;
        message.reject();
    });
    const std::vector<SoundFile> sound = soundLibraries(rig.core);

    fuzz(40, [&](Mutator& mutator) {
        auto [name, content] = mutator.pick(sound);
        // Damage is aimed at the front of the file in one input of three, at its first 64 or first
        // 8192 bytes. The rounds below aim at the rest, either not at all or 200 times.
        if (mutator.oneIn(3))
            mutator.overwrite(content, 0, mutator.pick({64, kDirectoryEnd}));
        for (int rounds = mutator.pick({0, 200}); rounds > 0; --rounds)
            mutator.overwrite(content, kDirectoryEnd, content.size());
        mutator.damage(content);
        // One input in eight takes the name of a randomly picked file, so that the suffix may not
        // fit the content.
        const QString path = scratchPath(mutator.oneIn(8) ? mutator.pick(sound).name : name);
        writeFile(path, content);

        // The flag is part of the document that is compared below, so it is cleared first: a
        // refused file that marks the document as changed then fails the test.
        rig.data().setDocDirty(false);
        const auto before = documentOf(rig.core);
        refused = false;
        if (mutator.oneIn(3))
            importFrom(rig, mutator, path);
        else
            rig.data().fileOpen(path);
        // Opening or importing must leave the file on disk as it was, whatever the outcome.
        EXPECT_TRUE(readFile(path) == content);
        if (refused)
            EXPECT_TRUE(documentOf(rig.core) == before);
        else
            useAnyVoice(rig, mutator);
        return !refused;
    });
}

TEST(Fuzz, DefinitionFiles)
{
    const std::vector<SoundFile> sound = soundDefinitions();
    bool reported = false;
    // The reporter refers to a local variable and is therefore taken off again at the end of the
    // test.
    setFailureReporter([&](const QString&, const QString&) { reported = true; });
    int folders = 0;

    fuzz(15, [&](Mutator& mutator) {
        // A file name is parsed only once in a process.
        const QString folder = scratchPath("damaged" + QString::number(++folders));
        // The .tpm file is the victim in at least two inputs of three, and the others share the
        // rest.
        const QString victim = mutator.oneIn(3) ? mutator.pick(sound).name : "VEVANTO-ZEPHQZ.tpm";
        for (auto [name, content] : sound) {
            // A preset store always gets damage to its bytes. Another victim gets that once in ten
            // times and damage to its text otherwise. The loop works on copies, so the sound files
            // stay sound for the next input.
            if (name == victim && (name.endsWith("PRESETS") || mutator.oneIn(10)))
                mutator.damage(content);
            else if (name == victim)
                mutator.damageText(content);
            writeFile(folder + '/' + name, content);
        }

        reported = false;
        TransferRig rig(folder);
        const bool loaded = rig.core.api().lockedMemory()->isLoaded();
        // Exactly one of the two must hold: a failure to load has to be reported, and a successful
        // load must not report any.
        EXPECT_NE(loaded, reported);
        // Runs after a failed load as well, since the core has to withstand these calls without a
        // definition.
        useDefinition(rig, mutator, folder + "/saved.w9e");
        QDir(folder).removeRecursively();
        return loaded;
    });
    setFailureReporter({});
}

TEST(Fuzz, MidiInput)
{
    constexpr int kMessagesInARun = 200;
    constexpr int kSurfaceMessages = 50;
    RecordingPort surface;
    TransferRig rig;
    VantoIMemAPI& api = rig.core.api();
    api.MAPI_attachMidiPort(&surface, &rig.core.prefs, VantoIMemAPI::kSurfacePort, nullptr);
    api.lockedMemory()->controller()->setSurfaceSupported(true);
    api.lockedMemory()->controller()->setSurfaceMode(true);
    std::deque<Bytes> answers;
    // What the core sends goes to the simulated module, whose answers are queued here instead of
    // being delivered at once. That lets the loop below damage, drop or repeat them. The handler
    // refers to locals and is removed at the end.
    rig.core.port.onSend = [&](const Bytes& message) {
        std::ranges::move(rig.module.receive(message).messages, std::back_inserter(answers));
    };

    // One input is the start of a receive, with some of the module's answers damaged, lost or repeated.
    fuzz(40, [&](Mutator& mutator) {
        answers.clear();
        rig.errors.clear();
        if (mutator.oneIn(5))
            mutator.oneIn(2) ? rig.data().requestPresetVoiceBulk() : rig.data().requestMultiBulk();
        else
            rig.data().requestUserVoiceBulk(mutator.below(kAllBanks + 1));

        // Sets how often things go wrong. With 2, every second delivered answer is damaged on
        // average, one in 8 stays in the queue and comes again, and one in 8 is not delivered.
        // With 100 these are one in 100 and one in 400.
        const int rarity = mutator.pick({2, 20, 100});
        // Gives the unasked messages further down something to damage even if no answer arrives.
        Bytes message = zeph::sysex::identityReply();
        for (int count = 0; count < kMessagesInARun && !answers.empty(); ++count) {
            message = answers.front();
            if (!mutator.oneIn(4 * rarity))
                answers.pop_front();
            if (!mutator.oneIn(4 * rarity))
                rig.core.receive(mutator.oneIn(rarity) ? damagedMessage(mutator, message) : message);
        }
        settle();
        // The request has to be over before the document is noted, because from here on nothing
        // has been asked for and incoming messages must leave the document alone.
        rig.data().stopBulkRequest();

        const auto before = documentOf(rig.core);
        for (const Bytes& unasked : {message, zeph::sysex::identityReply()})
            api.MAPI_midiInput(damagedMessage(mutator, unasked), mutator.oneIn(2), false);
        EXPECT_TRUE(documentOf(rig.core) == before);

        for (int count = 0; count < kSurfaceMessages; ++count) {
            const Bytes event{mutator.pick<uint8_t>({0x90, 0xB0, 0xE0, 0xE8, 0xF0}),
                              uint8_t(mutator.below(128)), mutator.pick<uint8_t>({0x00, 0x01, 0x41, 0x7F})};
            api.MAPI_midiInput(mutator.oneIn(4) ? damagedMessage(mutator, event) : event, false, true);
        }
        surface.takeSent();
        useAnyVoice(rig, mutator);
        // An input counts as accepted when the transfer reported no error.
        return rig.errors.empty();
    });
    rig.core.port.onSend = nullptr;
}
