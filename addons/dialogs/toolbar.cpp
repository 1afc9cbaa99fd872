#include "addons/dialogs/toolbar.h"

#include "addons/common/framework/texts.h"
#include "addons/common/framework/toolbar_names.h"
#include "addons/dialogs/pictures.h"
#include "contracts/core_signatures.h"
#include "contracts/ivanto_voice_data.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QToolButton>

namespace {

using Self = ToolbarIEditorExtensions;

struct ButtonSpec {
    const char* objectName;
    Image (*image)();
    const char* toolTip;
    void (Self::*clicked)();
    /// A button that switches a mode of the core.
    bool toggles = false;
    bool endsGroup = false;
};

constexpr ButtonSpec kButtons[] = {
    {"OpenButton", pictures::open, "Open...", &Self::launchOpen},
    {"SaveButton", pictures::save, "Save...", &Self::launchSave, false, true},
    {"SetupButton", pictures::setup, "Setup...", &Self::launchSetup, false, true},
    {"TransmitButton", pictures::transmit, "Transmit Voice Bulk", &Self::launchTransmit},
    {"ReceiveButton", pictures::receive, "Receive Voice Bulk", &Self::launchReceive, false, true},
    {"LibraryButton", pictures::library, "Show Library Window", &Self::OnShowLibraryWindow},
    {"ImportButton", pictures::importVoices, "Import", &Self::OnImport},
    {ToolbarName::kMonitorButton, pictures::monitor, "Monitor", &Self::OnMonitor, true},
    {ToolbarName::kEditButton, pictures::edit, "Edit the selected voice", &Self::OnShowEditWindow, false,
     true},
    {ToolbarName::kStoreButton, pictures::store, "Store the current voice", &Self::OnStore},
    {ToolbarName::kCompareButton, pictures::compare, "Compare", &Self::OnCompare, true},
};

} // namespace

ToolbarIEditorExtensions::ToolbarIEditorExtensions(AddOn& owner, QMainWindow* mainWindow)
    : QToolBar(mainWindow), EditorExtensions(owner)
{
    setObjectName("CVantoToolbar");
    setMovable(false);
    createButtons();
    createDocumentLabel();
    if (mainWindow)
        mainWindow->addToolBar(this);
}

void ToolbarIEditorExtensions::createButtons()
{
    for (const ButtonSpec& spec : kButtons) {
        const Image image = spec.image();
        auto* button = new QToolButton;
        button->setObjectName(spec.objectName);
        button->setIcon(image.icon());
        button->setIconSize(image.size());
        button->setToolTip(QCoreApplication::translate("@tooltips", spec.toolTip));
        button->setAccessibleName(button->toolTip());
        button->setAutoRaise(true);
        button->setCheckable(spec.toggles);
        connect(button, &QToolButton::clicked, this, spec.clicked);
        addWidget(button);
        if (spec.endsGroup)
            addSeparator();
    }
    // The library window enables it while a voice is selected.
    button(ToolbarName::kEditButton)->setEnabled(false);
}

void ToolbarIEditorExtensions::createDocumentLabel()
{
    m_documentName = new QLabel;
    m_documentName->setObjectName(ToolbarName::kDocumentNameLabel);
    m_documentName->setTextFormat(Qt::PlainText);

    // A tool bar decides by itself whether its own widgets show. In a holder, others can hide the label,
    // and a long name is cut short instead of vanishing.
    auto* holder = new QWidget;
    holder->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_documentName->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(12, 0, 0, 0);
    layout->addWidget(m_documentName);
    addWidget(holder);
}

QToolButton* ToolbarIEditorExtensions::button(const char* objectName) const
{
    return findChild<QToolButton*>(objectName);
}

void ToolbarIEditorExtensions::coreAttached()
{
    IVantoVoiceData* data = voiceDataOf(core());
    if (!data)
        return;

    core()->MAPI_signalSlot(CoreSignal::kCurrentFileNameChanged, this, SLOT(SetDisplayString(QString)));
    core()->MAPI_signalSlot(CoreSignal::kOnDirty, this, SLOT(OnDirty(bool)));
    core()->MAPI_signalSlot(CoreSignal::kEnterCompareMode, this, SLOT(OnEnterCompareMode(bool)));

    button(ToolbarName::kMonitorButton)->setChecked(data->monitorMode());
    OnEnterCompareMode(data->compareMode());
    SetDisplayString({});
}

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
    m_documentName->setText((name.isEmpty() ? translated("Untitled") : name) +
                            (data->isDocDirty() ? "*" : ""));
}

void ToolbarIEditorExtensions::OnMonitor()
{
    if (IVantoVoiceData* data = voiceDataOf(core()))
        data->setMonitorMode(!data->monitorMode());
}

void ToolbarIEditorExtensions::OnCompare()
{
    if (IVantoVoiceData* data = voiceDataOf(core()))
        data->setCompareMode(!data->compareMode());
}
