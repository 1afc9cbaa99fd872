/*
 * Tests the commands that the dialogs add-on brings to the editor: menus, tool bar, comparing,
 * manual, About box and closing. They run in a complete editor rig, where menus are found by id
 * and buttons by object name, and their effects are read from the widgets, the voices or the
 * module. A dialog that waits for the user gets its answer registered before the command that
 * opens it. The manual tests replace PATH to decide which opener program can be found, and put it
 * back straight after the command, as it belongs to the whole process.
 */
#include "contracts/add_on.h"
#include "contracts/menus.h"
#include "platform/widgets/images.h"
#include "tests/addons/dialogs/dialogs_fixture.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>
#include <gmock/gmock.h>

#include <map>

namespace {

class DialogsCommands : public DialogsFixture {
protected:
    // Gives one string for each entry: "-" for a separator, otherwise the text and the shortcut.
    // Trimming removes the space that is left where there is no shortcut, so "&About..." has none
    // at its end.
    QStringList menuEntries(int menuId)
    {
        QStringList entries;
        for (const QAction* action : findMenuById(&rig.services(), menuId)->actions())
            entries << (action->isSeparator()
                            ? "-"
                            : (action->text() + ' ' + action->shortcut().toString()).trimmed());
        return entries;
    }

    // Looked up at every call and not kept, so a test that removes the page and shows it again
    // reads the tool bar that is there now. The result is null if there is none.
    QToolBar* toolbar() { return qobject_cast<QToolBar*>(rig.find(DialogsCommand::Toolbar)); }
    QToolButton& button(const QString& name) { return child<QToolButton>(toolbar(), name); }
};

// A URL handler is called by the name of its slot, so it has to be a QObject with meta-object
// code. As the class is defined in a source file, the moc output is included at the end.
class UrlRecorder : public QObject {
    Q_OBJECT

public:
    QUrl opened;

public slots:
    void open(const QUrl& url) { opened = url; }
};

TEST_F(DialogsCommands, FillTheMenus)
{
    EXPECT_EQ(menuEntries(MenuId::kFile), QStringList({"&New Ctrl+N", "&Open Library... Ctrl+O",
                                                       "&Save Library Ctrl+S", "Save Library &As..."}));
    // Only the first three entries are compared; what follows them in this menu is left open.
    EXPECT_EQ(menuEntries(MenuId::kSetup).mid(0, 3),
              QStringList({"Set&up...", "Transmit Voice Bulk... Ctrl+T", "Receive Voice Bulk Ctrl+R"}));
    EXPECT_EQ(menuEntries(MenuId::kHelp), QStringList({"&Manual... F1", "-", "&About..."}));
}

TEST_F(DialogsCommands, AllFiftyHaveADescription)
{
    IGenericEditorPluginInterface* addOn = nullptr;
    ASSERT_EQ(rig.services().findAddOn(DialogsAddOnId, &addOn), S_OK);
    ASSERT_EQ(addOn->editorCount(nullptr), kDialogsCommandCount);

    // Lists the commands whose flags are not 9. Index 2 must have 11, for example, while index 3
    // is not in the map and must have 9.
    const std::map<int, int> otherFlags{{2, 11}, {11, 1}, {12, 25}, {13, 25}, {15, 25}, {16, 27}, {33, 25}};
    // Commands are numbered from one, so the last valid index is the count itself.
    for (int index = 1; index <= kDialogsCommandCount; ++index) {
        EditorInfo* info = addOn->editorInfo(index, nullptr);
        ASSERT_NE(info, nullptr) << index;
        EXPECT_EQ(info->id, DialogsAddOnId) << index;
        EXPECT_EQ(info->flags, otherFlags.contains(index) ? otherFlags.at(index) : 9) << index;
        // The description goes back to the add-on that handed it out, once for each call that got
        // one.
        addOn->releaseEditorInfo(info);
    }
    // A number may have a description and still give no editor through this call, as the tool
    // bar's does.
    for (const int nothing : {0, int(DialogsCommand::Toolbar), 35, 51})
        EXPECT_EQ(addOn->createEditor(nothing, nullptr), nullptr) << nothing;
}

TEST_F(DialogsCommands, ToolbarHasItsButtonsInGroups)
{
    ASSERT_TRUE(toolbar() && toolbar()->isVisible());
    QStringList names;
    // The actions come in the order of display, so the joined names check the order and the
    // grouping together. A widget that is not a tool button, such as the name label, is passed
    // over.
    for (QAction* action : toolbar()->actions()) {
        if (action->isSeparator()) {
            names << "|";
        } else if (const auto* button = qobject_cast<QToolButton*>(toolbar()->widgetForAction(action))) {
            names << button->objectName().remove("Button");
            // Both parts must be false, so each button needs a tool tip as well as an icon.
            EXPECT_FALSE(button->toolTip().isEmpty() || button->icon().isNull());
        }
    }
    EXPECT_EQ(names.join(' '),
              "Open Save | Setup | Transmit Receive | Library Import Monitor Edit | Store Compare");
    EXPECT_FALSE(button("EditButton").isEnabled());

    // The answer has to be in place before the click, because the dialog waits for it while the
    // click is still being handled.
    rig.dialogs().answer("StoreDialog", "Cancel");
    button("StoreButton").click();
    button("MonitorButton").click();
    EXPECT_TRUE(rig.voices().monitorMode());
    // No add-on of the editor is the mixer.
    EXPECT_TRUE(QMetaObject::invokeMethod(toolbar(), "launchMixer"));
}

TEST_F(DialogsCommands, ToolbarComesBackWithThePage)
{
    QWidget* container = rig.window().centralWidget();
    rig.session().removePage();
    rig.waitForPage();
    rig.session().showPage(container);
    rig.waitForPage();

    // Exactly one tool bar may be in the container: the returning page must neither lose it nor
    // add a second one.
    ASSERT_EQ(container->findChildren<QToolBar*>().size(), 1);
    EXPECT_TRUE(toolbar()->isVisible());
}

TEST_F(DialogsCommands, ToolbarNamesTheLibrary)
{
    auto& label = child<QLabel>(toolbar(), "DocumentNameLabel");
    EXPECT_EQ(label.text(), "Untitled");
    rig.editVoice(kNormalBank);
    // The library window has the name shown again as it follows the store.
    rig.voices().storeEditBuffer(kNormalBank, 1);
    // The star that marks unsaved changes appears only after the pending events have run.
    settle();
    EXPECT_EQ(label.text(), "Untitled*");
    rig.voices().setCurrentFileName(scratchPath("bank.w9e"));
    EXPECT_EQ(label.text(), scratchPath("bank.w9e*"));
    // Grabbing draws the label at its present width, so the tool tip is read after the label has
    // had to fit the name.
    label.grab();
    EXPECT_EQ(label.toolTip(), "") << "the whole name shows";

    // As long as a name may be, in a window narrower than the name.
    const QString longest = scratchPath(QString(251, 'L') + ".w9e");
    // The 251 letters and the four characters of ".w9e" make 255, the usual limit for a file name
    // on Linux.
    rig.voices().setCurrentFileName(longest);
    rig.window().resize(640, rig.window().height());
    // The tool bar is laid out for the new width once the events of the resize have run, which on a busy
    // machine may take more than one round.
    EXPECT_TRUE(waitUntil(
        [&] { return label.mapTo(&rig.window(), label.rect().bottomRight()).x() <= rig.window().width(); }));
    label.grab();
    // The label keeps the whole name as its text even where there is no room to draw it, and the
    // tool tip then repeats it.
    EXPECT_EQ(label.text(), longest + "*");
    EXPECT_EQ(label.toolTip(), longest + "*");

    rig.services().closeEditor(rig.find(LibraryCommand::Library));
    // The new size makes the tool bar lay itself out again, which must not bring the label back
    // while the library is closed.
    rig.window().resize(rig.window().size() + QSize(10, 10));
    settle();
    EXPECT_FALSE(label.isVisible());
}

TEST_F(DialogsCommands, CompareSendsTheStoredVoiceAndThenTheEditedOne)
{
    constexpr zeph::Address kLevel{0x41, 0x00, 0x20};
    rig.editVoice(kNormalBank, 2);
    const int stored = rig.value(kLevel);
    // Flipping the lowest bit gives a value that surely differs from the stored one and is only
    // one away: 100 becomes 101, and 101 becomes 100.
    rig.setValue(kLevel, stored ^ 1);

    // The first click starts comparing and the second ends it. The module must hold the stored
    // value after the first and the edited one after the second, and storing is locked in between.
    for (const bool comparing : {true, false}) {
        button("CompareButton").click();
        EXPECT_EQ(button("CompareButton").isChecked(), comparing);
        EXPECT_EQ(button("StoreButton").isEnabled(), !comparing);
        EXPECT_EQ(rig.module().value(kLevel), comparing ? stored : stored ^ 1);
    }
}

TEST_F(DialogsCommands, LeavingCompareSendsAnEditedVoiceThatWasNeverStored)
{
    // Entering sends the first stored voice; without the edited one sent back on leaving, the module
    // would go on playing that one, and the progress window would wait for a send that never comes.
    constexpr zeph::Address kLevel{0x41, 0x00, 0x20};
    constexpr int kEdited = 11;
    rig.setValue(kLevel, kEdited);

    button("CompareButton").click();
    const int stored = rig.value(kLevel);
    // If the stored voice had the same level, the checks on the module could not tell the two
    // voices apart.
    ASSERT_NE(stored, kEdited);
    EXPECT_EQ(rig.module().value(kLevel), stored);
    button("CompareButton").click();
    EXPECT_EQ(rig.module().value(kLevel), kEdited);
    EXPECT_FALSE(button("CompareButton").isChecked());
}

TEST_F(DialogsCommands, ManualIsAPdfBesideTheAddOn)
{
    const QByteArray path = qgetenv("PATH");
    // With a folder that holds no programs as PATH, no opener of the desktop can be started and
    // take the manual away from the handler.
    qputenv("PATH", scratchPath("no-programs").toLocal8Bit());
    UrlRecorder viewer;
    QDesktopServices::setUrlHandler("file", &viewer, "open");
    rig.menuItem("Help", "Manual...").trigger();
    // The handler is registered for the whole process, while the recorder lives only in this test,
    // so it has to be removed before the recorder goes.
    QDesktopServices::unsetUrlHandler("file");
    qputenv("PATH", path);

    EXPECT_EQ(viewer.opened.fileName(), "Manual.pdf");
    // Reading the file proves that the address leads to a real PDF and not just to a suitable
    // name.
    EXPECT_TRUE(readFile(viewer.opened.toLocalFile()).startsWith("%PDF"));
}

TEST_F(DialogsCommands, ManualOpensInAWindowOfItsOwnWhereNoViewerCan)
{
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", scratchPath("no-programs").toLocal8Bit());
    const auto helpWindows = [] {
        QList<QTextBrowser*> found;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* browser = qobject_cast<QTextBrowser*>(window); browser && !browser->isHidden())
                found << browser;
        return found;
    };
    // The second request has to use the window of the first again, which is why one window is
    // expected below.
    for (int time = 0; time < 2; ++time)
        rig.menuItem("Help", "Manual...").trigger();
    qputenv("PATH", path);

