#include "addons/voice_library/voice_library.h"

#include "addons/common/forms/form_helpers.h"
#include "addons/common/framework/file_dialogs.h"
#include "addons/common/framework/texts.h"
#include "addons/common/framework/toolbar_names.h"
#include "addons/voice_library/views/voice_views.h"
#include "addons/voice_library/voice_library_add_on.h"
#include "contracts/core_signatures.h"
#include "contracts/iclient_services.h"
#include "platform/appserver/workspace.h"
#include "platform/utilities/utilities.h"
#include "platform/widgets/theme.h"

#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <type_traits>

namespace {

constexpr QSize kInitialSize(616, 399);
constexpr int kMargin = 11;
constexpr int kOpenDelayMs = 100;
/// Banks whose names start like this stand for the edit buffer.
constexpr char kEditBufferBankPrefix[] = "Current";

class LibraryMessage : public QEvent {
public:
    LibraryMessage(VoiceLibrary::MessageType type, int bank = VoiceLibrary::kAll,
                   int voice = VoiceLibrary::kAll)
        : QEvent(QEvent::Type(type)), bank(bank), voice(voice)
    {}

    const int bank;
    const int voice;
};

/// Counts a request for a message: true when none is waiting yet, so that one is to be posted.
bool claimMessage(std::atomic<int>& pending)
{
    if (++pending > 0) {
        --pending;
        return false;
    }
    return true;
}

} // namespace

VoiceLibrary::VoiceLibrary(VoiceLibraryAddOn& addOn) : m_addOn(addOn), m_tabs(new QTabWidget(this))
{
    setObjectName("VoiceLibrary");
    setWindowTitle(tr("Voice Library"));
    setFont(theme::font(theme::Font::Dialog));
    resize(kInitialSize);

    m_tabs->setObjectName("voiceBankTabWidget");
    m_tabs->setAccessibleName(tr("Banks"));
    m_tabs->setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->addWidget(m_tabs);

    connect(m_tabs, &QTabWidget::currentChanged, this, &VoiceLibrary::OnTabPageChanged);
    connect(qApp, &QApplication::focusChanged, this, &VoiceLibrary::OnFocusChanged);
}

VoiceLibrary::~VoiceLibrary()
{
    // Focus, tabs and views still report while QWidget takes them apart.
    qApp->disconnect(this);
    m_tabs->disconnect(this);
    clearTabs();
}

QToolBar* VoiceLibrary::toolbar() const
{
    return qobject_cast<QToolBar*>(findEditor(m_addOn.services(), DialogsCommand::Toolbar));
}

// Following the core

void VoiceLibrary::connectMemAPI()
{
    rebuildTabs();
    const std::pair<const char*, const char*> connections[] = {
        {CoreSignal::kVoiceLibraryOpened, SLOT(OnLibraryOpened())},
        {CoreSignal::kNewDoc, SLOT(OnLibraryNew())},
        {CoreSignal::kVoiceLibraryModified, SLOT(OnVoiceLibraryModified())},
        {CoreSignal::kVoiceStored, SLOT(OnVoiceStored(int, int))},
        {CoreSignal::kEditBufferLoaded, SLOT(OnEditBufferLoaded(short))},
        {CoreSignal::kVoiceLibrarySaved, SLOT(OnLibrarySaved())},
        {CoreSignal::kOnDirty, SLOT(OnDirtyEditVoice(bool))},
        {CoreSignal::kEnterCompareMode, SLOT(OnStateChanged())},
    };
    for (const auto& [signal, slot] : connections)
        memAPI()->MAPI_signalSlot(signal, this, slot);
}

void VoiceLibrary::OnLibraryOpened()
{
    if (CWorkspace::isWindowHidden(this))
        show();
    updateLibrary(kAll, kAll);
}

void VoiceLibrary::OnLibraryNew()
{
    m_tabs->setCurrentIndex(0);
    OnLibraryOpened();
}

/// The core sets the modified mark itself here, since it knows whether more than presets arrived.
void VoiceLibrary::OnVoiceLibraryModified()
{
    updateLibrary(kAll, kAll);
}

