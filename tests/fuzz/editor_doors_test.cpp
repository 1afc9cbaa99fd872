// Damaged projects, clipboard and drop data, fed to the whole editor, whose windows then have to show them.

#include "contracts/iprefs_query.h"
#include "core/api/document/voice_clipboard.h"
#include "tests/core/library/older_files.h"
#include "tests/fuzz/driver.h"
#include "tests/fuzz/targets/fuzz_target.h"
#include "tests/support/editor_rig.h"
#include "tests/tour/window_tour.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QDataStream>
#include <QDropEvent>
#include <QMimeData>
#include <QTabBar>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

constexpr int kUserBanks = 6;
// One bank number for each kind of voice, as the windows to open depend on the kind.
constexpr std::array kOneBankOfEachKind{0, 3, 4};

void dismissDialogs(EditorRig& rig)
{
    // Nobody is there to answer a dialog, so each one without an answer of its own is rejected at
    // once.
    rig.dialogs().setFallback([](QDialog& dialog) { dialog.reject(); });
}

/// Opens one of the windows or dialogs that suit a voice of the bank.
void openAnyWindow(EditorRig& rig, Dice& dice, int bank)
{
    std::vector<TourStop> stops = dice.oneIn(4) ? formDialogs() : parameterWindows();
    // A stop names a bank that it goes with. Comparing the types of the banks and not their
    // numbers keeps the windows that suit any bank of the same kind.
    std::erase_if(stops, [&](const TourStop& stop) {
        return rig.voices().bankType(short(stop.bank)) != rig.voices().bankType(short(bank));
    });
    // The callback is empty because bringing up each tab is enough to make the window show its
    // content.
    if (QWidget* window = rig.open(dice.pick(stops).editor))
        forEachTab(*window, [](const QString&) {});
}

QByteArray packedBank(EditorRig& rig, short bank)
{
    QByteArray packed;
    // The last argument is the index of the last voice and not a count.
    rig.voices().getVoiceData(bank, 0, short(voiceCountOf(rig.voices(), bank) - 1), packed);
    return packed;
}

// The content of all six user banks in one string, for telling whether anything in them has
// changed.
QByteArray packedLibrary(EditorRig& rig)
{
    QByteArray packed;
    for (short bank = 0; bank < kUserBanks; ++bank)
        packed += packedBank(rig, bank);
    return packed;
}

/// Now and then a project in the older layout, else a damaged copy of a sound one.
QByteArray damagedProject(Mutator& mutator, QByteArray project)
{
    if (mutator.oneIn(10)) {
        constexpr int kOlderHeadSize = 284;
        // Builds the older layout from 280 bytes of noise and a four-byte field, 284 in all,
        // followed by the library cut out of the sound project at its title.
        QByteArray older = mutator.noise(kOlderHeadSize - 4) + QByteArray::fromHex("01000000") +
                           project.mid(project.indexOf("VANTO-ZEPH QZ VOICE LIBRARY"), kW9eSize);
        mutator.damage(older);
        return older;
    }
    projectTarget().damage(project, mutator);
    return project;
}

} // namespace

TEST(Fuzz, Projects)
{
    allowWarning("QVariant::load"); // Qt's own word on a type that it does not know
    allowWarning("QEasingCurve");   // and on a damaged value of one that it knows
    EditorRig rig;
    dismissDialogs(rig);
    // These choices are made before the driver has a mutator, so the seed is read here too. The
    // same seed then opens the same windows.
    Dice dice(qEnvironmentVariableIntValue("VANTO_FUZZ_SEED"));
    std::vector<QByteArray> sound;
    // Leaves three sound projects, one for each kind of voice, saved with windows open, so that
    // the damage can reach what a project keeps about them.
    for (const int bank : kOneBankOfEachKind) {
        rig.editVoice(bank);
        rig.open(VoiceEditEditor::VoiceEdit);
        openAnyWindow(rig, dice, bank);
        sound.push_back(*rig.session().save());
    }

    fuzz(20, [&](Mutator& mutator) {
        // Taken anew for each input, since a project accepted earlier has changed what the editor
        // holds.
        const QByteArray before = *rig.session().save();
        const bool loaded = rig.session().load(damagedProject(mutator, mutator.pick(sound)));
        rig.waitForPage();
        const auto after = rig.session().save();
        // Saving has to work after a refused project just as after an accepted one.
        EXPECT_TRUE(after);
        if (!loaded && after) {
            const auto document = [](const QByteArray& project) {
                constexpr int kSmallestVoice = 353;
                const qsizetype start = project.indexOf("VANTO-ZEPH QZ VOICE LIBRARY");
                // Compares the library from its title on and the 353 bytes behind it. Whatever
                // else the project holds may differ after a refusal.
                return project.mid(start, kW9eSize + kSmallestVoice);
            };
            EXPECT_TRUE(document(*after) == document(before));
        }
        return loaded;
    });
}