    ASSERT_EQ(helpWindows().size(), 1);
    QTextBrowser& manual = *helpWindows().constFirst();
    EXPECT_THAT(manual.windowTitle().toStdString(), testing::HasSubstr("Manual"));
    EXPECT_THAT(manual.toPlainText().toStdString(), testing::HasSubstr("Three places for a voice"));
    // The picture is asked for by the name that the text uses. A null image would mean that the
    // document cannot find it.
    const QVariant picture =
        manual.document()->resource(QTextDocument::ImageResource, QUrl("screenshot.png"));
    EXPECT_FALSE(picture.value<QImage>().isNull());

    // Where no desktop gives it a title bar, the keys close it.
    manual.activateWindow();
    // Activation comes from the window system and may take a while, and the key is meant for the
    // active window.
    ASSERT_TRUE(waitUntil([&] { return manual.isActiveWindow(); }));
    QTest::keyClick(&manual, Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return helpWindows().isEmpty(); }));
}

// The desktop's opener runs, and fails, also where no viewer can take the document; one may hang too.
TEST_F(DialogsCommands, ManualShowsInAWindowOfItsOwnWhenTheOpenerFailsOrDoesNotComeBack)
{
    const auto helpWindows = [] {
        int shown = 0;
        for (QWidget* window : QApplication::topLevelWidgets())
            shown += qobject_cast<QTextBrowser*>(window) && !window->isHidden();
        return shown;
    };
    const auto closeHelpWindows = [] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<QTextBrowser*>(window))
                window->close();
    };
    const QByteArray path = qgetenv("PATH");
    // The hanging opener loops until this file exists, which lets the test decide when it ends.
    const QString release = scratchPath("release-opener");
    // Each script is one way for an opener to end. An exit code of 3 and a kill by signal are
    // different results for the process, and only "exit 0" means that a viewer took the document.
    const struct {
        const char* name;
        QString script;
    } openers[] = {
        {"fails", "exit 3"},
        {"is killed", "kill -9 $$"},
        {"cannot run", ""},
        {"opens", "exit 0"},
        {"hangs", QString("while [ ! -e '%1' ]; do sleep 0.05; done").arg(release)},
    };
    for (const auto& opener : openers) {
        SCOPED_TRACE(opener.name);
        const QString folder = scratchPath(QString("opener %1").arg(opener.name));
        const QString log = folder + "/asked";
        ASSERT_TRUE(QDir().mkpath(folder));
        // An empty program is there but cannot start.
        QFile program(folder + "/xdg-open");
        ASSERT_TRUE(program.open(QIODevice::WriteOnly));
        // The script sets a PATH of its own, because the one it inherits holds only the test
        // folder and "sleep" would not be found. Each call appends one line to the log, so the
        // number of lines is the number of calls.
        if (!opener.script.isEmpty())
            program.write(QString("#!/bin/sh\nPATH=/usr/bin:/bin\necho \"$1\" >> '%1'\n%2\n")
                              .arg(log, opener.script)
                              .toUtf8());
        program.close();
        // Without the right to execute, the file would not count as a program at all, and the
        // cases would no longer differ.
        program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", folder.toLocal8Bit());
        rig.menuItem("Help", "Manual...").trigger();
        qputenv("PATH", path);

        // The shell makes the file before it writes the line.
        const auto askedOnce = [&] { return readFile(log).endsWith('\n'); };
        const QString wanted(opener.name);
        if (wanted == "opens") {
            ASSERT_TRUE(waitUntil(askedOnce));
            EXPECT_THAT(readFile(log).trimmed().toStdString(), testing::EndsWith("/editors/Manual.pdf"));
            EXPECT_THAT(readFile(log).toStdString(), testing::StartsWith("file:///"));
            // Leaves time for a window that should not come; without the wait the check could pass
            // too early.
            QTest::qWait(100);
            EXPECT_EQ(helpWindows(), 0) << "the viewer has it";
        } else if (wanted == "hangs") {
            // The line in the log proves that the opener is running, so the second request surely
            // comes while the first is pending.
            ASSERT_TRUE(waitUntil(askedOnce));
            EXPECT_EQ(helpWindows(), 0);
            // Still waiting for it, the editor answers a second request itself.
            qputenv("PATH", folder.toLocal8Bit());
            rig.menuItem("Help", "Manual...").trigger();
            qputenv("PATH", path);
            EXPECT_EQ(helpWindows(), 1);
            EXPECT_EQ(readFile(log).count('\n'), 1) << "the opener is not asked twice";
            // Opening the file for writing creates it, which ends the loop of the script.
            // Otherwise the wait for the processes below would fail.
            QFile(release).open(QIODevice::WriteOnly);
        } else {
            // The window comes only once the failure of the opener is noticed, so it may take some
            // rounds of events.
            EXPECT_TRUE(waitUntil([&] { return helpWindows() == 1; }));
        }
        closeHelpWindows();
        EXPECT_TRUE(waitUntil([&] { return helpWindows() == 0; }));
        // The process objects are children of the application. The last one must be gone before
        // the next round, or its request would be taken for a second one during a pending opener.
        EXPECT_TRUE(waitUntil([] { return qApp->findChildren<QProcess*>().isEmpty(); }))
            << "the opener is gone";
    }
}

