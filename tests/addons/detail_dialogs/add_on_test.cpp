/*
 * Tests the detail dialogs add-on through the plug-in interface that the shell uses: the records
 * that describe its editors, the creation of the windows, and the extensions through which a
 * window is given its core. The add-on is fetched by id from the rig's services. Editor numbers
 * start at 1, and a record handed out is given back through releaseEditorInfo(). Some tests create
 * a bare dialog with createEditor(), others let the rig open one that is attached to a core.
 */
#include "contracts/add_on.h"
#include "contracts/editor_info.h"
#include "tests/addons/detail_dialogs/detail_test.h"

#include <QPointer>

namespace {

class DetailAddOn : public DetailTest {
protected:
    // Returns a reference, so a failed lookup cannot be passed on as null. It throws instead,
    // which ends the test, because gtest's ASSERT macros work only in functions returning void.
    IGenericEditorPluginInterface& addOn()
    {
        IGenericEditorPluginInterface* found = nullptr;
        EXPECT_EQ(m_rig.services().findAddOn(DetailDialogsAddOnId, &found), S_OK);
        if (!found)
            throw std::runtime_error("No detail dialogs");
        return *found;
    }

    static QStringList namedAddresses(const QWidget* dialog)
    {
        QStringList addresses;
        for (QWidget* widget : dialog->findChildren<QWidget*>()) {
            // Bound controls are widgets that also derive from TMemProxy, and the cast across the
            // two bases leaves out labels, frames and other plain children.
            if (const auto* proxy = dynamic_cast<const TMemProxy*>(widget))
                addresses << proxy->namedAddress();
        }
        return addresses;
    }
};

TEST_F(DetailAddOn, DescribesItsThirtyFiveEditorsAndNoOthers)
{
    EXPECT_EQ(addOn().editorCount(nullptr), 35);
    // The numbers next to the valid range 1 to 35 on either side, and a negative one.
    for (const int outside : {0, -1, 36}) {
        // The result is preset to the opposite of what is expected, which proves that the call
        // wrote it. The two calls differ here: asking for a record outside the range is an invalid
        // argument, whereas creating such an editor yields null with S_OK.
        HRESULT result = S_OK;
        EXPECT_EQ(addOn().editorInfo(outside, &result), nullptr) << outside;
        EXPECT_EQ(result, E_INVALIDARG) << outside;
        result = E_FAIL;
        EXPECT_EQ(addOn().createEditor(outside, &result), nullptr) << outside;
        EXPECT_EQ(result, S_OK) << outside;
    }

    const std::map<int, QString> captions{{3, "Element 3 detail"},
                                          {6, "Normal Insertion Effect 2"},
                                          {14, "Plugin Insertion Effect 2"},
                                          {22, "Drum Insertion Effect 2"},
                                          {31, "Plugin Native Parameter"}};
    for (int index = 1; index <= 35; ++index) {
        HRESULT result = E_FAIL;
        EditorInfo* info = addOn().editorInfo(index, &result);
        ASSERT_NE(info, nullptr) << index;
        EXPECT_EQ(result, S_OK) << index;
        EXPECT_EQ(info->id, DetailDialogsAddOnId) << index;
        EXPECT_EQ(info->flags, 0x0101) << index;
        // Only the first four editors have a place of their own in the order; from 5 on they all
        // share 1.
        EXPECT_EQ(info->sortOrder, index <= 4 ? index : 1) << index;
        EXPECT_TRUE(info->menuPath.isEmpty()) << index;
        EXPECT_TRUE(info->accelerator.isEmpty()) << index;
        EXPECT_EQ(info->windowId, 0) << index;
        if (captions.contains(index)) {
            EXPECT_EQ(info->caption, captions.at(index)) << index;
        }
        addOn().releaseEditorInfo(info);
    }

    // The caption in the record names the voice kind, the window's object name does not: 6, 14 and
    // 22 have three captions but one form and one object name.
    for (const auto& [index, form, name] : {std::tuple(6, "InsertionEFB", "Insertion Effect 2"),
                                            std::tuple(14, "InsertionEFB", "Insertion Effect 2"),
                                            std::tuple(22, "InsertionEFB", "Insertion Effect 2"),
                                            std::tuple(31, "XBD300KY", "XBD300-KY Native Parameter")}) {
        // No parent is given, so the test owns the dialog and deletes it.
        const std::unique_ptr<QWidget> dialog(addOn().createEditor(index, nullptr));
        ASSERT_TRUE(dialog) << index;
        EXPECT_STREQ(dialog->metaObject()->className(), form) << index;
        EXPECT_EQ(dialog->objectName(), name) << index;
    }
}

// The shell reads the same record through either door, gives every record back and asks each window for its
// add-on when it saves the layout.
TEST_F(DetailAddOn, BothRecordDoorsAgreeAndEveryWindowKnowsItsAddOn)
{
    for (const int index : {1, 12, 28, 35}) {
        EditorInfo* plain = addOn().editorInfo(index, nullptr);
        EditorInfo* menu = addOn().menuEditorInfo(index, nullptr);
        ASSERT_TRUE(plain && menu) << index;
        // The plain record is also compared with itself; that costs nothing and lets both records
        // go through the same checks of the fixed values.
        for (const EditorInfo* info : {plain, menu}) {
            EXPECT_EQ(info->caption, plain->caption) << index;
            EXPECT_EQ(info->sortGroup, 100) << index;
            EXPECT_EQ(info->openedCookie, 0) << index;
            EXPECT_EQ(std::tuple(info->submenuId, info->menuItemId, info->controlParam),
                      std::tuple(-1, -1, 0))
                << index;
        }
        EXPECT_EQ(addOn().releaseEditorInfo(plain), S_OK);
        EXPECT_EQ(addOn().releaseEditorInfo(menu), S_OK);
    }
    HRESULT result = S_OK;
    EXPECT_EQ(addOn().menuEditorInfo(36, &result), nullptr);
    EXPECT_EQ(result, E_INVALIDARG);
    // Giving back null is reported as a failure and must not crash.
    EXPECT_EQ(addOn().releaseEditorInfo(nullptr), E_FAIL);
    EXPECT_EQ(addOn().editorOpened(nullptr, 0), E_NOTIMPL);

    QWidget* dialog = m_rig.open(DetailEditor::NormalReverb);
    IEditorExtensions* extensions = addOn().editorExtensions(dialog, nullptr);
    ASSERT_TRUE(extensions);
    // A missing place for the answer is refused, while a missing window, further down, is no
    // error: it gives null extensions with S_OK.
    EXPECT_EQ(extensions->addOn(nullptr), E_FAIL);
    IGenericEditorPluginInterface* owner = nullptr;
    EXPECT_EQ(extensions->addOn(&owner), S_OK);
    EXPECT_EQ(owner, &addOn());
    result = E_FAIL;
    EXPECT_EQ(addOn().editorExtensions(nullptr, &result), nullptr);
    EXPECT_EQ(result, S_OK);
}

TEST_F(DetailAddOn, ADialogWithoutACoreIsNotShownAndGoesAway)
{
    for (const int index : {1, 8, 10, 12, 20, 28, 31}) {
        // The QPointer turns null when the dialog is deleted, which is how the test learns that it
        // went away. The dialog deletes itself, so nothing here may do so.
        QPointer<QWidget> dialog(addOn().createEditor(index, nullptr));
        ASSERT_TRUE(dialog) << index;
        IEditorExtensions* extensions = addOn().editorExtensions(dialog, nullptr);
        ASSERT_TRUE(extensions) << index;
        // No setMemAPI() has been called, so the dialog has no core. The call must return at once
        // with S_OK instead of waiting for a window that nobody can see.
        EXPECT_EQ(extensions->runModal(), S_OK) << index;
        EXPECT_FALSE(dialog->isVisible()) << index;
        // The deletion is deferred to an event loop, and none is running here. Delivering the
        // posted DeferredDelete events by hand completes it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(dialog) << index;
    }
}

TEST_F(DetailAddOn, ALanguageChangeKeepsCaptionTextsAndAddresses)
{
    m_rig.editVoice(zeph::Voice(zeph::Kind::Normal));
    QWidget* dialog = m_rig.open(DetailEditor::Element2);
    // What the dialog shows is noted before the event, since the test compares with the state
    // before and not with fixed texts.
    ASSERT_TRUE(dialog);
    const QString caption = dialog->windowTitle();
    const QStringList texts = labels(dialog);
    const QStringList addresses = namedAddresses(dialog);
    ASSERT_FALSE(texts.isEmpty());

    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(dialog, &change);
    // Each child gets the event directly as well, so that a control that answers it by itself is
    // also covered.
    for (QWidget* widget : dialog->findChildren<QWidget*>())
        QCoreApplication::sendEvent(widget, &change);
    settle();
    EXPECT_EQ(dialog->windowTitle(), caption);
    EXPECT_EQ(labels(dialog), texts);
    EXPECT_EQ(namedAddresses(dialog), addresses);
}

} // namespace

