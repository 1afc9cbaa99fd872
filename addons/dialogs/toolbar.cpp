/*
 * Lays out the editor's tool bar from two tables of buttons and ties it to the core. The widgets
 * are made first, each with an object name, and the click connections then find them by that name,
 * so creation has to come before connection. Clicks arrive at slots of ToolbarIEditorExtensions,
 * which open an editor or flip a mode in the core's voice data. In the other direction, signals of
 * the core refresh the file name and the compare state through the same slots that coreAttached()
 * calls for the first display.
 */
#include "addons/dialogs/toolbar.h"

#include "addons/common/framework/texts.h"
#include "addons/common/framework/toolbar_names.h"
#include "addons/dialogs/pictures.h"
#include "contracts/core_signatures.h"
#include "contracts/ivanto_voice_data.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPainter>
#include <QStyle>
#include <QToolButton>

#include <algorithm>
#include <span>

namespace {

// Flags left out at the end of a row are false, which gives a plain button with no separator after
// it.
struct ButtonSpec {
    const char* objectName;
    // A function instead of a finished picture, so the picture is fetched only when addButtons()
    // makes the button.
    Image (*image)();
    // Source text; addButtons() looks up its translation in the "@tooltips" context.
    const char* toolTip;
    /// The receiver's slot for its clicks, without SLOT()'s prefix.
    const char* slot;
    /// A button that switches a mode of the core.
    bool toggles = false;
    // Rows are filled by position, so setting this means writing toggles as well, as Save does
    // with false, true.
    bool endsGroup = false;
};

constexpr ButtonSpec kBaseButtons[] = {
    {"OpenButton", pictures::open, "Open...", "launchOpen()"},
    {"SaveButton", pictures::save, "Save...", "launchSave()", false, true},
    {"SetupButton", pictures::setup, "Setup...", "launchSetup()", false, true},
    {"TransmitButton", pictures::transmit, "Transmit Voice Bulk", "launchTransmit()"},
    {"ReceiveButton", pictures::receive, "Receive Voice Bulk", "launchReceive()", false, true},
};

// The rows stand on the bar in this order, and the separator after Edit sets Store and Compare
// apart.
constexpr ButtonSpec kVoiceButtons[] = {
    {"LibraryButton", pictures::library, "Show Library Window", "OnShowLibraryWindow()"},
    {"ImportButton", pictures::importVoices, "Import", "OnImport()"},
    {ToolbarName::kMonitorButton, pictures::monitor, "Monitor", "OnMonitor()", true},
    {ToolbarName::kEditButton, pictures::edit, "Edit the selected voice", "OnShowEditWindow()", false, true},
    {ToolbarName::kStoreButton, pictures::store, "Store the current voice", "OnStore()"},
    {ToolbarName::kCompareButton, pictures::compare, "Compare", "OnCompare()", true},
};

void addButtons(QToolBar& bar, std::span<const ButtonSpec> specs)
{
    for (const ButtonSpec& spec : specs) {
        const Image image = spec.image();
        auto* button = new QToolButton;
        button->setObjectName(spec.objectName);
        button->setIcon(image.icon());
        button->setIconSize(image.size());
        button->setToolTip(QCoreApplication::translate("@tooltips", spec.toolTip));
        // The button shows an icon and no text, so assistive tools need a name from elsewhere.
        button->setAccessibleName(button->toolTip());
        button->setAutoRaise(true);
        button->setCheckable(spec.toggles);
        // The bar takes ownership and appends, so a later call of addButtons() continues after the
        // earlier buttons.
        bar.addWidget(button);
        if (spec.endsGroup)
            bar.addSeparator();
    }
}

/// Connects the buttons named in `order`, in that order.
void connectButtons(const QToolBar& bar, std::span<const ButtonSpec> specs, QObject* receiver,
                    std::initializer_list<const char*> order)
{
    for (const char* name : order) {
        // Each name in the order must have a row in specs, because the result is dereferenced
        // without a test for the end. The names are compared as text, since equal literals need
        // not share an address.
        const ButtonSpec& spec = *std::ranges::find_if(
            specs, [name](const ButtonSpec& candidate) { return qstrcmp(candidate.objectName, name) == 0; });
        // SLOT() would put this code in front of the signature at compile time; here it is added
        // at run time, so "launchOpen()" becomes "1launchOpen()". Qt looks the signature up in the
        // receiver's meta-object, so it must match a slot there exactly, or the click stays
        // unconnected with only a warning.
        const QByteArray slot = QByteArray::number(QSLOT_CODE) + spec.slot;
        QObject::connect(bar.findChild<QToolButton*>(spec.objectName), SIGNAL(clicked()), receiver, slot);
    }
}

/// Shows the whole name where it fits; a longer one loses its middle, and its tool tip holds all of it.
class DocumentNameLabel : public QLabel {
protected:
    void paintEvent(QPaintEvent*) override
    {
        const QRect area = contentsRect();
        const QString shown = fontMetrics().elidedText(text(), Qt::ElideMiddle, area.width());
        // Setting a tool tip sends a change event even for the same text, so it is set only when
        // it differs. A name that fits gets an empty tip.
        if (const QString tip = shown == text() ? QString() : text(); toolTip() != tip)
            setToolTip(tip);
        QPainter painter(this);
        // QLabel's own painting is not called, as it would draw the full text. visualAlignment()
        // mirrors left and right for right-to-left layouts.
        style()->drawItemText(&painter, area, QStyle::visualAlignment(layoutDirection(), alignment()),
                              palette(), isEnabled(), shown, foregroundRole());
    }
};

} // namespace

