/*
 * Lets the user open a library file, browse it bank by bank and hear its voices. openFile leads to
 * loadFile, which closes the previous file and loads the new one, then to updateLists and
 * bankChanged, which fill the two lists. The handle of the open file is kept in the voice list
 * alone, and a null handle there means that no file is open. A change of selection goes to
 * voiceChanged, which makes this the add-on's current voice list and, with Monitor ticked,
 * schedules an audition through m_monitoring.
 */
#include "addons/voice_library/import_dialog.h"

#include "addons/common/framework/file_dialogs.h"
#include "addons/voice_library/views/voice_views.h"
#include "addons/voice_library/voice_library_add_on.h"
#include "platform/widgets/theme.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {

constexpr QSize kInitialSize(304, 310);
constexpr int kMargin = 11;
constexpr int kSpacing = 6;
constexpr int kMinimumNameWidth = 128;
constexpr int kCaptionWidth = 60;

QLabel* caption(QWidget* parent, const char* objectName, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setFixedWidth(kCaptionWidth);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// The parent comes last, as in the constructors of these widgets, and owns the new widget.
template <class Widget, class... Arguments>
Widget* make(QWidget* parent, const char* objectName, const Arguments&... arguments)
{
    auto* widget = new Widget(arguments..., parent);
    widget->setObjectName(objectName);
    return widget;
}

} // namespace