/// A project brings a library of its own, and this is the only word of it.
void VoiceLibrary::OnEditBufferLoaded(short bank)
{
    if (bank != IVantoVoiceData::kSameVoice)
        return;
    for (IVoiceList* list : voiceLists())
        readRows(*list, kAll);
    updateUI();
}

void VoiceLibrary::OnLibraryChanged(int bank, int voice)
{
    if (m_changeLock.test_and_set())
        return;
    if (IVantoVoiceData* data = voiceData()) {
        data->setVoiceLibraryDirty(true);
        updateLibrary(bank, voice);
        updateUI();
    }
    m_changeLock.clear();
}

void VoiceLibrary::customEvent(QEvent* event)
{
    switch (int(event->type())) {
    case UpdateUIMessage:
        --m_pendingUIUpdates;
        return updateUI(true);
    case UpdateLibraryMessage: {
        --m_pendingLibraryUpdates;
        const auto& message = static_cast<const LibraryMessage&>(*event);
        return updateLibrary(message.bank, message.voice);
    }
    default:
        return QWidget::customEvent(event);
    }
}

void VoiceLibrary::updateLibrary(int bank, int voice)
{
    if (!NS_Utilities::mainThreadRunning()) {
        if (claimMessage(m_pendingLibraryUpdates))
            QCoreApplication::postEvent(this, new LibraryMessage(UpdateLibraryMessage, bank, voice));
    } else if (bank == kAll) {
        restartTabs();
    } else {
        for (IVoiceList* list : voiceLists()) {
            if (list->bank() == bank)
                readRows(*list, voice);
        }
    }
}

void VoiceLibrary::readRows(IVoiceList& list, int voice)
{
    IVantoVoiceData* data = voiceData();
    if (!data)
        return;
    for (auto item = list.firstVoiceItem(); item; item = list.nextVoiceItem()) {
        if (voice != kAll && voice != item->voice)
            continue;
        QString category;
        item->setColumnText(YVoiceItem::NameColumn,
                            data->voiceNameCategory(item->bank, item->voice, category));
        item->setColumnText(YVoiceItem::CategoryColumn, category);
    }
}

void VoiceLibrary::updateUI(bool now)
{
    if (now && NS_Utilities::mainThreadRunning())
        refreshState();
    else if (claimMessage(m_pendingUIUpdates))
        QCoreApplication::postEvent(this, new LibraryMessage(UpdateUIMessage));
}

void VoiceLibrary::refreshState()
{
    if (const QToolBar* bar = toolbar()) {
        if (auto* label = bar->findChild<QWidget*>(ToolbarName::kDocumentNameLabel))
            label->setVisible(!CWorkspace::isWindowHidden(this));
    }
    setToolButtonEnabled(ToolbarName::kEditButton, hasSelection());
    if (IVantoVoiceData* data = voiceData()) {
        setWindowTitle(tr("Voice Library") + (data->isVoiceLibraryDirty() ? "*" : ""));
        // Has the toolbar show the name anew, with or without its star.
        data->setCurrentFileName(QString(data->getCurrentFileName()));
        emit stateRefreshed();
    }
}

// Tabs

void VoiceLibrary::setToolButtonEnabled(const QString& name, bool enabled)
{
    if (const QToolBar* bar = toolbar()) {
        if (auto* button = bar->findChild<QToolButton*>(name))
            button->setEnabled(enabled);
    }
}

void VoiceLibrary::OnViewModeDetails()
{
    setViewMode(ViewMode::Details);
}

void VoiceLibrary::OnViewModeList()
{
    setViewMode(ViewMode::List);
}

void VoiceLibrary::setViewMode(ViewMode mode)
{
    if (std::exchange(m_viewMode, mode) != mode)
        rebuildTabs();
}