TEST_F(DialogsCommands, AboutNamesTheVersionWhenItRuns)
{
    // Pixmaps cannot be compared by content, so both are turned into images first.
    const QImage productIcon = images::find(images::kProductIcon).pixmap().toImage();
    inDialog(DialogsCommand::About, [&](QDialog& dialog) {
        EXPECT_EQ(child<QLabel>(&dialog, "VersionTextLabel").text(), "VANTO-ZEPH QZ Voice Editor Ver: 2.2.2");
        // The years are matched by their form, so the test does not depend on their values.
        EXPECT_THAT(child<QLabel>(&dialog, "CopyrightTextLabel").text().toStdString(),
                    testing::MatchesRegex("Copyright © [0-9]{4}-[0-9]{4} .*\n.*"));
        EXPECT_EQ(child<QLabel>(&dialog, "IconPixmapLabel").pixmap().toImage(), productIcon);
        EXPECT_FALSE(dialog.windowIcon().isNull());
        pressButton(dialog, "OK");
        EXPECT_FALSE(dialog.isVisible());
    });
}

// The pictures keep their size and the notices their height, in a box that cannot be resized.
TEST_F(DialogsCommands, AboutKeepsItsPicturesAndNoticesAtTheirSize)
{
    inDialog(DialogsCommand::About, [&](QDialog& dialog) {
        EXPECT_EQ(dialog.minimumSize(), QSize(379, 228));
        EXPECT_EQ(dialog.maximumSize(), QSize(379, 228));
        const QSizePolicy fixed(QSizePolicy::Fixed, QSizePolicy::Fixed);
        for (const char* name : {"IconPixmapLabel", "KWXPixmapLabel", "KWXPixmapLabel_2", "LXLabel"})
            EXPECT_EQ(child(&dialog, name).sizePolicy(), fixed) << name;
        // expandedTo() takes the larger value for each side, so equality means at least 64 by 37.
        // A minimum of 70 by 40 stays as it is, while 60 by 40 would become 64 by 40 and fail.
        EXPECT_EQ(child(&dialog, "LXLabel").minimumSize().expandedTo({64, 37}),
                  child(&dialog, "LXLabel").minimumSize());
        for (const char* name : {"KWXTextLabel", "LumenExchangeTextLabel"})
            EXPECT_EQ(child(&dialog, name).sizePolicy(),
                      QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed))
                << name;
        EXPECT_EQ(child(&dialog, "OKButton").size(), QSize(60, 25));
    });
}

TEST_F(DialogsCommands, CloseGoesThroughTheHostsQuestion)
{
    rig.editVoice(kNormalBank);
    rig.voices().storeEditBuffer(kNormalBank, 1);
    rig.voices().setVoiceLibraryDirty(false); // the library's own question is the host's test
    // Cancel has to come first, as it leaves the window open for the second round, while Discard
    // ends with the window hidden.
    for (const bool discard : {false, true}) {
        rig.dialogs().answer("not saved", discard ? "Discard" : "Cancel");
        rig.open(DialogsCommand::Close);
        EXPECT_EQ(rig.window().isHidden(), discard);
    }
}

} // namespace

#include "commands_test.moc"
