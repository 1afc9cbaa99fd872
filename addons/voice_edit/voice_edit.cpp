/*
 * Builds the window of stacked pages, one for each voice kind, and keeps it in step with the core.
 * The constructor wires the controls to slots and request signals without the core;
 * connectMemAPI() later adds the core's reports and runs the load and compare handlers once by
 * hand, so that the window starts in the right state. After that a load report picks the page and
 * refreshes it, while a new name or board goes out through the voice data. The watcher m_boardType
 * must exist before a load or a board change is handled, as its value is read without a check.
 */
#include "addons/voice_edit/voice_edit.h"

#include "addons/common/forms/audition.h"
#include "addons/common/forms/form_helpers.h"
#include "addons/common/forms/keyboard.h"
#include "addons/common/framework/texts.h"
#include "addons/common/framework/toolbar_names.h"
#include "addons/voice_edit/page_layout.h"
#include "addons/voice_edit/voice_page.h"
#include "contracts/core_signatures.h"
#include "platform/memapi/simple_notifier.h"
#include "platform/utilities/utilities.h"
#include "platform/widgets/widgets.h"

#include <QMessageBox>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QToolBar>
#include <QToolButton>

#include <utility>

namespace {

/// The board parameter counts the boards from 1; the core counts them from 0, with -1 for none.
constexpr int kNoBoard = 0;

} // namespace

// memAPI() is pure virtual and has no implementation while this constructor runs, so nothing
// called from here may use it. Whatever needs the core belongs in connectMemAPI().
VoiceEdit::VoiceEdit(QWidget* parent) : QWidget(parent), m_stack(new QStackedWidget(this))
{
    setObjectName("VoiceEdit");
    setFixedSize(kPageSize);
    m_stack->setObjectName("widgetStack");
    m_stack->resize(kPageSize);
    // The pages enter the stack in the order of kVoiceKinds, and page() uses the kind itself as
    // the index. Each kind's value must therefore equal its place in that array.
    for (const VoiceKind kind : kVoiceKinds) {
        m_stack->addWidget(new VoicePage(kind, m_stack));
        connectPage(page(kind));
    }
    connectRequests();
    connectPluginControls();
}

// Cuts the connections from all controls below the window to its slots. Many of these slots call
// memAPI(), which has no implementation left once the derived part of the object is gone.
VoiceEdit::~VoiceEdit()
{
    // QWidget's destructor hides the window, which a name editor or keyboard may still report.
    for (const QWidget* control : findChildren<QWidget*>())
        control->disconnect(this);
}

// The cast is unchecked. It holds because the constructor puts nothing but VoicePage objects in
// the stack and `kind` is the index of one of them.
VoicePage& VoiceEdit::page(VoiceKind kind) const
{
    return *static_cast<VoicePage*>(m_stack->widget(kind));
}

VoiceKind VoiceEdit::currentKind() const
{
    return kVoiceKinds.at(m_stack->currentIndex());
}

CPopup* VoiceEdit::popup(const QString& name) const
{
    return form::child<CPopup>(*this, name);
}

CNameEditor* VoiceEdit::nameEditor(VoiceKind kind) const
{
    return page(kind).nameEditor();
}

void VoiceEdit::connectPage(VoicePage& page)
{
    using TextChanged = void (VoiceEdit::*)(const QString&);
    // Indexed by the page's kind, so the entries must stand in the order of the kind values. A
    // swapped pair would write the text typed on one page into the name editor of another.
    constexpr std::array<TextChanged, kVoiceKinds.size()> textChanged = {
        &VoiceEdit::OnNameEditorNormalTextChanged, &VoiceEdit::OnNameEditorDrumTextChanged,
        &VoiceEdit::OnNameEditorPluginTextChanged};
    // The pages share the accept and abort slots, which work on the page shown. A text change
    // needs a slot for each page, because OnEditVoiceNameChanged() can also set the name on a page
    // that is not shown.
    connect(page.nameEditor(), &CNameEditor::acceptEdit, this, &VoiceEdit::cNameEditor_textChanged);
    connect(page.nameEditor(), &QLineEdit::textChanged, this, textChanged.at(page.kind()));
    connect(page.nameEditor(), &CNameEditor::abortEdit, this, &VoiceEdit::cNameEditor_abortChanged);
    const auto* keyboard = page.control<CKeyboard>("keyboardNormal");
    connect(keyboard, &CKeyboard::keyOn, this, &VoiceEdit::kbdOn);
    connect(keyboard, &CKeyboard::keyOff, this, &VoiceEdit::kbdOff);
}

