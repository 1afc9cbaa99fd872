#include "tests/host/session_manager.h"
#include "tests/support/editor_rig.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace {

/// Made before the application, which finds it as it starts.
SessionManager& sessionManager()
{
    static SessionManager manager;
    return manager;
}

[[maybe_unused]] const bool kSessionManagerStarted = (sessionManager(), true);

bool happens(SessionManager& manager, const std::string& event)
{
    return waitUntil([&] { return std::ranges::count(manager.events(), event) > 0; }, 10000);
}

std::string told(SessionManager& manager)
{
    std::string text;
    for (const std::string& event : manager.events())
        text += event + "; ";
    return text;
}

/// Told to quit, as the session manager ends the program, the toolkit closes the windows, and then leaves
/// the event loop; here it only closes them, since the test has no event loop of its own to leave.
class QuitClosingOnly : public QObject {
public:
    explicit QuitClosingOnly(QWidget& window) : m_window(window) { qApp->installEventFilter(this); }

    int quits = 0;
    bool closed = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != qApp || event->type() != QEvent::Quit)
            return false;
        ++quits;
        closed = m_window.close();
        return true;
    }

private:
    QWidget& m_window;
};

} // namespace

// Run on a display (see CMakeLists.txt): the desktop's session manager asks the programs before the session
// ends, as at logout, and lets them ask the user. A Cancel keeps the session and the work; a Discard lets
// the session end, and the editor ends then without asking again.
TEST(SessionOnADisplay, TheDesktopSessionEndsOnlyAsTheUserAnswersForUnsavedWork)
{
    if (qEnvironmentVariable("QT_QPA_PLATFORM") != "xcb")
        GTEST_SKIP() << "needs a display";
    SessionManager& manager = sessionManager();
    ASSERT_TRUE(happens(manager, "registered"));
    EditorRig rig;
    const QuitClosingOnly toolkit(rig.window());
    rig.voices().storeEditBuffer(0, 5);
    rig.voices().setVoiceLibraryDirty(false);

    rig.dialogs().answer("not saved", "Cancel");
    manager.endSession();
    ASSERT_TRUE(happens(manager, "kept")) << told(manager);
    EXPECT_THAT(manager.events(),
                testing::AllOf(testing::Contains("call off"), testing::Not(testing::Contains("die"))));
    EXPECT_TRUE(rig.dialogs().finished());
    EXPECT_TRUE(rig.window().isVisible());
    EXPECT_TRUE(rig.session().isDirty());

    rig.dialogs().answer("not saved", "Discard");
    manager.endSession();
    ASSERT_TRUE(happens(manager, "die")) << told(manager);
    EXPECT_TRUE(rig.dialogs().finished());
    ASSERT_TRUE(waitUntil([&] { return toolkit.quits == 1; }, 10000));
    EXPECT_TRUE(toolkit.closed);
}