namespace {

// Attaching the same core again neither binds nor fills anything twice: an edit still sends one change.
TEST_F(DetailAddOn, AttachingTheSameCoreAgainChangesNothing)
{
    m_rig.editVoice(kNormalBank, 0);
    for (const DetailEditor editor :
         {DetailEditor::Element1, DetailEditor::NormalReverb, DetailEditor::NormalControllerSet}) {
        QWidget* dialog = m_rig.open(editor);
        ASSERT_TRUE(dialog);
        const auto popups = dialog->findChildren<CPopup*>();
        ASSERT_FALSE(popups.isEmpty());
        // The items of the first popup stand for the filling: if a second attachment filled it
        // again, the list would grow or repeat.
        const QStringList items = popups.front()->labels();
        IEditorExtensions* extensions = addOn().editorExtensions(dialog, nullptr);
        ASSERT_TRUE(extensions);
        EXPECT_EQ(extensions->setMemAPI(&m_rig.api()), S_OK);
        EXPECT_EQ(popups.front()->labels(), items) << int(editor);

        CTextSlider* slider = nullptr;
        // Takes the first slider that a user could reach now; those on hidden pages or switched
        // off would not do for an edit.
        for (CTextSlider* each : dialog->findChildren<CTextSlider*>()) {
            if (each->isVisible() && each->isEnabled()) {
                slider = each;
                break;
            }
        }
        ASSERT_TRUE(slider);
        // Empties the record of what opening and attaching sent, so that only the nudge is
        // counted.
        m_rig.takeSent();
        nudge(*slider);
        // A control bound twice would send its change twice.
        EXPECT_EQ(m_rig.takeParameterChanges().size(), 1U) << int(editor);
    }
}

} // namespace