void VoiceEdit::connectRequests()
{
    using Request = void (VoiceEdit::*)();
    const auto button = [this](VoiceKind kind, const char* normalName) {
        return page(kind).control<QAbstractButton>(normalName);
    };
    // The request may be a signal as well as a slot: a click is then passed on as that signal with
    // no code between. A Request takes no argument, so the checked state that clicked() carries is
    // dropped.
    const auto onClick = [this, &button](VoiceKind kind, const char* normalName, Request request) {
        connect(button(kind, normalName), &QAbstractButton::clicked, this, request);
    };

    // The detail buttons are passed on as they are, one request for each page.
    const std::pair<const char*, std::array<Request, kVoiceKinds.size()>> details[] = {
        {"cOnOffButtonArpDetailNormal",
         {&VoiceEdit::normalDetailArpegClick, &VoiceEdit::drumDetailArpegClick,
          &VoiceEdit::pluginDetailArpegClick}},
        {"cOnOffButtonInsEffADetailNormal",
         {&VoiceEdit::normalDetailInsEffAClick, &VoiceEdit::drumDetailInsEffAClick,
          &VoiceEdit::pluginDetailInsEffAClick}},
        {"cOnOffButtonInsEffBDetailNormal",
         {&VoiceEdit::normalDetailInsEffBClick, &VoiceEdit::drumDetailInsEffBClick,
          &VoiceEdit::pluginDetailInsEffBClick}},
        {"cOnOffButtonReverbDetailNormal",
         {&VoiceEdit::normalDetailReverbClick, &VoiceEdit::drumDetailReverbClick,
          &VoiceEdit::pluginDetailReverbClick}},
        {"cOnOffButtonChorusDetailNormal",
         {&VoiceEdit::normalDetailChorusClick, &VoiceEdit::drumDetailChorusClick,
          &VoiceEdit::pluginDetailChorusClick}},
        {"cOnOffButtonCtrlNormal",
         {&VoiceEdit::normalDetailCtrlSetClick, &VoiceEdit::drumDetailCtrlSetClick,
          &VoiceEdit::pluginDetailCtrlSetClick}},
    };
    // The kind picks the column. The first row with kDrumVoice, for instance, makes the arpeggio
    // button of the drum page emit drumDetailArpegClick.
    for (const auto& [normalName, requests] : details) {
        for (const VoiceKind kind : kVoiceKinds)
            onClick(kind, normalName, requests.at(kind));
    }
    // Portamento has a request for the normal voice only, so it cannot be a row of the table,
    // which needs an entry for each kind.
    onClick(kNormalVoice, "cOnOffButtonPortaDetailNormal", &VoiceEdit::normalDetailPortaClick);

    const std::array<Request, kVoiceKinds.size()> phraseLists = {
        &VoiceEdit::cHotspotLabelAuditionPhraseNormal_hotspotClicked,
        &VoiceEdit::cHotspotLabelAuditionPhraseDrum_hotspotClicked,
        &VoiceEdit::cHotspotLabelAuditionPhrasePlugin_hotspotClicked};
    // The arpeggio label leads to the same request on each page, while the phrase label has one
    // request for each kind.
    for (const VoiceKind kind : kVoiceKinds) {
        connect(page(kind).control<CHotspotLabel>("cHotspotLabelArpeggioBankTypeNormal"),
                &CHotspotLabel::hotspotClicked, this,
                &VoiceEdit::cHotspotLabelArpeggioBankType_hotspotClicked);
        connect(page(kind).control<CHotspotLabel>("cHotspotLabelAuditionPhraseNormal"),
                &CHotspotLabel::hotspotClicked, this, phraseLists.at(kind));
    }

    // Each slot adds its own element number, counted from 1: a click on butt_normal_elt_3 ends as
    // detailClick(3).
    const std::pair<const char*, Request> elements[] = {
        {"butt_normal_elt_1", &VoiceEdit::butt_normal_elt_1_clicked},
        {"butt_normal_elt_2", &VoiceEdit::butt_normal_elt_2_clicked},
        {"butt_normal_elt_3", &VoiceEdit::butt_normal_elt_3_clicked},
        {"butt_normal_elt_4", &VoiceEdit::butt_normal_elt_4_clicked}};
    for (const auto& [name, slot] : elements)
        onClick(kNormalVoice, name, slot);
    onClick(kPluginVoice, "cOnOffButtonElmDetailPlugin", &VoiceEdit::butt_plugin_details_clicked);
    onClick(kDrumVoice, "cOnOffButtonKeyDrum", &VoiceEdit::cOnOffButtonKeyDrum_clicked);
    onClick(kDrumVoice, "cOnOffButtonCtrlDrum", &VoiceEdit::cOnOffButtonCtrlDrum_clicked);
    onClick(kPluginVoice, "cOnOffButtonCtrlPlugin", &VoiceEdit::cOnOffButtonCtrlPlugin_clicked);
}

