#include "tests/support/editor_rig.h"

#include <QApplication>
#include <QDialog>
#include <gmock/gmock.h>

namespace {

/// A palette as a desktop's colour scheme gives it, every role in one of two colours.
QPalette desktopPalette(const QColor& ground, const QColor& ink)
{
    QPalette palette(ink, ground, ground.lighter(), ground.darker(), ground.darker(120), ink, ink, ground,
                     ground);
    for (const auto role : {QPalette::ToolTipText, QPalette::HighlightedText, QPalette::PlaceholderText})
        palette.setColor(role, ink);
    for (const auto role : {QPalette::AlternateBase, QPalette::ToolTipBase, QPalette::Highlight})
        palette.setColor(role, ground);
    return palette;
}

QImage pictureOf(QWidget& window)
{
    settle();
    return window.grab().toImage();
}

QImage dialogPicture(EditorRig& rig, const EditorRef& dialog)
{
    QImage picture;
    rig.dialogs().expect({}, [&](QDialog& shown) {
        picture = pictureOf(shown);
        shown.reject();
    });
    rig.open(dialog);
    EXPECT_TRUE(waitUntil([&] { return rig.dialogs().finished(); }, 2000));
    return picture;
}

} // namespace

// A desktop hands the application its palette again whenever the user picks another colour scheme, while the
// windows are open. The editor's style paints its surfaces in the theme's colours, so a text in the desktop's
// ink could lie dark on dark.
TEST(Desktop, APaletteHandedOverWhileTheWindowsAreOpenChangesNoPixel)
{
    EditorRig rig;
    rig.receiveBank(0);
    ASSERT_TRUE(rig.open(LibraryCommand::Library));
    const QImage setup = dialogPicture(rig, DialogsCommand::Setup);
    const QImage store = dialogPicture(rig, DialogsCommand::Store);
    // After the dialogs, which leave the keys with the library.
    const QImage host = pictureOf(rig.window());
    ASSERT_FALSE(setup.isNull() || store.isNull());

    for (const auto& [ground, ink] :
         {std::pair<QColor, QColor>{"#f4f1e8", "#141414"}, {"#000080", "#ffff00"}}) {
        SCOPED_TRACE(ink.name().toStdString());
        QApplication::setPalette(desktopPalette(ground, ink));
        EXPECT_TRUE(pictureOf(rig.window()) == host);
        EXPECT_TRUE(dialogPicture(rig, DialogsCommand::Setup) == setup);
        EXPECT_TRUE(dialogPicture(rig, DialogsCommand::Store) == store);
    }
}
