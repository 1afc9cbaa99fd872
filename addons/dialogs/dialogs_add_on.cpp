/*
 * Turns numbered commands into editors for the host. One table pairs a command with its menu
 * description and a factory, and opening a command runs that factory with an offset counted from
 * the start of the command's range. Factories for dialogs and the toolbar hand back a widget. The
 * file commands, the manual and Close do or start their work on the side and return null. State
 * changes reported by the host open the toolbar, release its event filter and, after a short
 * delay, offer the preset voices.
 */
#include "addons/common/framework/core_link.h"
#include "addons/common/framework/dial_mode.h"
#include "addons/common/framework/editor_extensions.h"
#include "addons/common/framework/texts.h"
#include "addons/dialogs/about_dialog.h"
#include "addons/dialogs/file_command.h"
#include "addons/dialogs/pickers/value_list_dialogs.h"
#include "addons/dialogs/pickers/voice_list.h"
#include "addons/dialogs/pickers/voice_list_category.h"
#include "addons/dialogs/setup_dialog.h"
#include "addons/dialogs/store_dialog.h"
#include "addons/dialogs/toolbar.h"
#include "addons/dialogs/transfer/receive_dialogs.h"
#include "addons/dialogs/transfer/transmit_dialogs.h"
#include "contracts/ivanto_voice_data.h"
#include "contracts/product.h"
#include "platform/utilities/utilities.h"

#include <QMainWindow>
#include <QPointer>
#include <QTimer>

namespace {

constexpr int kDialogFlags = EI_SingleInstance | EI_Dialog;
constexpr int kFileFlags = kDialogFlags | EI_NoLock;

// Part Voice covers 16 command numbers; offsets 0 to 15 reach createVoiceList() unchanged as the
// channel.
constexpr int kPartCount = 16;
constexpr int kElementCount = 4;
constexpr int kArpSubFunctionCount = 5;
// Lets notifyUIState() return to the host before the modal offer starts its own event loop.
constexpr int kPresetPromptDelayMs = 250;

/// Its address tells in which folder this library, and with it the manual, lies.
constexpr char kManualFile[] = "Manual.pdf";

/// A DialogForm as a modal editor.
template <class Form>
class DialogsIEditorExtensions : public ModalExtensions<Form> {
public:
    using ModalExtensions<Form>::ModalExtensions;

private:
    // Goes through the command table, so a dialog gets the same Setup editor as the menu entry
    // does.
    void setupDialog() override { this->openEditor(DialogsCommand::Setup); }
};

/// The arpeggio-type, arpeggio sub-function and audition-phrase lists.
class ListSelectIEditorExtensions : public DialogsIEditorExtensions<ArpSelectDialog> {
public:
    using DialogsIEditorExtensions::DialogsIEditorExtensions;
};

/// The wave lists of the current drum key and of the elements.
class WaveListIEditorExtensions : public DialogsIEditorExtensions<WaveSelectDialog> {
public:
    using DialogsIEditorExtensions::DialogsIEditorExtensions;
};

/// The toolbar, the file commands and the modal dialogs, as numbered commands.
class DialogsAddOn : public AddOn {
public:
    HRESULT initialise(IMemAPI* core, IClientServices* services) override;
    HRESULT notifyUIState(UIState state) override;
    EditorInfo* editorInfo(int index, HRESULT* result) override;

    /// Returns when the dialog has closed.
    void openPresetReceiveDialog() { openEditor(services(), DialogsCommand::PresetReceive); }

private:
    using Factory = EditorRecord::Factory;

    EditorTable editorTable() override;

    // Arguments after the parent window go on to the form's constructor, which the editor class
    // inherits. Forms built from the table without arguments must therefore be constructible from
    // the parent alone.
    template <class Form, class... Arguments>
    QWidget* createDialog(const Arguments&... arguments)
    {
        return new DialogsIEditorExtensions<Form>(*this, mainWindowOf(core()), arguments...);
    }

    // Captures only the add-on, so the main window is looked up when the command is opened and not
    // when the table is built. The offset is ignored.
    template <class Form>
    Factory dialog()
    {
        return [this](int) { return createDialog<Form>(); };
    }