void VoiceEdit::OnNameEditorNormalTextChanged(const QString& text)
{
    replaceYenSign(nameEditor(kNormalVoice), text);
}

void VoiceEdit::OnNameEditorDrumTextChanged(const QString& text)
{
    replaceYenSign(nameEditor(kDrumVoice), text);
}

void VoiceEdit::OnNameEditorPluginTextChanged(const QString& text)
{
    replaceYenSign(nameEditor(kPluginVoice), text);
}

// Works inside textChanged, and its own setText() raises that signal again. The inner call finds
// no yen sign left and returns at once, which ends the recursion.
void VoiceEdit::replaceYenSign(QLineEdit* editor, const QString& text)
{
    QString replaced = text;
    replaceYenSigns(replaced);
    if (replaced == text)
        return;
    // setText() moves the cursor to the end and clears the modified flag, so both are put back.
    // With a yen sign typed as the third of five characters the cursor stays at 3 instead of
    // jumping to 5.
    const int cursor = editor->cursorPosition();
    editor->setText(replaced);
    editor->setCursorPosition(cursor);
    editor->setModified(true);
}

void VoiceEdit::kbdOn(int note)
{
    auditionNote(memAPI(), note, true);
}

void VoiceEdit::kbdOff(int note)
{
    auditionNote(memAPI(), note, false);
}

// The four pop-ups form a chain of board, MSB, LSB and voice. A choice in one refills the lists
// after it, and the chain ends in refreshPluginVoice().
void VoiceEdit::connectPluginControls()
{
    const CPopup* board = popup("cPluginBoardName");
    connect(board, &CPopup::selectionChanged, this, &VoiceEdit::PlugBoardChanged);
    connect(popup("cPlugMSB"), &CPopup::selectionChanged, this, &VoiceEdit::PlugMSBChanged);
    connect(popup("cPlugLSB"), &CPopup::selectionChanged, this, &VoiceEdit::PlugLSBChanged);
    connect(popup("cPlugVoice"), &CPopup::selectionChanged, this, &VoiceEdit::PlugVoiceChanged);
    connect(form::child<QAbstractButton>(*this, "cOnOffButtonNativeParamPlugin"), &QAbstractButton::clicked,
            this, &VoiceEdit::butt_native_param_clicked);
}

void VoiceEdit::butt_native_param_clicked()
{
    // "----------" stands for no board.
    static const QRegularExpression boardModel(QStringLiteral("^XBD300-..$"));
    const CPopup* board = popup("cPluginBoardName");
    // The pattern wants the prefix and two more characters, so "XBD300-KQ" passes and the dashes
    // do not. The signal counts boards from 0, so selection 2 goes out as index 1.
    const int selection = board->currentSelection();
    if (selection != Choices::kNone && boardModel.match(board->currentText()).hasMatch())
        emit pluginNativeParamClick(board->currentText(), selection - 1);
}

void VoiceEdit::connectMemAPI()
{
    IVantoVoiceData* data = voiceData();
    if (!data)
        return;
    IMemAPI& api = *memAPI();
    for (const VoiceKind kind : kVoiceKinds)
        page(kind).connectMemAPI(api, displayReceivers(kind));

    // A report comes from inside the core, half-way through a load: no time to open and close windows.
    delete m_boardType;
    // The watcher only queues followBoard(), which then runs from the event loop. When several
    // reports are queued together, the first call takes up the final value and the later ones find
    // nothing new.
    m_boardType = CSimpleNotifier::watch(api, this, popup("cPluginBoardName")->namedAddress(), 0, [this] {
        QMetaObject::invokeMethod(this, &VoiceEdit::followBoard, Qt::QueuedConnection);
    });
    // Starts from the present board, so that the first followBoard() does not announce a board
    // that was there all along.
    m_followedBoard = m_boardType->getValue();

    // SLOT() turns a signature into text, so the compiler does not notice when one of these slots
    // is renamed or its parameters change. Keep the strings in step with the header.
    api.MAPI_signalSlot(CoreSignal::kEnterCompareMode, this, SLOT(OnEnterCompareMode(bool)));
    api.MAPI_signalSlot(CoreSignal::kOnDirty, this, SLOT(OnDirty(bool)));
    api.MAPI_signalSlot(CoreSignal::kVoiceStored, this, SLOT(OnVoiceStored(int, int)));
    api.MAPI_signalSlot(CoreSignal::kEditBufferLoaded, this, SLOT(OnEditBufferLoaded(short, short)));
    data->ObserveEditVoiceName();
    api.MAPI_signalSlot(CoreSignal::kEditVoiceNameChanged, this, SLOT(OnEditVoiceNameChanged(QString, int)));

    // A voice may have been loaded before the window was connected, so both handlers are run by
    // hand. The load comes first because it clears m_pluginVoiceNameFollows, which the compare
    // handler then sets again if compare mode is off.
    const short missed = missedLoadAnnouncement(api);
    OnEditBufferLoaded(missed, missed);
    OnEnterCompareMode(data->compareMode());
}

