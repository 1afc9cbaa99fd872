/*
 * Opens the setup dialog on a test rig, works its lists and OK button by name, and checks the
 * outcome in the live preferences, in the settings as read back by openUserSettings, and in the
 * messages that an edit sends. An edit is the probe for the MIDI output: it sends something while
 * a port is assigned and nothing without one. Steps within one test share the rig, so a later
 * dialog starts from what an earlier one stored.
 */
#include "contracts/iprefs_query.h"
#include "contracts/settings_keys.h"
#include "tests/addons/dialogs/dialogs_fixture.h"

#include <QLabel>
#include <QLayout>

#include <csignal>
#include <sys/resource.h>

namespace {

constexpr zeph::Address kLevel{0x41, 0x00, 0x20};

/// While it lives, no file may grow, and a write that would fails as on a full disk.
class NoRoomForFiles {
public:
    NoRoomForFiles()
    {
        // Past the limit the system raises SIGXFSZ, whose default action ends the process;
        // ignored, it leaves the write to fail with an ordinary error.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_before);
        // Only the soft limit drops to 0. The hard one stays, because an ordinary process that
        // lowers it cannot raise it again, and the destructor could not restore the old state.
        const rlimit none{0, m_before.rlim_max};
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~NoRoomForFiles()
    {
        // The limit goes back before the signal does: the other way round, a write in between
        // would end the process.
        setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, SIG_DFL);
    }
    NoRoomForFiles(const NoRoomForFiles&) = delete;
    NoRoomForFiles& operator=(const NoRoomForFiles&) = delete;

private:
    rlimit m_before{};
};

// Starts from channel 5, which the dialog shows as 6 because the stored number counts from zero,
// and from an interval of 25, which it shows as 0 ms.
class SetupDialog : public DialogsFixture {
protected:
    SetupDialog() : DialogsFixture({.midiChannel = 5, .transmitInterval = 25}) {}

    IPrefsQuery& prefs() { return *rig.api().MAPI_prefs(); }

    static QString shown(QDialog& dialog, const QString& listName)
    {
        return child<QComboBox>(&dialog, listName).currentText();
    }