    // Every opening makes a new Action, which the progress editor takes over through the
    // unique_ptr. Action needs a default constructor.
    template <class Action>
    Factory monitor()
    {
        return [this](int) {
            return new TransmitProgressIEditorExtensions(*this, std::make_unique<Action>(),
                                                         mainWindowOf(core()));
        };
    }

    Factory fileCommand(FileCommandMode mode);
    Factory phraseList(const char* namedAddress);
    QWidget* createArpList(const QString& parameter, ArpSelectDialog::Range range);
    QWidget* createVoiceList(int channel);
    // Returns the concrete type, not QWidget, so that the element command can still call
    // setElement() on the result.
    WaveListIEditorExtensions* createWaveList()
    {
        return new WaveListIEditorExtensions(*this, mainWindowOf(core()));
    }
    QWidget* createToolbar();
    QWidget* showManual();
    QWidget* closeMainWindow();

    // Becomes null by itself when the toolbar is destroyed, for instance together with its parent
    // window, so that createToolbar() can then make a new one.
    QPointer<QWidget> m_toolbar;
    /// The parent of deferred actions, which therefore end with the add-on.
    QObject m_deferred;
};

/// Offers the preset voices a moment after the windows have been reopened. One for each offer.
class DialogsAddOnHelper : public QObject {
    Q_OBJECT

public:
    // The reference stays valid because the parent is a member of the add-on: destroying the
    // add-on destroys this object too.
    DialogsAddOnHelper(DialogsAddOn& addOn, QObject* parent) : QObject(parent), m_addOn(addOn) {}

public slots:
    void performAction()
    {
        // The add-on, and this with it, may be gone once the dialog has closed.
        const QPointer self(this);
        m_addOn.openPresetReceiveDialog();
        // The local guard is needed because the dialog runs an event loop in which this object can
        // be deleted; touching a member afterwards would then read freed memory.
        if (self)
            deleteLater();
    }

private:
    DialogsAddOn& m_addOn;
};

// The factories capture the add-on's pointer, so the table must not be used after the add-on is
// gone. A row that ends in a count covers that many consecutive offsets.
EditorTable DialogsAddOn::editorTable()
{
    using enum DialogsCommand;
    using Range = ArpSelectDialog::Range;

    // The caption is passed on untranslated, while the visible text and the shortcut go through
    // translation.
    const auto inMenu = [](const MenuSpec& menu, int order, int id, const char* caption, const char* text,
                           const char* key, int flags = kDialogFlags) {
        return menuEntry({menu, order, id, caption, translated(text), translated(key)}, flags);
    };
    const auto named = [](const QString& caption) { return editorEntry(caption, kDialogFlags); };
    const EditorInfo unnamed = named({});
    EditorInfo close = editorEntry("Close", kFileFlags | EI_SeparatorBefore);
    // Lies well past the orders 0 to 3 of the other File entries, which leaves numbers free in
    // between.
    close.sortOrder = 100;

    return {
        {New, inMenu(menus::file(), 0, MenuItemId::kNew, "New", "&New", "Ctrl+N", kFileFlags),
         fileCommand(FileCommandMode::New)},
        {Open, inMenu(menus::file(), 1, MenuItemId::kOpen, "Open", "&Open Library...", "Ctrl+O", kFileFlags),
         fileCommand(FileCommandMode::Open)},
        {Save, inMenu(menus::file(), 2, MenuItemId::kSave, "Save", "&Save Library", "Ctrl+S", kFileFlags),
         fileCommand(FileCommandMode::Save)},
        {SaveAs,
         inMenu(menus::file(), 3, MenuItemId::kSaveAs, "SaveAs", "Save Library &As...", "", kFileFlags),
         fileCommand(FileCommandMode::SaveAs)},
        {OpenVoiceFile, unnamed, fileCommand(FileCommandMode::OpenVoiceFile)},
        {Close, close, [this](int) { return closeMainWindow(); }},

        {Setup, inMenu(menus::setup(), 0, MenuItemId::kSetup, "Setup", "Set&up...", ""),
         dialog<SetupDialog>()},
        {TransmitVoice,
         inMenu(menus::setup(), 1, MenuItemId::kTransmit, "TransmitVoice", "Transmit Voice Bulk...",
                "Ctrl+T"),
         dialog<TransmitDialog>()},
        {ReceiveVoice,
         inMenu(menus::setup(), 2, MenuItemId::kReceive, "ReceiveVoice", "Receive Voice Bulk", "Ctrl+R"),
         dialog<ReceiveDialog>()},
        {PresetReceive, named("Receive Preset Voices"), dialog<PresetReceiveDialog>()},
        {Receiving, unnamed, dialog<ReceivingDialog>()},
        {Transmitting, unnamed,
         [this](int) { return new ModalExtensions<TransmittingDialog>(*this, mainWindowOf(core())); }},
        {MonitorEditVoice, unnamed, monitor<MonitorEditVoiceAction>()},
        {MonitorVoice, unnamed, monitor<MonitorVoiceAction>()},

        {Manual, inMenu(menus::help(), 0, MenuItemId::kManual, "Manual", "&Manual...", "F1"),
         [this](int) { return showManual(); }},
        {About,
         inMenu(menus::help(), 1, MenuItemId::kAbout, "About", "&About...", "",
                kDialogFlags | EI_SeparatorBefore),
         dialog<AboutDialog>()},

        {Toolbar, editorEntry("Toolbar", EI_SingleInstance), [this](int) { return createToolbar(); }},
        {Store, unnamed, dialog<StoreDialog>()},

        {VoiceList, named("Voice List"), dialog<VoiceListCategory>()},
        {PartVoice, named("Part Voice"), [this](int channel) { return createVoiceList(channel); },
         kPartCount},
        {WaveListDrumKey, named("Wave Select"), [this](int) { return createWaveList(); }},
        {WaveListElement, named("Wave Select"),
         [this](int offset) {
             WaveListIEditorExtensions* list = createWaveList();
             // Offsets count from 0 and elements from 1, so offset 2 selects element 3. Without
             // this call the dialog would edit the current drum key's wave instead.
             list->setElement(offset + 1);
             return list;
         },
         kElementCount},
        {PhraseListNormal, named("Phrase Select"), phraseList("00kNormalAudition/kNrmAudPhraseNumber")},
        {PhraseListDrum, named("Phrase Select"), phraseList("00kDrumAudition/kDrmAudPhraseNumber")},
        {PhraseListPlugin, named("Phrase Select"), phraseList("00kPluginAudition/kPlgAudPhraseNumber")},
        {ArpSelect, named("Arp Select"),
         [this](int) { return createArpList("ARPType", Range::ArpeggioBanks); }},
        {ArpSubFunction, unnamed,
         [this](int offset) { return createArpList(QString("ARPSF%1").arg(offset + 1), Range::OfParameter); },
         kArpSubFunctionCount},
    };
}

// The ports are rescanned before the settings are loaded, and both steps are left out when the
// core or the services are missing. The result is S_OK either way.
HRESULT DialogsAddOn::initialise(IMemAPI* core, IClientServices* services)
{
    AddOn::initialise(core, services);
    applySavedDialMode();
    if (core && services) {
        services->rescanPorts();
        core->MAPI_loadSettings();
    }
    return S_OK;
}

HRESULT DialogsAddOn::notifyUIState(UIState state)
{
    if (state == UIState::MenusBuilt) {
        // Repeating this is harmless: createToolbar() makes nothing while the earlier toolbar is
        // still alive.
        openEditor(services(), DialogsCommand::Toolbar);
    } else if (state == UIState::Removed) {
        // The toolbar stays in the main window for the next page.
        QWidget* toolbar = core() ? findEditor(services(), DialogsCommand::Toolbar) : nullptr;
        // From here on the remaining toolbar no longer sees the main window's events. Either
        // widget may be null, so both are tested first.
        if (QWidget* mainWindow = mainWindowOf(core()); toolbar && mainWindow)
            mainWindow->removeEventFilter(toolbar);
    } else if (state == UIState::WindowsReopened) {
        // The helper is also the timer's context object. If the add-on goes within the 250 ms, the
        // helper goes with it and the call never happens.
        QTimer::singleShot(kPresetPromptDelayMs, new DialogsAddOnHelper(*this, &m_deferred),
                           &DialogsAddOnHelper::performAction);
    }
    return S_OK;
}

/// A number that stands for no command still has a description; it just opens nothing.
EditorInfo* DialogsAddOn::editorInfo(int index, HRESULT* result)
{
    // The base's result code is not asked for, since this method reports S_OK even for an unknown
    // index.
    EditorInfo* info = AddOn::editorInfo(index, nullptr);
    if (result)
        *result = S_OK;
    // The substitute is allocated for this call and no pointer to it is kept here, so it belongs
    // to the caller.
    return info ? info : new EditorInfo{.id = DialogsAddOnId, .flags = kDialogFlags};
}

// The mode is captured by value because the factory runs long after this call has returned.
DialogsAddOn::Factory DialogsAddOn::fileCommand(FileCommandMode mode)
{
    return [this, mode](int) -> QWidget* {
        // The pointer is dropped on purpose: the command is a child of the main window, starts
        // itself by timer and deletes itself when it has run. Null is returned because there is no
        // widget to show.
        if (core())
            new FileIEditorExtensions(mode, *core(), services(), mainWindowOf(core()));
        return nullptr;
    };
}

// Keeps the pointer and not a copy of the text, so the address must outlive the factory. The
// string literals in the table do.
DialogsAddOn::Factory DialogsAddOn::phraseList(const char* namedAddress)
{
    return [this, namedAddress](int) {
        return new ListSelectIEditorExtensions(*this, mainWindowOf(core()), namedAddress,
                                               ArpSelectDialog::Range::OfParameter,
                                               translated("Audition Phrase List"));
    };
}

/// `parameter` is the end of a parameter's name; the edited voice's kind gives the rest.
QWidget* DialogsAddOn::createArpList(const QString& parameter, ArpSelectDialog::Range range)
{
    // Indexed by the voice kind, so the order must follow the kind numbers and a new kind needs an
    // entry here. Kind 1 with "ARPType" gives "00kDrumCommonExtra/kDrmComARPType".
    static constexpr const char* kPrefixByKind[] = {
        "00kNormalCommonExtra/kNrmCom", "00kDrumCommonExtra/kDrmCom", "00kPluginCommonExtra/kPlgCom"};
    // Stays empty without voice data. A dialog that finds no parameter still opens, but with an
    // empty list.
    QString namedAddress;
    if (IVantoVoiceData* data = voiceDataOf(core())) {
        // Gives the index a defined value even if the call below leaves it unchanged.
        int kind = IVantoVoiceData::kNormalVoice;
        QString kindName;
        data->getEditVoiceType(kind, kindName);
        namedAddress = kPrefixByKind[kind] + parameter;
    }
    return new ListSelectIEditorExtensions(*this, mainWindowOf(core()), namedAddress, range,
                                           translated("Arp Select Dialog"));
}

QWidget* DialogsAddOn::createVoiceList(int channel)
{
    auto* list = new DialogsIEditorExtensions<::VoiceList>(*this, mainWindowOf(core()));
    // Set before the list is handed back, so the channel is known by the time the dialog runs.
    list->setChannel(channel);
    return list;
}

QWidget* DialogsAddOn::createToolbar()
{
    // Null rather than the existing toolbar, so that the caller does not take it for a newly made
    // editor.
    if (m_toolbar)
        return nullptr;
    // The cast yields null when there is no main window or when it is not a QMainWindow, and the
    // toolbar is then built with that null.
    m_toolbar = new ToolbarIEditorExtensions(*this, qobject_cast<QMainWindow*>(mainWindowOf(core())));
    return m_toolbar;
}

QWidget* DialogsAddOn::showManual()
{
    // The last argument must be the array itself, since its address is what locates the folder. A
    // copy on the heap or the translated text would lie outside this library.
    NS_Utilities::showHelpDocument(mainWindowOf(core()), translated(kManualFile), kProductTitle, kManualFile);
    return nullptr;
}

QWidget* DialogsAddOn::closeMainWindow()
{
    if (services())
        services()->closeMainWindow();
    return nullptr;
}

} // namespace

// The moc include that follows is needed because DialogsAddOnHelper declares Q_OBJECT inside a
// .cpp file.
VANTO_EXPORT_ADD_ON(DialogsAddOn)

#include "dialogs_add_on.moc"
