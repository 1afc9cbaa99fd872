// Seeded walks over the running editor. VANTO_WALK_SEED adds to every seed; VANTO_WALK_TRACE prints the
// steps. Transfers run on other threads, so a seed fixes the choices but not the moment at which an answer
// comes.

#include "contracts/iprefs_query.h"
#include "tests/journey/restless_user.h"
#include "tests/tour/window_tour.h"

#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

constexpr int kSteps = 150;
constexpr int kUserBanks = 6;
// The number after the last user bank, 6, stands for all of them in a transfer.
constexpr int kAllBanks = kUserBanks;

// One seeded run: step() takes a random action on a live editor, and
// expectModuleEqualsEditorAfterTransmit() then quiets it, transmits everything and compares both
// sides. The dice are shared with the RestlessUser, so both draw from one sequence.
class Walk {
public:
    explicit Walk(unsigned seed) : m_dice(seed) { start({}); }

    void step();
    void expectModuleEqualsEditorAfterTransmit();

private:
    void start(const RigOptions& options);
    IVantoVoiceData& voices() { return m_rig->voices(); }
    short anyBank() { return short(m_dice.below(kUserBanks)); }
    short anyVoice(short bank) { return short(m_dice.below(voiceCountOf(voices(), bank))); }
    short editedBank();
    QWidget* anyWindow();
    void calmDown();
    void expectEditBufferInModule();

    void openWindow();
    void openDialog();
    void closeWindow();
    void edit();
    void useToolbar();
    void useMenu() { m_user->useAnyMenuItem(); }
    void compare() { voices().setCompareMode(!voices().compareMode()); }
    void load();
    void store();
    void transfer();
    void stop() { voices().stopBulkRequest(); }
    void replug() { m_rig->setPlugged(m_dice.oneIn(2)); }
    void upsetModule();
    void wait() { QTest::qWait(m_dice.below(60)); }
    void saveProject() { m_rig->window().saveProject(m_project); }
    void reloadProject();
    void reopenPage();
    void quit();

    const QString m_project = scratchPath("walk.vproj");
    Dice m_dice;
    // The console and port settings of the first rig, which calmDown puts back at the end.
    QMap<int, QVariant> m_soundSetup;
    std::optional<EditorRig> m_rig;
    // Declared after the dice and the rig, so that it is destroyed before them: it holds
    // references to both, and its destructor still uses the rig.
    std::optional<RestlessUser> m_user;
};

// Builds the rig and its user, at first and again after each quit. The interruption belongs to the
// user object, so it has to be set anew each time.
void Walk::start(const RigOptions& options)
{
    m_rig.emplace(options);
    m_user.emplace(*m_rig, m_dice);
    m_user->interruption = [this] { m_dice.oneIn(2) ? replug() : upsetModule(); };
    // On a restart the settings may already be changed by the walk, and the project file may be
    // the one just opened, so neither is recorded again.
    if (!m_soundSetup.isEmpty())
        return;
    for (const int id : {PrefConsoleID, PrefInGuid, PrefOutGuid})
        m_soundSetup[id] = m_rig->api().MAPI_prefs()->value(id);
    // Gives reloadProject and quit a file to open even if the walk has not saved one yet.
    saveProject();
}

void Walk::step()
{
    struct Action {
        int weight;
        const char* name;
        void (Walk::*take)();
    };
    // The weights add up to 100, so each reads as a percentage: "edit" has a share of 25, "quit"
    // of 1.
    static constexpr Action kActions[] = {
        {12, "open a window", &Walk::openWindow},
        {6, "open a dialog", &Walk::openDialog},
        {4, "close a window", &Walk::closeWindow},
        {25, "edit", &Walk::edit},
        {6, "use a toolbar", &Walk::useToolbar},
        {10, "use a menu", &Walk::useMenu},
        {4, "compare", &Walk::compare},
        {8, "load", &Walk::load},
        {3, "store", &Walk::store},
        {4, "transfer", &Walk::transfer},
        {2, "stop", &Walk::stop},
        {3, "plug or unplug", &Walk::replug},
        {2, "upset the module", &Walk::upsetModule},
        {4, "wait", &Walk::wait},
        {2, "save the project", &Walk::saveProject},
        {2, "reload the project", &Walk::reloadProject},
        {2, "reopen the page", &Walk::reopenPage},
        {1, "quit", &Walk::quit},
    };
    const Action action = m_dice.pickWeighted(kActions);
    if (qEnvironmentVariableIsSet("VANTO_WALK_TRACE"))
        qInfo("%s", action.name);
    (this->*action.take)();
    // The action may have closed the page or the main window, and the next one needs both.
    if (!m_rig->session().pageShown() || !m_rig->window().isVisible())
        reopenPage();
    // Otherwise the next step meets whatever this one has left pending.
    if (!m_dice.oneIn(4))
        settle();
    // Discards the record of sent messages; this test judges by the state at the end, not by the
    // traffic.
    m_rig->takeSent();
}