void VoiceLibrary::rebuildTabs()
{
    const QSignalBlocker blocker(m_tabs);
    const int page = m_tabs->currentIndex();
    const bool hadFocus = isAncestorOf(QApplication::focusWidget());
    // Else the focus would pass from the vanishing view to another window, and activate that.
    if (hadFocus)
        m_tabs->setFocus();
    clearTabs();

    IVantoVoiceData* data = voiceData();
    // Each tab that is added has the tab bar measure every tab that it holds. A hidden bar gets the names
    // once all tabs are there, and measures them once; a shown one would lay them all out for each name.
    const bool namesLater = !m_tabs->isVisible();
    QStringList names;
    for (short bank = 0; data && !data->bankName(bank).isEmpty(); ++bank) {
        if (QString name = data->bankName(bank); !name.startsWith(kEditBufferBankPrefix)) {
            // Most banks are never looked at, so a tab holds a stand-in until it is shown or read.
            auto* standIn = new QWidget;
            standIn->setAccessibleName(name);
            m_banks.append(bank);
            names.append(name.replace('&', "&&"));
            m_tabs->addTab(standIn, namesLater ? QString() : names.last());
        }
    }
    for (int page = 0; namesLater && page < names.size(); ++page)
        m_tabs->setTabText(page, names.at(page));
    m_tabs->setCurrentIndex(page);
    voiceList(m_tabs->currentIndex());
    if (hadFocus)
        focusView();
    updateUI();
}

/// Leaves the tabs as rebuildTabs() would, but keeps the views: every library has the same banks.
void VoiceLibrary::restartTabs()
{
    if (m_tabs->count() == 0)
        return rebuildTabs();
    // The focus may be in a name that is being typed, which the reset drops.
    const bool hadFocus = isAncestorOf(QApplication::focusWidget());
    // The views stay, and so does the voice of a context menu that is open meanwhile, as when a receive
    // ends under it: its command still goes to the place that it was opened on.
    for (IVoiceList* list : voiceLists()) {
        QAbstractItemView& view = list->view();
        const QSignalBlocker blocker(view);
        view.reset();
        view.scrollToTop();
        view.horizontalScrollBar()->setValue(0);
        m_addOn.forgetVoiceList(list);
        readRows(*list, kAll);
    }
    if (hadFocus)
        focusView();
    updateUI();
}

void VoiceLibrary::clearTabs()
{
    m_contextItem.reset();
    for (int page = m_tabs->count() - 1; page >= 0; --page) {
        QWidget* view = m_tabs->widget(page);
        if (const IVoiceList* list = dynamic_cast<IVoiceList*>(view))
            m_addOn.forgetVoiceList(list);
        view->disconnect(this);
        m_tabs->removeTab(page);
        // One of its own events may be what has led here.
        view->deleteLater();
    }
    m_banks.clear();
}

template <class View>
IVoiceList* VoiceLibrary::makeView(short bank)
{
    auto* view = new View(this, bank, m_tabs);
    view->setFrameShape(QFrame::NoFrame);
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view, &View::itemSelectionChanged, this, &VoiceLibrary::offerSelection);
    if constexpr (std::is_same_v<View, YIconView>)
        connect(view, &View::signalPossibleSelectionChange, this, &VoiceLibrary::voiceSelectedIcon);
    else
        connect(view, &View::signalPossibleSelectionChange, this, &VoiceLibrary::voiceSelected);
    connect(view, &View::clicked, this,
            [this, view](const QModelIndex& index) { itemSelected(view->voiceItem(index.row()), true); });
    connect(view, &View::doubleClicked, this,
            [this, view](const QModelIndex& index) { openVoiceEditor(*view->voiceItem(index.row())); });
    // Queued, so that the menu's commands run outside the view that they may delete.
    connect(view, &View::customContextMenuRequested, this, &VoiceLibrary::launchContextMenu,
            Qt::QueuedConnection);
    return view;
}

QWidget* VoiceLibrary::buildBankTabs(IVantoVoiceData& data, short bank)
{
    IVoiceList* list =
        m_viewMode == ViewMode::Details ? makeView<YListView>(bank) : makeView<YIconView>(bank);
    const bool editable = data.isBankEditable(bank);
    // A voice's list entry has its category texts even without a name; past the bank's end it is empty.
    for (short voice = 0; !data.voiceName(bank, voice).isEmpty(); ++voice) {
        QString category;
        const QString name = data.voiceNameCategory(bank, voice, category);
        list->appendVoice(name, category, editable);
    }
    list->view().setAccessibleName(data.bankName(bank));
    return &list->view();
}