ImportDialog::ImportDialog(VoiceLibraryAddOn& addOn)
    : m_addOn(addOn), m_fileName(make<QLabel>(this, "FilenameLabel")),
      m_banks(make<QComboBox>(this, "ImportBankList")), m_voices(make<YListView>(this, "ImportVoicesList")),
      m_monitor(make<QCheckBox>(this, "MonitorCheck", tr("&Monitor")))
{
    setObjectName("ImportDialog");
    setWindowTitle(tr("Import"));
    setFont(theme::font(theme::Font::Dialog));
    m_voices->setAccessibleName(tr("Voices of the file"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->setSpacing(kSpacing);
    layout->addLayout(makeSourceRows());
    layout->addWidget(m_voices);
    layout->addLayout(makeButtonRow());
    // The layout may need more than the initial size: a minimum of 320 x 200 would give 320 x 310.
    resize(kInitialSize.expandedTo(minimumSizeHint()));

    // QComboBox::activated reports the user's choices only, so updateLists can fill the list
    // without a call to bankChanged for each change and then call it once itself.
    connect(m_banks, &QComboBox::activated, this, &ImportDialog::bankChanged);
    connect(m_voices, &YListView::itemSelectionChanged, this, &ImportDialog::voiceChanged);
    connect(m_monitor, &QCheckBox::stateChanged, this, &ImportDialog::monitorChanged);
    connect(qApp, &QApplication::focusChanged, this, &ImportDialog::OnFocusChanged);
}

ImportDialog::~ImportDialog()
{
    // The focus still moves while QWidget takes the window apart.
    qApp->disconnect(this);
    // The voice list, a child widget, still exists here and can give up its file handle.
    closeFile();
}

QLayout* ImportDialog::makeSourceRows()
{
    // Characters that look like markup in a file name are shown as they are.
    m_fileName->setTextFormat(Qt::PlainText);
    m_fileName->setFrameShape(QFrame::StyledPanel);
    m_fileName->setBackgroundRole(QPalette::Base);
    m_fileName->setAutoFillBackground(true);
    m_fileName->setMinimumWidth(kMinimumNameWidth);
    // A long file name is cut, rather than widening the window beyond the workspace.
    m_fileName->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_banks->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    m_banks->setAccessibleName(tr("Memory"));

    auto* open = make<QPushButton>(this, "OpenButton", tr("&Open File"));
    open->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(open, &QPushButton::clicked, this, &ImportDialog::openFile);
    open->setFocus();

    auto* rows = new QGridLayout;
    rows->addWidget(caption(this, "textLabel1", tr("File Name:")), 0, 0);
    rows->addWidget(m_fileName, 0, 1);
    rows->addWidget(open, 0, 2);
    QLabel* memory = caption(this, "textLabel2", tr("Memory:"));
    // A screen reader names a list after its label: the toolkit gives it its current item for a name.
    memory->setBuddy(m_banks);
    rows->addWidget(memory, 1, 0);
    rows->addWidget(m_banks, 1, 1, 1, 2);
    rows->setColumnStretch(1, 1);
    return rows;
}

QLayout* ImportDialog::makeButtonRow()
{
    auto* closeButton = make<QPushButton>(this, "CloseButton", tr("&Close"));
    closeButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(closeButton, &QPushButton::clicked, this, &ImportDialog::close);

    auto* row = new QHBoxLayout;
    row->addWidget(m_monitor, 1);
    row->addWidget(closeButton);
    return row;
}

void ImportDialog::openFile()
{
    // The file dialog runs its own event loop, in which this window may be deleted, so no member
    // is touched afterwards without a look at this pointer.
    const QPointer<QWidget> alive(this);
    const QString fileName = chooseFile(this, QFileDialog::AcceptOpen, tr("Choose a File to Open"),
                                        m_addOn.importFolder(), libraryOpenFilters(), "Import Voice File");
    if (alive && !fileName.isEmpty() && m_addOn.voiceData())
        loadFile(fileName);
    if (alive)
        updateLists();
}

void ImportDialog::loadFile(const QString& fileName)
{
    closeFile();
    // After a failure the core has shown a message, during which this window may have gone.
    const IVantoVoiceData::ImportFile file = m_addOn.voiceData()->loadImportFile(fileName);
    if (!file)
        return;
    // Reached only after a successful load. A failed one leaves the window empty, as the previous
    // file is closed by then, and keeps the import folder.
    const QFileInfo info(fileName);
    m_voices->setImportFile(file);
    m_fileName->setText(info.fileName());
    // A tooltip that looks like rich text would be rendered as such, so the path is escaped; it
    // may also wrap.
    m_fileName->setToolTip(Qt::convertFromPlainText(info.absoluteFilePath(), Qt::WhiteSpaceNormal));
    m_addOn.setImportFolder(info.absolutePath());
}

void ImportDialog::closeFile()
{
    // A waiting audition would use the file, so it is cancelled before the file is closed.
    m_monitoring.cancel();
    m_addOn.forgetVoiceList(m_voices);
    if (IVantoVoiceData* data = m_voices->importFile() ? m_addOn.voiceData() : nullptr)
        data->closeImportFile(m_voices->importFile());
    // The handle goes before the rows do: if clearing them changes the selection, voiceChanged
    // finds no file and stops.
    m_voices->setImportFile(nullptr);
    m_voices->clear();
    m_banks->clear();
    m_fileName->clear();
    m_fileName->setToolTip({});
}

void ImportDialog::updateLists()
{
    const IVantoVoiceData::ImportFile file = m_voices->importFile();
    if (!file)
        return;
    IVantoVoiceData& data = *m_addOn.voiceData();
    m_banks->clear();
    // The first empty name ends the banks. The position in the list is thus the bank number that
    // bankChanged receives.
    for (short bank = 0; !data.importBankName(file, bank).isEmpty(); ++bank)
        m_banks->addItem(data.importBankName(file, bank));
    bankChanged(0);
}

void ImportDialog::bankChanged(int bank)
{
    const IVantoVoiceData::ImportFile file = m_voices->importFile();
    if (!file)
        return;
    IVantoVoiceData& data = *m_addOn.voiceData();
    QStringList names;
    const auto count = short(data.importVoiceCount(file, short(bank)));
    for (short voice = 0; voice < count; ++voice)
        names.append(data.importVoiceName(file, short(bank), voice));
    // Only the empty names at the end are dropped. Those in between stay, so that a row's position
    // remains its voice number: "Pad", "", "Lead", "", "" gives three rows, with "Lead" still
    // voice 2.
    while (!names.isEmpty() && names.last().isEmpty())
        names.removeLast();

    // Refilling the list must not count as a selection by the user, which would start an audition.
    const QSignalBlocker blocker(m_voices);
    m_voices->clear();
    m_voices->setBank(short(bank));
    for (const QString& name : names)
        m_voices->appendVoice(name, {}, false);
    // The keyboard gets a row to start from, but nothing is selected.
    m_voices->setCurrentItem(m_voices->topLevelItem(0), 0, QItemSelectionModel::NoUpdate);
}

void ImportDialog::voiceChanged()
{
    m_monitoring.cancel();
    if (!m_voices->importFile() || !m_voices->currentVoiceItem())
        return;
    m_addOn.setCurrentVoiceList(m_voices);
    if (!m_monitor->isChecked())
        return;
    // Even with no delay, the action waits for the mouse button to be released, so a drag can
    // begin first. It looks the voice up when it runs, since bankChanged may have refilled the
    // list in the meantime without a signal.
    m_monitoring.start([this] {
        if (const std::optional<YVoiceItem> item = m_voices->currentVoiceItem())
            setMonitorVoice(item->bank, item->voice, m_voices->importFile());
    });
}

void ImportDialog::monitorChanged(int)
{
    // Ticking the box auditions the voice already selected; clearing it cancels a waiting
    // audition.
    voiceChanged();
}

void ImportDialog::setMonitorVoice(int bank, int voice, IVantoVoiceData::ImportFile file)
{
    m_addOn.monitorVoice(bank, voice, file, false);
}

void ImportDialog::OnFocusChanged(QWidget*, QWidget* focused)
{
    // When the application loses the focus, `focused` is null and the current list stays as it is.
    // A hidden window must not claim the role that closeEvent has just given up.
    if (isAncestorOf(focused) && !isHidden())
        m_addOn.setCurrentVoiceList(m_voices->currentVoiceItem() ? m_voices : nullptr);
}

void ImportDialog::closeEvent(QCloseEvent* event)
{
    // The file stays loaded after closing; the destructor or the next load closes it.
    m_monitoring.cancel();
    m_addOn.forgetVoiceList(m_voices);
    QWidget::closeEvent(event);
}