TEST(Fuzz, PackedVoices)
{
    constexpr int kHeadSize = 4;
    EditorRig rig;
    dismissDialogs(rig);
    IVantoVoiceData& voices = rig.voices();

    fuzz(20, [&](Mutator& mutator) {
        const auto source = short(mutator.below(kUserBanks));
        // One input in six may name a bank that does not exist. The place runs from -1 up to the
        // voice count, so it can fall just outside the bank at either end.
        const auto bank = mutator.oneIn(6) ? short(mutator.between(-1, 20)) : source;
        const auto place = short(mutator.between(-1, voiceCountOf(voices, bank)));
        // Puts one of the module's own voices in the first place, so that the data to be damaged
        // differs from input to input.
        rig.putVoice(source, 0,
                     rig.module().storedVoice(source, mutator.below(voiceCountOf(voices, source))));
        QByteArray packed;
        // The last index is 0 or 1, which packs one voice or two.
        voices.getVoiceData(source, 0, short(mutator.below(2)), packed);
        // The four bytes at the head are damaged on their own and rarely, because damage there can
        // get the data refused before its voices are looked at.
        if (mutator.oneIn(6))
            mutator.overwrite(packed, 0, kHeadSize);
        for (int rounds = mutator.pick({0, 30}); rounds > 0; --rounds)
            mutator.overwrite(packed, kHeadSize, packed.size());
        mutator.damage(packed);

        // On the heap because the clipboard takes ownership of it. The drop test below keeps its
        // data on the stack, as events only point to theirs.
        auto* data = new QMimeData;
        data->setData(VoiceClipboard::kMimeType, packed);
        QGuiApplication::clipboard()->setMimeData(data);
        const QByteArray before = packedBank(rig, bank);
        // The refusal may come from the check or from the paste itself. In both cases the bank has
        // to be as it was.
        if (!voices.canPasteFromClipboard(bank, place) || !voices.pasteFromClipboard(bank, place)) {
            EXPECT_TRUE(packedBank(rig, bank) == before);
            return false;
        }
        voices.loadToEditBuffer(bank, place, false);
        openAnyWindow(rig, mutator, bank);
        return true;
    });
}

TEST(Fuzz, Drops)
{
    EditorRig rig;
    dismissDialogs(rig);
    const QWidget* library = rig.open(LibraryCommand::Library);
    ASSERT_TRUE(library);

    fuzz(50, [&](Mutator& mutator) {
        const int bank = mutator.below(kUserBanks);
        // The tabs are in the order of the banks, so the bank number serves as the tab index.
        library->findChild<QTabBar*>()->setCurrentIndex(bank);
        auto views = library->findChildren<QAbstractItemView*>();
        // Views on tabs that are not in front are not visible. Only a view that a user could
        // really drop on is kept.
        views.removeIf([](const QWidget* view) { return !view->isVisible() || !view->acceptDrops(); });
        QWidget* target = mutator.pick(views)->viewport();

        // Valid flag with this process's identifier, import file, bank, first and last voice, document
        QByteArray record;
        QDataStream stream(&record, QIODevice::WriteOnly);
        // QDataStream writes big-endian unless told otherwise.
        stream.setByteOrder(QDataStream::LittleEndian);
        const int first = mutator.between(-1, voiceCountOf(rig.voices(), short(bank)));
        // The lowest byte is the flag and the process identifier lies above it: process 0x1234
        // gives 0x123401. The address of this editor's own interface goes last and stands for the
        // document.
        stream << (1 | quint32(QCoreApplication::applicationPid()) << 8) << quint64(0)
               << (mutator.oneIn(4) ? mutator.between(-1, kUserBanks) : bank) << first
               << first + mutator.pick({-1, 0, 0, 1, 5, 30, 32000}) << quint64(quintptr(&rig.api()));
        if (mutator.oneIn(3))
            mutator.damage(record);
        QMimeData data;
        data.setData("application/x-orvane-ZEPH_QZ_VCE", record);

        const QPoint point(mutator.below(target->width()), mutator.below(target->height()));
        const Qt::DropAction action = mutator.pick({Qt::CopyAction, Qt::MoveAction});
        QDragEnterEvent enter(point, action, &data, Qt::LeftButton, Qt::NoModifier);
        QDropEvent drop(point, action, &data, Qt::LeftButton, Qt::NoModifier);
        const QByteArray before = packedLibrary(rig);
        // Cleared because the flag tells below whether the drop was accepted.
        rig.voices().setVoiceLibraryDirty(false);
        // A drop follows a drag that has entered, so the view gets both events in that order.
        QApplication::sendEvent(target, &enter);
        QApplication::sendEvent(target, &drop);
        settle();
        const bool accepted = rig.voices().isVoiceLibraryDirty();
        // A drop may be ignored, but then none of the six banks may have changed.
        EXPECT_TRUE(accepted || packedLibrary(rig) == before);
        return accepted;
    });
}

TEST(ProjectPreferences, MayHoldListsButNotEndlesslyNestedOnes)
{
    EditorRig rig;
    IPrefsQuery& prefs = *rig.api().MAPI_prefs();
    // A list with a map that holds another list: nesting of this modest depth must survive saving
    // and loading.
    const QVariant nested = QVariantList{1, QVariantMap{{"key", QVariantList{"text", 2}}}};
    prefs.setValue(PrefGeneral1, nested);
    const QByteArray sound = *rig.session().save();
    // Overwrites the value after saving, so that the final check can pass only if loading has
    // brought it back.
    prefs.setValue(PrefGeneral1, 0);
    EXPECT_TRUE(rig.session().load(sound));
    rig.waitForPage();

    // One preference, number 1: a list of one list of one list, and so on.
    const QByteArray endless =
        QByteArray::fromHex("00000001 00000001") + QByteArray::fromHex("00000002 00000001").repeated(100000);
    QByteArray project = "KDLB2000size" + endless;
    // The length takes the place of the four letters "size" at offset 8. It comes to 8 + 100000 *
    // 8 = 800008 bytes and is correct, so the refusal has to come from the nesting and not from a
    // wrong size.
    qToBigEndian<qint32>(qint32(endless.size()), &project[8]);
    EXPECT_FALSE(rig.session().load(project));
    rig.waitForPage();
    // The refused project must not have touched the preference that the sound one restored.
    EXPECT_TRUE(prefs.value(PrefGeneral1) == nested);
}