IVoiceList* VoiceLibrary::voiceList(int page)
{
    QWidget* standIn = m_tabs->widget(page);
    IVantoVoiceData* data = voiceData();
    if (auto* list = dynamic_cast<IVoiceList*>(standIn); list || !standIn || !data)
        return list;
    QWidget* view = buildBankTabs(*data, m_banks.at(page));
    // The view replaces the stand-in in the tab widget's own stack, past the tab bar, which would
    // otherwise change its current tab and its scrolling on the way.
    auto* stack = qobject_cast<QStackedWidget*>(standIn->parentWidget());
    const QSignalBlocker blocker(stack);
    view->setGeometry(standIn->geometry());
    stack->insertWidget(page, view);
    if (stack->currentWidget() == standIn)
        stack->setCurrentWidget(view);
    stack->removeWidget(standIn);
    standIn->deleteLater();
    return dynamic_cast<IVoiceList*>(view);
}

QAbstractItemView* VoiceLibrary::bankView(int page)
{
    IVoiceList* list = voiceList(page);
    return list ? &list->view() : nullptr;
}

QList<IVoiceList*> VoiceLibrary::voiceLists() const
{
    QList<IVoiceList*> lists;
    for (int page = 0; page < m_tabs->count(); ++page) {
        if (auto* list = dynamic_cast<IVoiceList*>(m_tabs->widget(page)))
            lists.append(list);
    }
    return lists;
}

IVoiceList* VoiceLibrary::currentList() const
{
    return dynamic_cast<IVoiceList*>(m_tabs->currentWidget());
}

void VoiceLibrary::focusView()
{
    if (QWidget* view = m_tabs->currentWidget())
        view->setFocus();
}

// Selection

std::optional<YVoiceItem> VoiceLibrary::selectedItem() const
{
    if (m_contextItem)
        return m_contextItem;
    // A closed library keeps its selection, so this still answers while the window is hidden.
    IVoiceList* list = currentList();
    const std::optional<VoiceRange> range = list ? list->selectedRange() : std::nullopt;
    return range ? list->voiceItem(range->first) : std::nullopt;
}

void VoiceLibrary::offerSelection()
{
    m_addOn.setCurrentVoiceList(hasSelection() ? currentList() : nullptr);
    updateUI();
}

void VoiceLibrary::itemSelected(const std::optional<YVoiceItem>& item, bool monitor)
{
    if (item && monitor)
        emit MonitorVoice(item->bank, item->voice);
    m_addOn.setCurrentVoiceList(item ? item->voiceList : nullptr);
    updateUI();
}

void VoiceLibrary::voiceSelected()
{
    IVoiceList* list = currentList();
    const QList<short> voices = list->selectedVoices();
    itemSelected(voices.isEmpty() ? std::nullopt : list->voiceItem(voices.last()), voices.size() == 1);
}

void VoiceLibrary::voiceSelectedIcon()
{
    IVoiceList* list = currentList();
    if (const QList<short> voices = list->selectedVoices(); !voices.isEmpty())
        itemSelected(list->voiceItem(voices.last()), voices.size() == 1);
}

void VoiceLibrary::OnTabPageChanged()
{
    voiceList(m_tabs->currentIndex());
    for (IVoiceList* list : voiceLists())
        list->clearVoiceSelection();
    offerSelection();
}

void VoiceLibrary::OnFocusChanged(QWidget*, QWidget* focused)
{
    if (isAncestorOf(focused))
        offerSelection();
}

void VoiceLibrary::closeEvent(QCloseEvent* event)
{
    windowClosing(event);
}

void VoiceLibrary::windowClosing(QCloseEvent* event)
{
    setToolButtonEnabled(ToolbarName::kEditButton, false);
    m_addOn.forgetVoiceList(currentList());
    QWidget::closeEvent(event);
}

// Commands

bool VoiceLibrary::canPaste() const
{
    const std::optional<YVoiceItem> item = selectedItem();
    return item && voiceData()->canPasteFromClipboard(item->bank, item->voice);
}

bool VoiceLibrary::canInitVoice() const
{
    const std::optional<YVoiceItem> item = selectedItem();
    return item && voiceData()->isBankEditable(item->bank);
}

/// Copies the voices selected in the view, also when the context menu was opened on another one.
void VoiceLibrary::OnCopy()
{
    offerSelection();
    m_addOn.copySelection();
}