short Walk::editedBank()
{
    short bank = 0;
    short voice = 0;
    bool notStored = false;
    voices().getEditBufferVoice(bank, voice, notStored);
    return bank;
}

// Returns null when no window is visible, which callers have to check.
QWidget* Walk::anyWindow()
{
    QWidgetList windows = m_rig->workspace().windowList();
    windows.removeIf(CWorkspace::isWindowHidden);
    return windows.isEmpty() ? nullptr : m_dice.pick(windows);
}

void Walk::openWindow()
{
    // Keeps the windows whose bank type matches that of the edited voice. One time in eight the
    // library window is opened instead.
    std::vector<TourStop> stops = parameterWindows();
    std::erase_if(stops, [this](const TourStop& stop) {
        return voices().bankType(short(stop.bank)) != voices().bankType(editedBank());
    });
    openEditor(&m_rig->services(), m_dice.oneIn(8) ? LibraryCommand::Library : m_dice.pick(stops).editor);
}

void Walk::openDialog()
{
    openEditor(&m_rig->services(), m_dice.pick(formDialogs()).editor);
}

void Walk::closeWindow()
{
    if (QWidget* window = anyWindow())
        window->close();
}

void Walk::edit()
{
    // Using a control may close or destroy the window; the pointer then turns null and ends the
    // loop early.
    const QPointer<QWidget> window = anyWindow();
    for (int edits = m_dice.between(1, 10); edits > 0 && window; --edits)
        m_user->useAnyControl(*window);
}

void Walk::useToolbar()
{
    m_user->useAnyControl(*m_dice.pick(m_rig->window().findChildren<QToolBar*>()));
}

void Walk::load()
{
    const short bank = anyBank();
    const short voice = anyVoice(bank);
    // Fills the place with the module's stored voice first, so what is loaded does not depend on
    // what earlier steps left there.
    m_rig->putVoice(bank, voice, m_rig->module().storedVoice(bank, voice));
    voices().loadToEditBuffer(bank, voice, m_dice.oneIn(2));
}

void Walk::store()
{
    // Stores into the bank that the edit belongs to, so that the kinds agree; nothing is stored
    // while comparing.
    if (!voices().compareMode())
        voices().storeEditBuffer(editedBank(), anyVoice(editedBank()));
}

void Walk::transfer()
{
    QMetaObject::invokeMethod(m_rig->api().MAPI_qself(),
                              m_dice.pick({"requestUserVoiceBulk", "sendUserVoiceBulk"}),
                              Q_ARG(int, anyBank()));
}

void Walk::upsetModule()
{
    // Three of the seven entries are empty, so three draws in seven clear the faults and each
    // fault has one in seven. A fault stays set until the next draw or calmDown.
    m_rig->module().setFaults(m_dice.pick<zeph::SimulatedModule::Faults>({{},
                                                                          {},
                                                                          {},
                                                                          {.silent = true},
                                                                          {.noIdentityReply = true},
                                                                          {.badChecksum = true},
                                                                          {.missingBlock = true}}));
}

void Walk::reloadProject()
{
    m_rig->window().loadProject(m_project);
    m_rig->waitForPage();
}

void Walk::reopenPage()
{
    m_rig->session().removePage();
    m_rig->window().show();
    m_rig->session().showPage(m_rig->window().centralWidget());
    m_rig->waitForPage();
}

void Walk::quit()
{
    // The user goes first, since its destructor hands the rig's dialogs a new fallback.
    m_user.reset();
    m_rig.reset();
    start({.project = m_dice.oneIn(2) ? m_project : QString()});
}

