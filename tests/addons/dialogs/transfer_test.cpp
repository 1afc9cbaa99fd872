/*
 * Runs voice dumps in both directions between the editor and a simulated module, through the
 * receive and transmit dialogs, the bare windows that close by themselves, and the offer of
 * presets at the first start. Tests start a transfer, follow it by its buttons, title and bar, and
 * then look at the library, the module or the messages sent. Faults in the module, short time-outs
 * and an unplugged port bring about the failures, while a longer transmit interval keeps a
 * transfer running long enough to be stopped. Such conditions have to be set before the step that
 * needs them.
 */
#include "contracts/iprefs_query.h"
#include "platform/utilities/modal_dialog_observer.h"
#include "platform/utilities/time_scale.h"
#include "tests/addons/dialogs/dialogs_fixture.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <tuple>

namespace {

// Doubles as the title a dialog shows and as the text by which a message box is recognised, so
// both must read the same.
constexpr char kTimeout[] = "Bulk Data Timeout Error!";

class Transfers : public DialogsFixture {
protected:
    explicit Transfers(const RigOptions& options = {}) : DialogsFixture(options) {}

    static QString status(QDialog& dialog) { return child<QGroupBox>(&dialog, "GroupBox").title(); }
    static QProgressBar& bar(QDialog& dialog) { return *dialog.findChild<QProgressBar*>(); }

    // Start is hidden while a transfer runs, so its return marks the end, whether by success,
    // error or stop.
    static void waitForIdle(QDialog& dialog)
    {
        ASSERT_TRUE(waitUntil([&] { return child(&dialog, "StartButton").isVisible(); }));
    }

    // Works because the press hides Start before it returns; if it did not, the wait would end at
    // once on the old state.
    static void runToEnd(QDialog& dialog)
    {
        pressButton(dialog, "Start");
        waitForIdle(dialog);
    }

    /// The module stops answering, and the time-outs become short.
    void silenceModule()
    {
        rig.module().setFaults({.silent = true});
        setTimeScale(0.01);
    }

    // Raises the core's own progress signal by name, as if that share had gone through, so a
    // dialog's answer can be tested without data. The name is looked up at run time, so a renamed
    // signal would not stop the build.
    void reportProgress(int percent)
    {
        QMetaObject::invokeMethod(rig.api().MAPI_qself(), "bulkProgressChanged", Q_ARG(int, percent));
    }