void VoiceLibrary::OnPaste()
{
    if (!canPaste())
        return;
    const YVoiceItem item = *selectedItem();
    if (voiceData()->pasteFromClipboard(item.bank, item.voice))
        OnLibraryChanged(item.bank, kAll);
    else
        updateLibrary(item.bank, kAll);
}

/// Resets the voices selected in the view, also when the context menu was opened on another one; nothing
/// without a selection. The unselected voices between them are kept: they were not chosen.
void VoiceLibrary::OnInitVoice()
{
    if (!canInitVoice())
        return;
    const YVoiceItem item = *selectedItem();
    for (const short voice : item.voiceList->selectedVoices()) {
        if (voiceData()->initVoice(item.bank, voice))
            OnLibraryChanged(item.bank, voice);
    }
}

void VoiceLibrary::OnEdit()
{
    const std::optional<YVoiceItem> item = selectedItem();
    if (!item)
        return;
    const QPointer<VoiceLibrary> alive(this);
    emit OpenVoiceEditor(item->bank, item->voice);
    if (alive)
        updateUI();
}

void VoiceLibrary::openVoiceEditor(const YVoiceItem& item)
{
    m_opening.start([this, item] { emitOpenVoiceEditor(item.bank, item.voice); }, kOpenDelayMs);
}

void VoiceLibrary::emitOpenVoiceEditor(int bank, int voice)
{
    emit OpenVoiceEditor(bank, voice);
}

void VoiceLibrary::renameVoice(short bank, short voice, QString name)
{
    IVantoVoiceData* data = voiceData();
    if (!data)
        return;
    // As the module would keep it, so that a pasted tab or line break counts as the blank it becomes.
    name = QString::fromLatin1(NS_Utilities::voiceNameBytes(name));
    if (name.count(' ') == name.size())
        name = tr("Untitled");
    if (!isAsciiOnly(name)) {
        runOnce(new QMessageBox(QMessageBox::Warning, messageTitle(),
                                translated("Use the ASCII characters only"), QMessageBox::Ok, this));
        return;
    }

    QString category;
    const QString before = data->voiceNameCategory(bank, voice, category);
    data->setVoiceName(bank, voice, name);
    if (data->voiceNameCategory(bank, voice, category) != before)
        OnLibraryChanged(bank, voice);
}

void VoiceLibrary::launchContextMenu(const QPoint& position)
{
    showContextMenu(position);
}

void VoiceLibrary::showContextMenu(const QPoint& position)
{
    // A request that came in before the open menu appeared reaches it while it is open, and would open a
    // second menu on top of it, with the first one's voice taken from under it.
    if (m_contextMenu && m_contextMenu->isVisible())
        return;
    IVoiceList* list = currentList();
    m_contextItem = list->voiceItemAt(position);
    const bool onVoice = m_contextItem.has_value();

    const QPointer menu = new QMenu(this);
    m_contextMenu = menu;
    const std::tuple<const char*, ViewMode, void (VoiceLibrary::*)()> modes[] = {
        {"Details", ViewMode::Details, &VoiceLibrary::OnViewModeDetails},
        {"List", ViewMode::List, &VoiceLibrary::OnViewModeList}};
    for (const auto& [text, mode, slot] : modes) {
        QAction* item = menu->addAction(translated(text), this, slot);
        item->setCheckable(true);
        item->setChecked(mode == m_viewMode);
    }
    menu->addSeparator();
    menu->addAction(translated("&Copy"), this, &VoiceLibrary::OnCopy)->setEnabled(onVoice);
    menu->addAction(translated("&Paste"), this, &VoiceLibrary::OnPaste)->setEnabled(onVoice && canPaste());
    menu->addAction(translated("&Initialize"), this, &VoiceLibrary::OnInitVoice)
        ->setEnabled(onVoice && canInitVoice());
    menu->addSeparator();
    QAction* edit = menu->addAction(translated("Edit..."), this, &VoiceLibrary::OnEdit);
    edit->setEnabled(onVoice);

    const QAction* chosen = menu->exec(list->view().viewport()->mapToGlobal(position));
    if (!menu)
        return;
    menu->deleteLater();
    m_contextItem.reset();
    if (chosen != edit)
        focusView();
    offerSelection();
}