/// Lets pending commands run out, and gives the editor its module back.
void Walk::calmDown()
{
    constexpr int kCommandDelayMs = 300;

    // From here on a transmit is left to finish, other dialogs are cancelled, and no interruption
    // pulls the cable again.
    m_user->setPatient(true);
    stop();
    QTest::qWait(kCommandDelayMs);
    reopenPage();
    // Whatever the wait or the reopened page may have begun is stopped too, before the module gets
    // its normal behaviour back.
    stop();
    m_rig->module().setFaults({});
    m_rig->setPlugged(true);
    // The walk may have confirmed the Setup dialog with other ports, and the final transmit has to
    // reach the module.
    for (const auto& [id, value] : m_soundSetup.asKeyValueRange())
        m_rig->api().MAPI_prefs()->setValue(id, value);
    m_rig->api().MAPI_loadSettings();
    // Last, since loading replaces a 0 by what the setup dialog has left in the user's settings.
    m_rig->api().MAPI_prefs()->setValue(PrefDumpTransmitInterval, 0);
    EXPECT_TRUE(waitUntil([this] { return m_rig->port().idle(); }));
    voices().setCompareMode(false);
}

// Reads the editor's edit by storing it into voice 0 of its bank, which overwrites that place in
// the editor, and compares it with the module's buffer one dump message at a time, so that a
// failure names the address.
void Walk::expectEditBufferInModule()
{
    const short bank = editedBank();
    ASSERT_TRUE(voices().storeEditBuffer(bank, 0));
    const zeph::Kind kind = zeph::theModule().banks[bank].kind;
    EXPECT_EQ(m_rig->module().currentKind(), kind);
    const Bytes editor = m_rig->storedRecord(bank, 0);
    const zeph::Voice module = m_rig->module().editBuffer(kind);
    // Once a plug-in voice's board is taken away, its native bytes are parameters of nothing: the editor
    // keeps those that it took over with the voice, the simulated module those it had without a board, if
    // any.
    constexpr zeph::Address kNativeAddress{0x4C, 0x20, 0x00};
    // A board identity of 0 means that no board is present. Only the message at the native address
    // is then left out; the rest of the voice still has to match.
    const bool boardless = kind == zeph::Kind::PlugIn && module.value(zeph::kBoardIdentityAddress) == 0;
    for (const zeph::DumpMessage& message : zeph::theModule().layout(kind).dumpMessages()) {
        if (boardless && message.address == kNativeAddress)
            continue;
        EXPECT_EQ(toHex(module.dump(message)), toHex(std::span(editor).subspan(message.offset, message.size)))
            << "at " << testing::PrintToString(message.address);
    }
}

void Walk::expectModuleEqualsEditorAfterTransmit()
{
    // The order matters: the stored voices are compared before expectEditBufferInModule, which
    // writes the edit over voice 0 in the editor but not in the module.
    calmDown();
    m_rig->sendBank(kAllBanks);
    for (short bank = 0; bank < kUserBanks; ++bank) {
        for (int voice = 0, count = voiceCountOf(voices(), bank); voice < count; ++voice) {
            ASSERT_TRUE(m_rig->module().storedVoice(bank, voice).record() == m_rig->storedRecord(bank, voice))
                << "bank " << bank << ", voice " << voice;
        }
    }
    m_rig->open(DialogsCommand::MonitorEditVoice);
    expectEditBufferInModule();

    // From here on single parameter changes have to keep the two alike.
    constexpr int kWindows = 5;
    constexpr int kEdits = 60;
    SCOPED_TRACE("after further edits");
    for (int windows = 0; windows < kWindows; ++windows)
        openWindow();
    settle();
    // A turn that finds no window, or draws the library or import window, makes no edit but still
    // counts, so there are at most 60 edits.
    for (int edits = 0; edits < kEdits; ++edits) {
        QWidget* window = anyWindow();
        if (window && window != m_rig->find(LibraryCommand::Library) &&
            window != m_rig->find(LibraryCommand::Import))
            m_user->useAnyControl(*window);
        settle();
    }
    // A control may have switched compare on, and the module would then hold the stored voice
    // instead of the edit.
    voices().setCompareMode(false);
    expectEditBufferInModule();
}

class RandomWalk : public testing::TestWithParam<int> {};

} // namespace

TEST_P(RandomWalk, EndsWithTheModuleEqualToTheEditor)
{
    // An unset variable counts as 0. With VANTO_WALK_SEED=10, seeds 0 to 3 become 10 to 13, and
    // 1012 becomes 1022.
    Walk walk(GetParam() + qEnvironmentVariableIntValue("VANTO_WALK_SEED"));
    for (int step = 0; step < kSteps && !HasFailure(); ++step)
        walk.step();
    walk.expectModuleEqualsEditorAfterTransmit();
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomWalk, testing::Range(0, 4));
// Seeds that once found a fault under the sanitizers.
INSTANTIATE_TEST_SUITE_P(Found, RandomWalk, testing::Values(1012));
