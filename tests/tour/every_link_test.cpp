// The ways from one window to the next, with all add-ons in place.

#include "contracts/add_on.h"
#include "platform/appserver/workspace.h"
#include "platform/widgets/widgets.h"
#include "tests/support/editor_rig.h"

#include <QAction>
#include <QDialog>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

constexpr int kNormalBank = 0;
constexpr int kDrumBank = 3;
constexpr int kPluginBank = 4;

class EveryLink : public testing::Test {
protected:
    EveryLink()
    {
        // The dialog is rejected as soon as its title is noted, so a link that runs a modal dialog
        // comes back to the test by itself. The member holds the title because the dialog may be
        // gone when targetOf() asks for it.
        rig.dialogs().setFallback([this](QDialog& dialog) {
            // The progress window of a monitored voice is no link's target, and closes by itself.
            if (dialog.inherits("TransmittingDialog"))
                return;
            m_dialogTitle = dialog.windowTitle();
            dialog.reject();
        });
    }

    /// The title of the dialog that `act` runs or of the window that it brings up; empty for neither.
    QString targetOf(const std::function<void()>& act)
    {
        m_dialogTitle.clear();
        // Taken before the act, because a window counts as target only when it differs from the
        // one in front. A link to the window that is already active therefore yields an empty
        // title, and callers bring another window to the front first.
        const QWidget* before = rig.workspace().activeWindow();
        // A dialog's title wins over a newly active window. With neither, the still empty
        // m_dialogTitle is the result.
        const auto title = [&] {
            const QWidget* active = rig.workspace().activeWindow();
            return m_dialogTitle.isEmpty() && active && active != before ? active->windowTitle()
                                                                         : m_dialogTitle;
        };
        // The result of the wait is dropped on purpose: a link that leads nowhere shows as an
        // empty title, after the default time-out of a minute.
        act();
        (void)waitUntil([&] { return !title().isEmpty(); });
        settle();
        return title();
    }

    EditorRig rig;

private:
    QString m_dialogTitle;
};

// Tells links from controls that hold a value: a hotspot label is a link, and so is a push button
// that neither stays down nor is a pop-up list.
bool opensSomething(const QWidget& control)
{
    const auto* button = qobject_cast<const COnOffButton*>(&control);
    return control.inherits("CHotspotLabel") ||
           (button && !button->isCheckable() && !button->inherits("CPopup"));
}

TEST(WindowsWithoutMenuItems, CarryTheSortKeysOfTheirAddOn)
{
    EditorRig rig;
    struct Keys {
        EditorRef editor;
        int group, order;
    };
    // The order is not derived from the index: detail dialog 3 has order 3, but dialog 20 has
    // order 1.
    const Keys cases[] = {
        {VoiceEditEditor::VoiceEdit, 2100, 2100},
        {NormalElementEditor::Element1, 2100, 2100},
        {NormalElementEditor::Element4, 2100, 2100},
        {DrumKeyEditor::DrumKey, 2100, 2100},
        {LFOEditor::CommonLFO, 0, 0},
        {LFOEditor::UserLFO, 0, 0},
        {{DetailDialogsAddOnId, 3}, 100, 3},
        {{DetailDialogsAddOnId, 20}, 100, 1},
        {LibraryCommand::Monitor, 2100, 0},
        {DialogsCommand::Receiving, 2100, 2100},
    };
    for (const auto& [editor, group, order] : cases) {
        IGenericEditorPluginInterface* addOn = nullptr;
        ASSERT_EQ(rig.services().findAddOn(editor.addOn, &addOn), S_OK);
        EditorInfo* info = addOn->editorInfo(editor.index, nullptr);
        ASSERT_NE(info, nullptr) << editor.addOn.toString().toStdString() << editor.index;
        EXPECT_EQ(std::pair(int(info->sortGroup), int(info->sortOrder)), std::pair(group, order))
            << editor.addOn.toString().toStdString() << ' ' << editor.index;
        // The info goes back to the add-on that gave it. The checks above it are EXPECTs, so a
        // wrong key does not skip this; the ASSERT leaves early only when there is nothing to
        // release.
        addOn->releaseEditorInfo(info);
    }
}