// Picks the slots by kind and wraps them as plain functions, so that a page can report a change
// without knowing VoiceEdit's slots. The tuning scale has the same receiver for each kind, as only
// the normal page watches it.
VoicePage::Receivers VoiceEdit::displayReceivers(VoiceKind kind)
{
    using Slot = void (VoiceEdit::*)(int);
    using PerKind = std::array<Slot, kVoiceKinds.size()>;
    static constexpr PerKind category = {&VoiceEdit::voiceCategoryChangedNormal,
                                         &VoiceEdit::voiceCategoryChangedDrum,
                                         &VoiceEdit::voiceCategoryChangedPlugin};
    static constexpr PerKind routing = {&VoiceEdit::routingSelectNormal_valueChanged,
                                        &VoiceEdit::routingSelectDrum_valueChanged,
                                        &VoiceEdit::routingSelectPlugin_valueChanged};
    static constexpr PerKind arpeggioType = {&VoiceEdit::arpChangedNormal, &VoiceEdit::arpChangedDrum,
                                             &VoiceEdit::arpChangedPlugin};
    static constexpr PerKind phrase = {&VoiceEdit::phraseChangedNormal, &VoiceEdit::phraseChangedDrum,
                                       &VoiceEdit::phraseChangedPlugin};
    // The inner lambda copies the slot pointer, since the parameter is gone by the time a value is
    // reported.
    const auto receiver = [this](Slot slot) { return [this, slot](int value) { (this->*slot)(value); }; };
    return {.category = receiver(category.at(kind)),
            .routing = receiver(routing.at(kind)),
            .arpeggioType = receiver(arpeggioType.at(kind)),
            .phrase = receiver(phrase.at(kind)),
            .tuningScale = receiver(&VoiceEdit::microTuningScaleChanged)};
}

void VoiceEdit::showEvent(QShowEvent* event)
{
    refreshToolbarButtons();
    QWidget::showEvent(event);
}

void VoiceEdit::OnEditBufferLoaded(short bank, short voice)
{
    IVantoVoiceData* data = voiceData();
    if (!data)
        return;
    int kind = kNormalVoice;
    QString kindText;
    data->getEditVoiceType(kind, kindText);
    // First, so that a name left half typed is dropped and not given to the new voice as the focus moves.
    page(currentKind()).nameEditor()->setModified(false);
    // From here on currentKind() means the page of the new voice. An index without a page is
    // ignored by the stack, and the old page stays.
    m_stack->setCurrentIndex(kind);

    selectBoardOfLoadedVoice(*data, m_boardType->getValue(), bank, voice);

    cNameEditor_abortChanged();
    // The loaded voice brings its own name, which refreshPluginVoice() must not replace with that
    // of the board voice. The flag stays off until the next report that compare mode is off.
    m_pluginVoiceNameFollows = false;
    page(currentKind()).showLoadedVoice();
    fillPageLabels(currentKind());
    refreshToolbarButtons();
}

void VoiceEdit::fillPageLabels(int kind)
{
    if (memAPI() && kind >= 0 && kind < m_stack->count())
        fillLabelsOfPopups(memAPI(), &page(kVoiceKinds.at(kind)));
}

void VoiceEdit::OnEnterCompareMode(bool compare)
{
    enableChildrenOfClass(this, memAPI(), "CHotspotLabel", !compare);
    // All pages are switched, not just the one shown, so that a page brought up by a later load is
    // in the same state.
    for (const VoiceKind kind : kVoiceKinds)
        page(kind).setComparing(compare);
    m_pluginVoiceNameFollows = !compare;
}