    std::vector<std::string> sentByAnEdit()
    {
        rig.takeSent();
        // Flipping the lowest bit gives a value that differs from the present one, 100 becoming
        // 101 and 101 becoming 100, so this is a real change whatever an earlier call left.
        rig.setValue(kLevel, rig.value(kLevel) ^ 1);
        return rig.takeSent();
    }
};

// Channel and device are stored one below the text chosen, 10 as 9 and 4 as 3, while the interval
// keeps its number, 30 ms as 30. Preferences and saved settings are both checked, since one could
// be right without the other.
TEST_F(SetupDialog, OkStoresTheChoicesAndAppliesThemAtOnce)
{
    inDialog(DialogsCommand::Setup, [](QDialog& dialog) {
        EXPECT_EQ(shown(dialog, "MIDIChannelComboBox"), "6");
        EXPECT_EQ(shown(dialog, "DumpIntervalComboBox"), "0 ms");
        choose(dialog, "MIDIChannelComboBox", "10");
        choose(dialog, "DeviceNoComboBox", "4");
        choose(dialog, "DumpIntervalComboBox", "30 ms");
        choose(dialog, "DialMovementComboBox", "Up/Down or Left/Right");
        pressButton(dialog, "OK");
    });

    const QSettings settings = openUserSettings();
    for (const auto& [id, key, value] :
         {std::tuple{PrefMidiCh, SettingsKey::kMidiCh, 9},
          {PrefConsoleID, SettingsKey::kConsoleID, 3},
          {PrefDumpTransmitInterval, SettingsKey::kDumpTransmitInterval, 30}}) {
        EXPECT_EQ(prefs().value(id).toInt(), value) << key;
        EXPECT_EQ(settings.value(key).toInt(), value) << key;
    }
    EXPECT_EQ(settings.value(SettingsKey::kVerticalDials).toInt(), 1);
    EXPECT_TRUE(rig.session().isDirty());
    EXPECT_TRUE(sentByAnEdit().at(0).starts_with("F0 7D 13"));
}

TEST_F(SetupDialog, OkAndCancelStandApartBetweenTheirSpaces)
{
    inDialog(DialogsCommand::Setup, [](QDialog& dialog) {
        const QRect ok = child(&dialog, "OKButton").geometry();
        const QRect cancel = child(&dialog, "CancelButton").geometry();
        const int margin = dialog.layout()->contentsMargins().left();
        EXPECT_GE(ok.left(), margin + 60);
        EXPECT_GE(cancel.left() - ok.right(), 20);
        // A QRect's right() is its last pixel, not the one after it, so 71 leaves 70 free pixels
        // before the margin. With a width of 397 and a margin of 10, Cancel may reach pixel 316,
        // and 317 to 386 stay free.
        EXPECT_LE(cancel.right(), dialog.width() - margin - 71);
    });
}

// Labels read right to left from their lists, and those of a second pair of ports never show. Made taller by
// the user, the dialog keeps its rows at the top.
TEST_F(SetupDialog, LabelsStandRightAndTheRowsKeepToTheTop)
{
    inDialog(DialogsCommand::Setup, [](QDialog& dialog) {
        for (const auto& [name, text, hidden] : {std::tuple{"MIDIInLabel", "MIDI In Port :", false},
                                                 {"MIDIOutLabel", "MIDI Out Port :", false},
                                                 {"MidiChannelLabel", "MIDI Ch:", false},
                                                 {"DeviceNoLabel", "Device No. :", false},
                                                 {"DumpIntervalLabel", "Bulk Interval :", false},
                                                 {"DialMovementLabel", "Dial Mouse Control:", false},
                                                 {"MIDIInRemotePortLabel", "MIDI In Remote Port :", true},
                                                 {"MIDIOutRemoteLabel", "MIDI Out Remote Port :", true}}) {
            const auto& label = child<QLabel>(&dialog, name);
            EXPECT_EQ(label.text(), text);
            EXPECT_EQ(label.alignment(), Qt::AlignRight | Qt::AlignVCenter) << name;
            EXPECT_EQ(label.isHidden(), hidden) << name;
        }
        for (const char* name : {"MIDIInRemoteComboBox", "MIDIOutRemoteComboBox"})
            EXPECT_TRUE(child(&dialog, name).isHidden()) << name;
        const QSizePolicy policy = dialog.sizePolicy();
        EXPECT_EQ(policy.horizontalPolicy(), QSizePolicy::Preferred);
        EXPECT_EQ(policy.horizontalStretch(), 100);
        EXPECT_EQ(policy.verticalPolicy(), QSizePolicy::Fixed);
        EXPECT_EQ(dialog.maximumSize(), QSize(32767, 32767));
        EXPECT_EQ(dialog.size(), QSize(397, 255));

        const QRect lastRow = child(&dialog, "DialMovementComboBox").geometry();
        dialog.resize(dialog.width(), 2 * dialog.height());
        settle();
        EXPECT_EQ(child(&dialog, "DialMovementComboBox").geometry(), lastRow);
    });
}

// The stored 99 has no entry in the list, which shows 1 instead. The port is set to Not Assigned
// but OK is not pressed, so an edit must still reach the old port.
TEST_F(SetupDialog, CancelChangesNothingAndLeavesThePortsWorking)
{
    prefs().setValue(PrefMidiCh, 99);
    inDialog(DialogsCommand::Setup, [](QDialog& dialog) {
        EXPECT_EQ(shown(dialog, "MIDIChannelComboBox"), "1");
        choose(dialog, "MIDIOutComboBox", "Not Assigned");
    });
    EXPECT_FALSE(rig.session().isDirty());
    EXPECT_FALSE(sentByAnEdit().empty());
}

TEST_F(SetupDialog, AMissingPortIsShownAsSuchAndStoredAsNone)
{
    const QString name = prefs().value(PrefOutPort).toString();
    rig.setPlugged(false);
    inDialog(DialogsCommand::Setup, [&](QDialog& dialog) {
        EXPECT_EQ(shown(dialog, "MIDIOutComboBox"), "N/A - " + name);
        // The port comes back in the row of that entry.
        rig.setPlugged(true);
        pressButton(dialog, "OK");
    });
    // The entry for the missing port stands for no port, so OK stores none even though a port is
    // back in that row, and edits send nothing.
    EXPECT_TRUE(prefs().midiPortId(true).isNull());
    EXPECT_TRUE(sentByAnEdit().empty());

    inDialog(DialogsCommand::Setup, [&](QDialog& dialog) {
        EXPECT_EQ(shown(dialog, "MIDIOutComboBox"), "Not Assigned");
        choose(dialog, "MIDIOutComboBox", name);
        pressButton(dialog, "OK");
    });
    EXPECT_EQ(openUserSettings().value(SettingsKey::kOutPort).toString(), name);
    EXPECT_FALSE(sentByAnEdit().empty());
}

TEST_F(SetupDialog, APortThatGoesWhileTheDialogIsOpenIsStoredAsNone)
{
    inDialog(DialogsCommand::Setup, [&](QDialog& dialog) {
        rig.setPlugged(false);
        pressButton(dialog, "OK");
    });
    EXPECT_TRUE(prefs().midiPortId(false).isNull());
}

TEST_F(SetupDialog, OkSaysSoWhenTheSettingsCannotBeKeptAndTheChoicesStillApply)
{
    openUserSettings().setValue(SettingsKey::kMidiCh, 4);
    // The file then holds every choice.
    inDialog(DialogsCommand::Setup, [&](QDialog& dialog) { pressButton(dialog, "OK"); });
    const QString file = openUserSettings().fileName();
    const QByteArray before = readFile(file);

    {
        const NoRoomForFiles full;
        // Unchanged, they are kept all the same, as in a file that may only be read.
        inDialog(DialogsCommand::Setup, [&](QDialog& dialog) { pressButton(dialog, "OK"); });
        EXPECT_TRUE(rig.dialogs().finished()) << "nothing is said";
        inDialog(DialogsCommand::Setup, [&](QDialog& dialog) {
            choose(dialog, "MIDIChannelComboBox", "10");
            // Queued before the press, because the message comes up while OK is still being
            // handled.
            rig.dialogs().answer("could not be saved to " + file);
            pressButton(dialog, "OK");
        });
        EXPECT_TRUE(rig.dialogs().finished());
        EXPECT_EQ(prefs().value(PrefMidiCh).toInt(), 9);
        EXPECT_EQ(readFile(file), before);
    }
    // The limit has ended with the block. Nothing is chosen anew, so this OK must write a value
    // that is already in force but not yet in the file.
    inDialog(DialogsCommand::Setup, [&](QDialog& dialog) { pressButton(dialog, "OK"); });
    EXPECT_EQ(openUserSettings().value(SettingsKey::kMidiCh).toInt(), 9) << "a later OK keeps them";
}

} // namespace