TEST_F(EveryLink, OfTheVoiceWindowLeadsToAWindowOfItsOwn)
{
    // The number counts distinct titles, not controls. Two links to the same title make the set
    // smaller and fail the test, and a new link in the voice window needs a new number here.
    for (const auto& [bank, links] : {std::pair{kNormalBank, 13}, {kDrumBank, 9}, {kPluginBank, 10}}) {
        rig.editVoice(bank);
        QWidget* window = rig.open(VoiceEditEditor::VoiceEdit);
        QSet<QString> targets;
        for (QWidget* control : window->findChildren<QWidget*>()) {
            if (!control->isVisible() || !opensSomething(*control))
                continue;
            // The previous link left its target in front, so without this the next one would be
            // measured against the wrong window.
            rig.workspace().activateWindow(window);
            const QString target = targetOf([control] { QTest::keyClick(control, Qt::Key_Space); });
            EXPECT_FALSE(target.isEmpty()) << control->objectName().toStdString();
            targets << target;
        }
        EXPECT_EQ(targets.size(), links) << "bank " << bank;
        // Following links must neither send a parameter to the module nor mark the voice as
        // edited.
        EXPECT_TRUE(rig.takeParameterChanges().empty());
        EXPECT_FALSE(rig.voices().isEditBufferDirty());
    }
}

TEST_F(EveryLink, OfTheToolbarAndTheMenusLeadsToItsWindow)
{
    // Each row is one target with two ways to it, a toolbar button and a menu item, and both must
    // bring up the same title.
    const struct {
        const char* button;
        const char* menu;
        const char* item;
        const char* title;
    } links[] = {
        {"OpenButton", "File", "Open Library...", "Choose a File to Open"},
        {"SaveButton", "File", "Save Library As...", "Choose a filename to save under"},
        {"SetupButton", "Setup", "Setup...", "Setup"},
        {"TransmitButton", "Setup", "Transmit Voice Bulk...", "Transmit"},
        {"ReceiveButton", "Setup", "Receive Voice Bulk", "Receive"},
        {"EditButton", "Edit", "Edit...", "Normal - Init Voice - Common"},
        {"StoreButton", "Edit", "Store", "Store Voice"},
        {"ImportButton", "Edit", "Import...", "Import"},
    };
    QWidget* library = rig.open(LibraryCommand::Library);
    // Clicks the first voice of each visible bank list. The click goes to the viewport, which
    // receives an item view's mouse events and whose coordinates visualItemRect() uses.
    for (QTreeWidget* bank : library->findChildren<QTreeWidget*>()) {
        if (bank->isVisible())
            QTest::mouseClick(bank->viewport(), Qt::LeftButton, {},
                              bank->visualItemRect(bank->topLevelItem(0)).center());
    }
    const auto byButton = [this](const char* name) {
        return targetOf([&] { child<QToolButton>(rig.find(DialogsCommand::Toolbar), name).click(); });
    };
    const auto byItem = [this](const char* menu, const char* item) {
        return targetOf([&] { rig.menuItem(menu, item).trigger(); });
    };
    for (const auto& link : links) {
        rig.workspace().activateWindow(library);
        EXPECT_EQ(byButton(link.button), link.title) << link.button;
        rig.workspace().activateWindow(library);
        EXPECT_EQ(byItem(link.menu, link.item), link.title) << link.item;
    }

    // Now the library is the target, so the voice window, opened by the Edit links above, has to
    // be in front. The next lines build on each other: the button brings the library up, "Common"
    // leads back to the voice, and "Library" can then count as a change again.
    rig.workspace().activateWindow(rig.find(VoiceEditEditor::VoiceEdit));
    EXPECT_EQ(byButton("LibraryButton"), "Voice Library");
    EXPECT_EQ(byItem("Windows", "Common"), "Normal - Init Voice - Common");
    EXPECT_EQ(byItem("Windows", "Library"), "Voice Library");
    EXPECT_EQ(byItem("Help", "About..."), "About");
}

} // namespace
