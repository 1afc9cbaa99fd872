#include "tests/support/editor_rig.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <gmock/gmock.h>
#include <xcb/xcb.h>

#include <memory>

namespace {

/// The window that X sends the keys to now.
xcb_window_t keyboardFocus()
{
    auto* const x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* const connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return XCB_NONE;
    const std::unique_ptr<xcb_get_input_focus_reply_t, decltype(&std::free)> reply(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr), &std::free);
    return reply ? reply->focus : XCB_NONE;
}

[[nodiscard]] bool hasKeys(const QWidget& window)
{
    return waitUntil([&] { return keyboardFocus() == window.winId(); }, 5000);
}

} // namespace

// Run on a display without a window manager (see CMakeLists.txt), where nobody hands the keys on as the
// window that has them closes: the dialog below it must get them back, and the host window once the last
// one has gone, whether a dialog, one opened from it or a message box closes.
TEST(KeyboardOnADisplay, AsADialogClosesTheKeysGoBackToTheWindowItCameFrom)
{
    if (qEnvironmentVariable("QT_QPA_PLATFORM") != "xcb")
        GTEST_SKIP() << "needs a display";
    EditorRig rig({.offerPresetReceive = true});
    HostWindow& window = rig.window();
    rig.dialogs().expect("Receive Preset Voices", [&](QDialog& offer) {
        EXPECT_TRUE(hasKeys(offer));
        rig.dialogs().expect("Setup", [&](QDialog& setup) {
            EXPECT_TRUE(hasKeys(setup));
            setup.reject();
        });
        pressButton(offer, "Setup");
        EXPECT_TRUE(rig.dialogs().finished());
        EXPECT_TRUE(hasKeys(offer));
        offer.reject();
    });
    ASSERT_TRUE(waitUntil([&] { return rig.dialogs().finished(); }));
    EXPECT_TRUE(hasKeys(window));

    rig.dialogs().expect("Setup", [&](QDialog& setup) {
        EXPECT_TRUE(hasKeys(setup));
        setup.reject();
    });
    rig.open(DialogsCommand::Setup);
    EXPECT_TRUE(rig.dialogs().finished());
    EXPECT_TRUE(hasKeys(window));

    QMessageBox box(QMessageBox::Warning, "Vanto", "A question", QMessageBox::Ok, &window);
    rig.dialogs().expect("A question", [&](QDialog& dialog) {
        EXPECT_TRUE(hasKeys(dialog));
        dialog.accept();
    });
    box.exec();
    EXPECT_TRUE(hasKeys(window));
}