// Makes no buttons: createButtons() is pure virtual at this level, so a derived constructor has to
// call it.
CVantoToolbar::CVantoToolbar(QMainWindow* mainWindow, const QString& name) : QToolBar(mainWindow)
{
    setObjectName(name.isEmpty() ? QStringLiteral("CVantoToolbar") : name);
    setMovable(false);
}

// Needs the label, so createDocumentLabel() must have run before.
void CVantoToolbar::SetDisplayString(const QString& text)
{
    m_documentName->setText(text);
}

void CVantoToolbar::createBaseButtons()
{
    addButtons(*this, kBaseButtons);
}

void CVantoToolbar::connectBaseButtons(QObject* receiver)
{
    ::connectButtons(*this, kBaseButtons, receiver,
                     {"OpenButton", "SetupButton", "SaveButton", "TransmitButton", "ReceiveButton"});
}

void CVantoToolbar::createDocumentLabel()
{
    m_documentName = new DocumentNameLabel;
    m_documentName->setObjectName(ToolbarName::kDocumentNameLabel);
    // A file name that looks like markup is shown literally.
    m_documentName->setTextFormat(Qt::PlainText);

    // A tool bar decides by itself whether its own widgets show. In a holder, others can hide the label,
    // and a long name is shortened instead of vanishing.
    auto* holder = new QWidget;
    holder->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Ignored makes the layout disregard the text's width, so a long name cannot push the holder
    // wider.
    m_documentName->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(12, 0, 0, 0);
    layout->addWidget(m_documentName);
    addWidget(holder);
}

// Null when the bar has no such button; callers here ask only for names from the tables.
QToolButton* CVantoToolbar::button(const char* objectName) const
{
    return findChild<QToolButton*>(objectName);
}

// The label comes last so that it ends up after the buttons, and Edit can be disabled only once
// addButtons() has made it.
void CVCEToolbar::createButtons()
{
    createBaseButtons();
    addButtons(*this, kVoiceButtons);
    // The library window enables it while a voice is selected.
    button(ToolbarName::kEditButton)->setEnabled(false);
    createDocumentLabel();
}

void CVCEToolbar::connectButtons(QObject* receiver)
{
    connectBaseButtons(receiver);
    ::connectButtons(*this, kVoiceButtons, receiver,
                     {ToolbarName::kEditButton, ToolbarName::kMonitorButton, "ImportButton",
                      ToolbarName::kStoreButton, ToolbarName::kCompareButton, "LibraryButton"});
}

// The virtual calls reach CVCEToolbar's versions, since this class overrides neither. Without a
// main window the bar has no parent and is not placed anywhere.
ToolbarIEditorExtensions::ToolbarIEditorExtensions(AddOn& owner, QMainWindow* mainWindow)
    : CVCEToolbar(mainWindow), EditorExtensions(owner)
{
    createButtons();
    connectButtons(this);
    if (mainWindow)
        mainWindow->addToolBar(this);
}

void ToolbarIEditorExtensions::coreAttached()
{
    IVantoVoiceData* data = voiceDataOf(core());
    if (!data)
        return;

    core()->MAPI_signalSlot(CoreSignal::kCurrentFileNameChanged, this, SLOT(SetDisplayString(QString)));
    core()->MAPI_signalSlot(CoreSignal::kOnDirty, this, SLOT(OnDirty(bool)));
    core()->MAPI_signalSlot(CoreSignal::kEnterCompareMode, this, SLOT(OnEnterCompareMode(bool)));

    // setChecked() does not emit clicked(), so showing the core's state does not call OnMonitor()
    // and flip the mode back.
    button(ToolbarName::kMonitorButton)->setChecked(data->monitorMode());
    OnEnterCompareMode(data->compareMode());
    SetDisplayString({});
}

// With compare mode on, Compare is pressed and Store is disabled; with it off, the reverse.
void ToolbarIEditorExtensions::OnEnterCompareMode(bool on)
{
    button(ToolbarName::kCompareButton)->setChecked(on);
    button(ToolbarName::kStoreButton)->setEnabled(!on);
}

void ToolbarIEditorExtensions::SetDisplayString(const QString&)
{
    const IVantoVoiceData* data = voiceDataOf(core());
    if (!data)
        return;
    const QString& name = data->getCurrentFileName();
    // The qualified call reaches the base's setter; an unqualified one would enter this override
    // again. A modified library without a name reads "Untitled*".
    CVCEToolbar::SetDisplayString((name.isEmpty() ? translated("Untitled") : name) +
                                  (data->isDocDirty() ? "*" : ""));
}

void ToolbarIEditorExtensions::OnMonitor()
{
    if (IVantoVoiceData* data = voiceDataOf(core()))
        data->setMonitorMode(!data->monitorMode());
}

// Flips the mode the core holds, not the button's checked state. The core's compare signal leads
// to OnEnterCompareMode(), which sets Compare and Store to match.
void ToolbarIEditorExtensions::OnCompare()
{
    if (IVantoVoiceData* data = voiceDataOf(core()))
        data->setCompareMode(!data->compareMode());
}