    // The core changes this setting while it receives and puts it back at the end. Tests write a
    // value first and compare: a difference means a receive is under way, equality that it has
    // been stopped.
    HXMidiThru thru()
    {
        HXMidiThru value{};
        rig.session().site().readProperty(kHXMidiThruProperty, &value, sizeof value);
        return value;
    }
};

TEST_F(Transfers, ReceiveFillsTheBank)
{
    inDialog(DialogsCommand::ReceiveVoice, [](QDialog& dialog) {
        const QStringList types = itemsOf(child<QComboBox>(&dialog, "ReceiveTypeComboBox"));
        EXPECT_EQ(types.last(), "Preset Voices");
        // The second entry stands for bank 1, whose last voice, 127, is compared below.
        choose(dialog, "ReceiveTypeComboBox", types.at(1));
        runToEnd(dialog);
        EXPECT_EQ(status(dialog), "Receive completed successfully");
        EXPECT_EQ(bar(dialog).value(), 100);
    });
    EXPECT_EQ(rig.storedRecord(1, 127), rig.module().storedVoice(1, 127).record());
}

using Damage = std::pair<zeph::SimulatedModule::Faults, const char*>;

class DamagedDump : public Transfers, public testing::WithParamInterface<Damage> {};

TEST_P(DamagedDump, IsNamedAndMarksTheLibrary)
{
    // The module damages its dump in the way the pair's first half says, and the second half is
    // the title expected for it. Though the receive fails, the library counts as modified.
    rig.module().setFaults(GetParam().first);
    inDialog(DialogsCommand::ReceiveVoice, [](QDialog& dialog) {
        runToEnd(dialog);
        EXPECT_EQ(status(dialog), GetParam().second);
    });
    EXPECT_TRUE(rig.voices().isDocDirty());
}

INSTANTIATE_TEST_SUITE_P(Receive, DamagedDump,
                         testing::Values(Damage{{.badChecksum = true}, "Bulk Data Checksum Error!"},
                                         Damage{{.badByteCount = true}, "Bulk Data Byte Count Error!"},
                                         Damage{{.missingBlock = true}, "Bulk Data Number Error!"}));

TEST_F(Transfers, APresetReceiveThatBreaksOffMarksNeitherLibraryNorProject)
{
    // With the list left as it opens, this same fault marks the library; choosing the presets is
    // what makes the difference.
    rig.module().setFaults({.badChecksum = true});
    inDialog(DialogsCommand::ReceiveVoice, [](QDialog& dialog) {
        choose(dialog, "ReceiveTypeComboBox", "Preset Voices");
        runToEnd(dialog);
        EXPECT_EQ(status(dialog), "Bulk Data Checksum Error!");
    });
    EXPECT_FALSE(rig.voices().isDocDirty());
    EXPECT_FALSE(rig.session().isDirty());
}

TEST_F(Transfers, OnlyAStopWhileTheBarShowsDataCancelsAReceive)
{
    silenceModule();
    inDialog(DialogsCommand::ReceiveVoice, [&](QDialog& dialog) {
        // A cancel marks the library modified; a plain stop does not.
        const auto cancelled = [&](bool dataCame, bool stopped) {
            rig.voices().setDocDirty(false);
            pressButton(dialog, "Start");
            if (dataCame)
                reportProgress(30);
            QTest::keyClick(&dialog, Qt::Key_Escape, {}, 0);
            dialog.close();
            EXPECT_TRUE(dialog.isVisible());
            if (stopped)
                pressButton(dialog, "Stop");
            waitForIdle(dialog);
            // A full report that comes after the end must change nothing, which the titles and bar
            // values checked between the rounds confirm.
            reportProgress(100);
            return rig.voices().isDocDirty();
        };

        // Four rounds: stopped before data, no mark; stopped at 30, marked and the bar back at 0;
        // timed out at 30, no mark and the bar left there; stopped at once, marked, because that
        // leftover 30 still counts.
        EXPECT_FALSE(cancelled(false, true));
        EXPECT_EQ(status(dialog), "Receiving...");
        EXPECT_TRUE(cancelled(true, true));
        EXPECT_EQ(bar(dialog).value(), 0);

        EXPECT_FALSE(cancelled(true, false));
        EXPECT_EQ(status(dialog), kTimeout);
        EXPECT_EQ(bar(dialog).value(), 30);
        // The bar still shows the last receive's data until the first report.
        EXPECT_TRUE(cancelled(false, true));
    });
}

TEST_F(Transfers, TheReceivingWindowStopsTheCoreWhenItsTimeoutHasBeenRead)
{
    const HXMidiThru on{1, 2, 3};
    rig.session().site().writeProperty(kHXMidiThruProperty, &on, sizeof on);
    silenceModule();
    rig.dialogs().expect(kTimeout, [&](QDialog& box) {
        // While the box is open the receive must not have been ended yet; reading the message
        // comes first.
        EXPECT_NE(thru(), on);
        box.accept();
    });
    rig.open(DialogsCommand::Receiving);
    EXPECT_EQ(thru(), on);
}

using Places = std::vector<std::pair<const char*, QRect>>;

void expectPlaces(const QDialog& dialog, QSize size, const Places& places)
{
    EXPECT_EQ(dialog.size(), size) << dialog.objectName().toStdString();
    for (const auto& [name, rect] : places)
        EXPECT_EQ(child(&dialog, name).geometry(), rect) << name;
}

TEST_F(Transfers, ControlsStandAtTheirPlaces)
{
    const Places common{{"GroupBox", {10, 60, 281, 100}},
                        {"StartButton", {90, 60, 101, 31}},
                        {"CloseButton", {190, 170, 101, 31}}};
    const std::tuple<DialogsCommand, int, Places> typeDialogs[] = {
        {DialogsCommand::ReceiveVoice,
         212,
         {{"StopButton", {89, 60, 101, 31}},
          {"ReceiveProgressBar", {10, 20, 261, 31}},
          {"ReceiveTypeComboBox", {80, 20, 210, 20}},
          {"ReceiveTypeLabel", {10, 10, 70, 41}}}},
        {DialogsCommand::TransmitVoice,
         214,
         {{"StopButton", {90, 60, 101, 31}},
          {"TransmitProgressBar", {10, 20, 261, 31}},
          {"TransmitTypeComboBox", {80, 20, 210, 20}},
          // Wider than the form's 65, which cut the end of its text.
          {"TransmitTypeLabel", {10, 10, 70, 41}}}},
    };
    for (const auto& [command, height, own] : typeDialogs) {
        inDialog(command, [&](QDialog& dialog) {
            expectPlaces(dialog, {313, height}, common);
            expectPlaces(dialog, {313, height}, own);
        });
    }
    // The transmit list's form also bounds it to twenty types.
    inDialog(DialogsCommand::TransmitVoice, [](QDialog& dialog) {
        EXPECT_EQ(child<QComboBox>(&dialog, "TransmitTypeComboBox").maxCount(), 20);
    });

    // A silent module keeps this window up until its time-out, long enough to measure it. The
    // message box that ends the wait then needs an answer of its own.
    silenceModule();
    rig.dialogs().expect("ReceivingDialog", [&](QDialog& dialog) {
        expectPlaces(dialog, {332, 108},
                     {{"groupBox6", {10, 10, 311, 81}}, {"ReceiveProgressBar", {10, 30, 290, 31}}});
    });
    rig.dialogs().answer(kTimeout);
    rig.open(DialogsCommand::Receiving);
    EXPECT_TRUE(rig.dialogs().finished());
}

// Stop, hidden while idle, comes first in the tab order, and must not leave Return without a button.
TEST_F(Transfers, TheKeysBeginAtTheTypeListAndReturnStarts)
{
    for (const auto& [command, prefix] : {std::pair{DialogsCommand::ReceiveVoice, QString("Receive")},
                                          std::pair{DialogsCommand::TransmitVoice, QString("Transmit")}}) {
        inDialog(command, [&](QDialog& dialog) {
            QStringList order;
            for (QWidget* next = dialog.nextInFocusChain(); next != &dialog;
                 next = next->nextInFocusChain()) {
                if (next->focusPolicy() & Qt::TabFocus)
                    order << next->objectName();
            }
            EXPECT_EQ(order,
                      QStringList({prefix + "TypeComboBox", "StopButton", "StartButton", "CloseButton"}));
            QWidget& types = child(&dialog, prefix + "TypeComboBox");
            EXPECT_TRUE(waitUntil([&] { return types.hasFocus(); }));
            QTest::keyClick(&types, Qt::Key_Return);
            EXPECT_TRUE(dialog.isVisible());
            // Any title other than the one at rest proves that Return started something.
            EXPECT_NE(status(dialog), prefix);
            // The transfer may have ended by now, and then there is no Stop to press.
            if (child(&dialog, "StopButton").isVisible())
                pressButton(dialog, "Stop");
            waitForIdle(dialog);
        });
    }
}

/// What a transfer dialog shows: each named control as "+" (shown and enabled), "-" (shown and disabled) or
/// "." (hidden), then the group's title where there is one.
QString lookOf(QDialog& dialog, const QStringList& controls)
{
    QStringList look;
    for (const QString& name : controls) {
        const QWidget& control = child(&dialog, name);
        look << (control.isHidden() ? "." : control.isEnabled() ? "+" : "-") + name;
    }
    if (auto* group = dialog.findChild<QGroupBox*>("GroupBox"))
        look << group->title();
    return look.join(' ');
}

// Every state a receive or a transmit passes through shows its own buttons, list and title.
TEST_F(Transfers, EachStateShowsItsButtonsAndTitle)
{
    const auto probe = [](const char* list) {
        return [list](QDialog& dialog) {
            return lookOf(dialog, {"StartButton", "StopButton", list, "CloseButton"});
        };
    };
    // The expected looks, in the order in which the probe names its controls: at rest Start, the
    // list and Close are usable, and in mid-transfer only Stop is.
    const auto idle = [](const QString& list, const QString& title) {
        return "+StartButton .StopButton +" + list + " +CloseButton " + title;
    };
    const auto busy = [](const QString& list, const QString& title) {
        return ".StartButton +StopButton -" + list + " -CloseButton " + title;
    };

    inDialog(DialogsCommand::ReceiveVoice, [&](QDialog& dialog) {
        const auto look = probe("ReceiveTypeComboBox");
        const QString list = "ReceiveTypeComboBox";
        EXPECT_EQ(look(dialog), idle(list, "Receive"));
        runToEnd(dialog);
        EXPECT_EQ(look(dialog), idle(list, "Receive completed successfully"));

        silenceModule();
        pressButton(dialog, "Start");
        EXPECT_EQ(look(dialog), busy(list, "Receiving..."));
        pressButton(dialog, "Stop");
        // A stopped receive leaves its title standing, whereas a stopped transmit goes back to the
        // one at rest.
        EXPECT_EQ(look(dialog), idle(list, "Receiving..."));
        runToEnd(dialog);
        EXPECT_EQ(look(dialog), idle(list, kTimeout));
    });
    // Undoes silenceModule(), whose short time scale and mute module would otherwise reach the
    // transmit.
    setTimeScale(1);
    rig.module().setFaults({});

    // Drawn out by the interval, the transmit is still running when looked at; with 0 the full run
    // below is short.
    rig.api().MAPI_prefs()->setValue(PrefDumpTransmitInterval, 10);
    inDialog(DialogsCommand::TransmitVoice, [&](QDialog& dialog) {
        const auto look = probe("TransmitTypeComboBox");
        const QString list = "TransmitTypeComboBox";
        EXPECT_EQ(look(dialog), idle(list, "Transmit"));
        pressButton(dialog, "Start");
        EXPECT_EQ(look(dialog), busy(list, "Transmitting..."));
        pressButton(dialog, "Stop");
        EXPECT_EQ(look(dialog), idle(list, "Transmit"));
        rig.api().MAPI_prefs()->setValue(PrefDumpTransmitInterval, 0);
        runToEnd(dialog);
        EXPECT_EQ(look(dialog), idle(list, "Transmit completed successfully"));
    });
}

class PresetOffer : public Transfers {
protected:
    PresetOffer() : Transfers({.offerPresetReceive = true}) {}