void VoiceEdit::OnEditVoiceNameChanged(const QString& name, int kind)
{
    // The kind comes from the core as a plain number, so it is checked before it is used as an
    // index. The caption is renewed even when the kind has no page.
    if (kind >= 0 && kind < m_stack->count())
        page(kVoiceKinds.at(kind)).nameEditor()->setText(withoutPadding(name));
    updateCaption();
}

void VoiceEdit::refreshToolbarButtons()
{
    updateCaption();
    const QToolBar* bar = toolbar();
    // The toolbar may be absent, as the base class returns none. The caption is renewed before
    // this check, so it does not depend on the toolbar.
    if (!bar)
        return;
    for (const char* name : {ToolbarName::kStoreButton, ToolbarName::kCompareButton}) {
        if (auto* button = bar->findChild<QToolButton*>(name))
            button->show();
    }
}

void VoiceEdit::updateCaption()
{
    if (IVantoVoiceData* data = voiceData())
        setWindowTitle(editWindowTitle(*data, translated("Common")));
}

void VoiceEdit::cNameEditor_textChanged()
{
    IVantoVoiceData* data = voiceData();
    // box->exec() below runs an event loop of its own, in which the editor can report once more,
    // for instance as it loses the focus. The flag keeps that from opening a second box.
    if (!data || m_nameAcceptBusy)
        return;
    // A character without a byte of its own is stored as a question mark, a control character as a blank.
    QString name =
        QString::fromLatin1(NS_Utilities::voiceNameBytes(page(currentKind()).nameEditor()->text()));
    // The test sees the converted name, so a character already turned into a question mark passes.
    // Only a byte beyond the ASCII range brings up the warning.
    if (isAsciiOnly(name))
        return renameEditVoice(*data, name, currentKind());

    // The box has no owner on the stack, since the window may be destroyed while it is open.
    auto* box = new QMessageBox(QMessageBox::Warning, messageTitle(),
                                translated("Use the ASCII characters only"), QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    const QPointer<VoiceEdit> self(this);
    m_nameAcceptBusy = true;
    box->exec();
    // `self` is null if the window was destroyed while the box was open. No member may be touched
    // then, not even the busy flag.
    if (!self)
        return;
    m_nameAcceptBusy = false;
    cNameEditor_abortChanged();
}

// Also serves after a load and after a refused name. setText() clears the modified flag, so the
// restored name does not count as typed.
void VoiceEdit::cNameEditor_abortChanged()
{
    if (IVantoVoiceData* data = voiceData())
        page(currentKind()).nameEditor()->setText(withoutPadding(data->getEditVoiceName()));
}

void VoiceEdit::PlugBoardChanged(int board)
{
    IVantoVoiceData* data = voiceData();
    if (!data)
        return;
    // The parameter counts from 1 and the core from 0: board 1 becomes 0, and kNoBoard becomes -1.
    data->selectPluginBoard(board - 1, false);
    fillLabels(popup("cPlugMSB"), memAPI());
    PlugMSBChanged(0);
    // Announces the board without waiting for a call queued by the watcher, which then finds
    // nothing new.
    followBoard();
}

void VoiceEdit::followBoard()
{
    const int board = m_boardType->getValue();
    // exchange() stores the new board and returns the old one. Going from 1 to 3 emits index 2; a
    // second call compares 3 with 3 and stays silent.
    if (std::exchange(m_followedBoard, board) != board)
        emit pluginBoardChanged(m_boardType->parameterText(board), board - 1);
}

void VoiceEdit::PlugMSBChanged(int)
{
    fillLabels(popup("cPlugLSB"), memAPI());
    PlugLSBChanged(0);
}

void VoiceEdit::PlugLSBChanged(int)
{
    fillLabels(popup("cPlugVoice"), memAPI());
    refreshPluginVoice();
}

void VoiceEdit::refreshPluginVoice()
{
    IVantoVoiceData* data = voiceData();
    // The name is left alone after a load, in compare mode and when no board is chosen.
    if (!data || !m_pluginVoiceNameFollows || data->compareMode() || m_boardType->getValue() == kNoBoard)
        return;
    const CPopup* voice = popup("cPlugVoice");
    const QString entry = voice->parameterText(voice->parameterValue()); // "001: Name"
    const QString separator = QStringLiteral(": ");
    // Takes everything after the first separator, so "012: Pad: Soft" gives "Pad: Soft". An entry
    // without a separator is used whole, as its second section would be empty.
    page(kPluginVoice).nameEditor()->setText(entry.contains(separator) ? entry.section(separator, 1) : entry);
    // Stores the name as if it had been typed. That method reads the editor of the page shown, so
    // this relies on the plug-in page being the current one.
    cNameEditor_textChanged();
}
