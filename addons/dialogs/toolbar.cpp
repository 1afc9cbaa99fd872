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

#include <optional>

namespace {

struct ButtonSpec {
    const char* objectName;
    Image (*image)();
    const char* toolTip;
    /// None for a button that switches a mode.
    std::optional<EditorRef> opens;
    bool endsGroup = false;
};

constexpr ButtonSpec kButtons[] = {
    {"OpenButton", pictures::open, "Open...", DialogsCommand::Open},
    {"SaveButton", pictures::save, "Save...", DialogsCommand::Save, true},
    {"SetupButton", pictures::setup, "Setup...", DialogsCommand::Setup, true},
    {"TransmitButton", pictures::transmit, "Transmit Voice Bulk", DialogsCommand::TransmitVoice},
    {"ReceiveButton", pictures::receive, "Receive Voice Bulk", DialogsCommand::ReceiveVoice, true},
    {"LibraryButton", pictures::library, "Show Library Window", LibraryCommand::Library},
    {"ImportButton", pictures::importVoices, "Import", LibraryCommand::Import},
    {ToolbarName::kMonitorButton, pictures::monitor, "Monitor", std::nullopt},
    {ToolbarName::kEditButton, pictures::edit, "Edit the selected voice", LibraryCommand::Edit, true},
    {ToolbarName::kStoreButton, pictures::store, "Store the current voice", DialogsCommand::Store},
    {ToolbarName::kCompareButton, pictures::compare, "Compare", std::nullopt},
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
        button->setCheckable(!spec.opens);
        if (spec.opens)
            connect(button, &QToolButton::clicked, this,
                    [this, editor = *spec.opens] { openEditor(editor); });
        addWidget(button);
        if (spec.endsGroup)
            addSeparator();
    }

    connect(button(ToolbarName::kMonitorButton), &QToolButton::clicked, this,
            &ToolbarIEditorExtensions::OnMonitor);
    connect(button(ToolbarName::kCompareButton), &QToolButton::clicked, this,
            &ToolbarIEditorExtensions::OnCompare);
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

    for (const char* signal : {CoreSignal::kCurrentFileNameChanged, CoreSignal::kOnDirty,
                               CoreSignal::kVoiceStored, CoreSignal::kVoiceLibraryModified})
        core()->MAPI_signalSlot(signal, this, SLOT(showDocumentName()));
    core()->MAPI_signalSlot(CoreSignal::kEnterCompareMode, this, SLOT(OnEnterCompareMode(bool)));

    button(ToolbarName::kMonitorButton)->setChecked(data->monitorMode());
    OnEnterCompareMode(data->compareMode());
    showDocumentName();
}

void ToolbarIEditorExtensions::OnEnterCompareMode(bool on)
{
    button(ToolbarName::kCompareButton)->setChecked(on);
    button(ToolbarName::kStoreButton)->setEnabled(!on);
}

void ToolbarIEditorExtensions::showDocumentName()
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