    /// Plays the user in the dialog that opens by itself after the start.
    void inOffer(const std::function<void(QDialog&)>& act)
    {
        // Registered before the wait, as the dialog opens from the event loop that waitUntil runs.
        // The callback may use locals of the test by reference, since it runs before inOffer
        // returns. The reject closes a dialog that act has left open.
        rig.dialogs().expect("Receive Preset Voices", [&](QDialog& dialog) {
            act(dialog);
            dialog.reject();
        });
        ASSERT_TRUE(waitUntil([this] { return rig.dialogs().finished(); }));
        settle();
    }
};

TEST_F(PresetOffer, ATimeoutTakesThePlaceOfTheBar)
{
    silenceModule();
    inOffer([&](QDialog& dialog) {
        // Setup opens a dialog on top, which must be answered for the press to return.
        rig.dialogs().answer("SetupDialog", "Cancel");
        pressButton(dialog, "Setup");

        const auto& error = child<QLabel>(&dialog, "Status");
        runToEnd(dialog);
        EXPECT_EQ(error.text(), kTimeout);
        EXPECT_TRUE(error.isVisible() && !bar(dialog).isVisible());

        pressButton(dialog, "Start");
        EXPECT_TRUE(!error.isVisible() && bar(dialog).isVisible());
        pressButton(dialog, "Stop");
    });
}

// Every state of the preset offer shows its own buttons, and either the bar or the error.
TEST_F(PresetOffer, EachStateShowsItsButtonsAndEitherTheBarOrTheError)
{
    const QStringList controls{"CloseButton", "SetupButton",        "StartButton",
                               "StopButton",  "ReceiveProgressBar", "Status"};
    inOffer([&](QDialog& dialog) {
        EXPECT_EQ(lookOf(dialog, controls),
                  "+CloseButton +SetupButton +StartButton .StopButton +ReceiveProgressBar .Status");
        runToEnd(dialog);
        EXPECT_EQ(lookOf(dialog, controls),
                  "+CloseButton +SetupButton +StartButton .StopButton +ReceiveProgressBar .Status");
        // The look after a full receive equals the one at rest, so only the bar tells them apart.
        EXPECT_EQ(bar(dialog).value(), 100);

        silenceModule();
        pressButton(dialog, "Start");
        EXPECT_EQ(lookOf(dialog, controls),
                  "-CloseButton -SetupButton .StartButton +StopButton +ReceiveProgressBar .Status");
        pressButton(dialog, "Stop");
        EXPECT_EQ(lookOf(dialog, controls),
                  "+CloseButton +SetupButton +StartButton .StopButton +ReceiveProgressBar .Status");
        runToEnd(dialog);
        EXPECT_EQ(lookOf(dialog, controls),
                  "+CloseButton +SetupButton +StartButton .StopButton .ReceiveProgressBar +Status");
    });
}

TEST_F(PresetOffer, ControlsStandAtTheirPlaces)
{
    inOffer([&](QDialog& dialog) {
        // Bar and error share almost one spot, as do Start and Stop, for only one of each pair is
        // shown at a time.
        expectPlaces(dialog, {303, 237},
                     {{"layout9", {12, 12, 284, 146}},
                      {"ReceiveProgressBar", {12, 172, 282, 22}},
                      {"Status", {10, 172, 291, 21}},
                      {"StartButton", {112, 201, 82, 25}},
                      {"StopButton", {111, 201, 82, 25}}});
        // The explanation and its two buttons are laid out inside the first place.
        for (const char* name : {"textLabel1", "CloseButton", "SetupButton"}) {
            const QWidget& widget = child(&dialog, name);
            // geometry() is relative to the parent, and these widgets may sit deeper than the
            // dialog, so their corner is mapped to its coordinates first.
            const QRect inDialog(widget.mapTo(&dialog, QPoint()), widget.size());
            EXPECT_TRUE(child(&dialog, "layout9").geometry().contains(inDialog)) << name;
        }
    });
}

TEST_F(PresetOffer, AReceiveThatStallsAfterItsDialogClosedIsStillStopped)
{
    const HXMidiThru on{1, 2, 3};
    rig.session().site().writeProperty(kHXMidiThruProperty, &on, sizeof on);
    silenceModule();
    inOffer([&](QDialog& dialog) {
        pressButton(dialog, "Start");
        // Unlike the receive dialog, the offer closes in mid-receive. The receive goes on, and the
        // wait below sees it stopped with no window left to do it.
        dialog.close();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_NE(thru(), on);
    });
    EXPECT_TRUE(waitUntil([&] { return thru() == on; }));
}

TEST_F(PresetOffer, ARecallThatTakesOverFromTheReceiveAfterItsDialogClosedRunsToItsEnd)
{
    // Slow enough for the receive's watchdog to run out while the recall still runs.
    rig.api().MAPI_prefs()->setValue(PrefDumpTransmitInterval, 1);
    rig.port().setKeepsInterval(true);
    setTimeScale(0.1);
    inOffer([](QDialog& dialog) {
        pressButton(dialog, "Start");
        dialog.close();
    });

    // The recall starts while the receive is still under way. Its message and the bank's last
    // voice, 127, show that the older receive's watchdog did not cut it short.
    EXPECT_EQ(rig.recall("Recall from Module...", "Normal User 1"), "Completed download of Normal User 1");
    EXPECT_EQ(rig.storedRecord(kNormalBank, 127), rig.module().storedVoice(kNormalBank, 127).record());
}

TEST_F(PresetOffer, AReceiveCompletesAfterItsDialogClosed)
{
    // inOffer rejects the dialog straight after the press, so the flag has to be set with no
    // dialog left.
    inOffer([](QDialog& dialog) { pressButton(dialog, "Start"); });
    EXPECT_TRUE(waitUntil([&] { return rig.api().MAPI_prefs()->value(PrefReceivedFlag).toInt() == 1; }));
}

TEST(FirstStart, OffersThePresetsUntilTheyHaveBeenReceived)
{
    {
        // The first rig must be gone before the second starts, as after a restart of the editor;
        // what it stored is the link between them.
        EditorRig rig({.offerPresetReceive = true});
        rig.dialogs().expect("Receive Preset Voices", [](QDialog& dialog) {
            pressButton(dialog, "Start");
            // Close is disabled until the receive is over, so the press has to wait for the full
            // bar.
            EXPECT_TRUE(waitUntil([&] { return dialog.findChild<QProgressBar*>()->value() == 100; }));
            pressButton(dialog, "Close");
        });
        EXPECT_TRUE(waitUntil([&] { return rig.dialogs().finished(); }));
    }
    EditorRig rig({.offerPresetReceive = true});
    // Catches a dialog that no step expects: with the presets received, the command below must
    // open none.
    rig.dialogs().setFallback([](QDialog& dialog) {
        ADD_FAILURE() << "Offered again";
        dialog.reject();
    });
    rig.open(DialogsCommand::PresetReceive);
}

TEST_F(Transfers, TransmitPutsTheBankIntoTheModule)
{
    zeph::Voice voice(zeph::Kind::Normal);
    voice.setName("Sent");
    rig.putVoice(kNormalBank, 127, voice);
    inDialog(DialogsCommand::TransmitVoice, [](QDialog& dialog) {
        runToEnd(dialog);
        EXPECT_EQ(status(dialog), "Transmit completed successfully");
    });
    EXPECT_EQ(rig.module().storedVoice(kNormalBank, 127).name(), "Sent");
}

TEST_F(Transfers, StopEndsATransmit)
{
    rig.api().MAPI_prefs()->setValue(PrefDumpTransmitInterval, 10);
    inDialog(DialogsCommand::TransmitVoice, [&](QDialog& dialog) {
        pressButton(dialog, "Start");
        EXPECT_EQ(status(dialog), "Transmitting...");
        EXPECT_TRUE(waitUntil([&] { return bar(dialog).value() > 0; }));
        pressButton(dialog, "Stop");

        // What was sent before the stop is dropped. The 50 ms then span five intervals of 10, in
        // which a transmit still running would send again.
        rig.takeSent();
        QTest::qWait(50);
        EXPECT_TRUE(rig.takeSent().empty());
        EXPECT_EQ(status(dialog), "Transmit");
        EXPECT_EQ(bar(dialog).value(), 0);
    });
}

TEST_F(Transfers, OnlyAFullReportCompletesATransmit)
{
    // So long an interval keeps real reports from ending the transmit during the test, and 101 is
    // past the full 100 and must not count as it.
    rig.api().MAPI_prefs()->setValue(PrefDumpTransmitInterval, 100);
    inDialog(DialogsCommand::TransmitVoice, [&](QDialog& dialog) {
        pressButton(dialog, "Start");
        reportProgress(101);
        EXPECT_EQ(status(dialog), "Transmitting...");
        pressButton(dialog, "Stop");
    });
}

TEST_F(Transfers, WithoutAnOutputPortNothingSucceedsOrHangs)
{
    rig.editVoice(kNormalBank);
    rig.setPlugged(false);
    inDialog(DialogsCommand::TransmitVoice, [](QDialog& dialog) {
        runToEnd(dialog);
        EXPECT_EQ(status(dialog), "No MIDI output port");
    });
    // Has no check of its own: it must come back instead of waiting for a port.
    rig.open(DialogsCommand::MonitorVoice);
}

TEST_F(Transfers, APortThatGoesInMidTransmitIsReported)
{
    rig.api().MAPI_prefs()->setValue(PrefDumpTransmitInterval, 10);
    inDialog(DialogsCommand::TransmitVoice, [&](QDialog& dialog) {
        pressButton(dialog, "Start");
        rig.setPlugged(false);
        waitForIdle(dialog);
        EXPECT_EQ(status(dialog), "No MIDI output port");
    });
}

TEST_F(Transfers, TheBareWindowsCloseByThemselves)
{
    rig.editVoice(kNormalBank);
    // Each open() returns once its window has closed, so getting to the end is the main test here.
    // The silent module in the last case adds a message box, which is answered beforehand.
    rig.open(DialogsCommand::Transmitting);
    EXPECT_FALSE(rig.takeSent().empty());
    rig.open(DialogsCommand::Receiving);

    silenceModule();
    rig.dialogs().answer(kTimeout);
    rig.open(DialogsCommand::Receiving);
}

TEST_F(Transfers, AProgressWindowRefusesItsCloseBoxButNotEscape)
{
    zeph::Voice voice(zeph::Kind::Drum);
    voice.setName("Sent");
    rig.editVoice(voice);
    // Overwritten by the send, so the name found at the end cannot have been there before.
    rig.module().setEditBuffer(zeph::Voice(zeph::Kind::Drum));

    // The send takes only a moment, so the lock holds it back until the window has been tried.
    std::optional<MemAPILock> pause(&rig.api());
    inDialog(DialogsCommand::MonitorEditVoice, [](QDialog& dialog) {
        dialog.close();
        EXPECT_TRUE(dialog.isVisible());
        QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_FALSE(dialog.isVisible());
    });
    // Only now can the send go on, with its window already gone, and it must still reach the
    // module.
    pause.reset();
    EXPECT_TRUE(waitUntil([&] { return rig.module().editBuffer(zeph::Kind::Drum).name() == "Sent"; }));
}

TEST_F(Transfers, ADialogThatIsForcedShutStopsItsTransmit)
{
    rig.api().MAPI_prefs()->setValue(PrefDumpTransmitInterval, 10);
    inDialog(DialogsCommand::TransmitVoice, [](QDialog& dialog) {
        pressButton(dialog, "Start");
        // Gets past the refusal that close() meets in mid-transfer. Nothing may go out afterwards,
        // though Stop was not pressed.
        TModalDialogObserver().cancelAllDialogs();
    });
    rig.takeSent();
    QTest::qWait(50);
    EXPECT_TRUE(rig.takeSent().empty());
}

} // namespace
