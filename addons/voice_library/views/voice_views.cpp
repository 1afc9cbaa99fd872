#include "addons/voice_library/views/voice_views.h"

#include "addons/common/forms/form_helpers.h"
#include "addons/voice_library/views/voice_drag.h"
#include "addons/voice_library/voice_library.h"
#include "platform/widgets/theme.h"

#include <QApplication>
#include <QDropEvent>
#include <QHeaderView>
#include <QInputMethod>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

enum LibraryColumn { kNameColumn, kNumberColumn, kCategoryColumn };
enum ImportColumn { kImportNumberColumn, kImportNameColumn };

constexpr int kColumnWidth = 150;
constexpr int kImportNumberWidth = 48;
constexpr int kGridWidth = 100;
constexpr int kRowHeight = 18;
constexpr int kNumberDigits = 3;
constexpr int kMaxNameLength = 10;
constexpr int kInsertionLineWidth = 2;

bool holdsControl(const QMouseEvent& event)
{
    return event.modifiers().testFlag(Qt::ControlModifier);
}

Qt::ItemFlags voiceFlags(bool renamable)
{
    return (Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled)
        .setFlag(Qt::ItemIsEditable, renamable);
}

/// Sizes the rows, and hands an edited name to the library instead of the view.
class VoiceDelegate : public QStyledItemDelegate {
public:
    VoiceDelegate(IVoiceList& list, QObject* parent) : QStyledItemDelegate(parent), m_list(list) {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        return {kGridWidth, kRowHeight};
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* editor = new QLineEdit(parent);
        editor->setMaxLength(kMaxNameLength);
        editor->setAccessibleName(YListView::tr("Voice Name"));
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        // Stored names are filled up with blanks, which would leave no room to type.
        static_cast<QLineEdit*>(editor)->setText(withoutPadding(index.data().toString()));
    }

    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        // Queued, since a refusal shows a message, which must not run inside the editor's own event.
        const auto rename = [&list = m_list, voice = index.row(),
                             name = static_cast<QLineEdit*>(editor)->text()] {
            list.OnItemRenamed(voice, name);
        };
        QMetaObject::invokeMethod(&m_list.view(), rename, Qt::QueuedConnection);
    }

private:
    IVoiceList& m_list;
};

} // namespace

template <class ItemWidget>
VoiceView<ItemWidget>::VoiceView(VoiceLibrary* library, short bank, Qt::Orientation scrolling,
                                 QWidget* parent, DragScroller::StartBand startBand)
    : ItemWidget(parent), IVoiceList(*this, library, bank), m_scroller(*this, scrolling, startBand)
{
    this->setItemDelegate(new VoiceDelegate(*this, this));
    this->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    this->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    this->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    this->setDragDropMode(library ? QAbstractItemView::DragDrop : QAbstractItemView::DragOnly);
}

template <class ItemWidget>
void VoiceView<ItemWidget>::mousePressEvent(QMouseEvent* event)
{
    m_pressIgnored = holdsControl(*event);
    if (!m_pressIgnored)
        ItemWidget::mousePressEvent(event);
}

template <class ItemWidget>
void VoiceView<ItemWidget>::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressIgnored || event->buttons() == Qt::NoButton)
        ItemWidget::mouseMoveEvent(event);
}

template <class ItemWidget>
void VoiceView<ItemWidget>::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_pressIgnored && !holdsControl(*event))
        ItemWidget::mouseReleaseEvent(event);
    gestureEnded();
}

template <class ItemWidget>
void VoiceView<ItemWidget>::mouseDoubleClickEvent(QMouseEvent* event)
{
    m_pressIgnored = holdsControl(*event);
    if (!m_pressIgnored)
        ItemWidget::mouseDoubleClickEvent(event);
}

template <class ItemWidget>
void VoiceView<ItemWidget>::keyReleaseEvent(QKeyEvent* event)
{
    ItemWidget::keyReleaseEvent(event);
    // The keys of a name that is being typed arrive here as well.
    if (this->state() != QAbstractItemView::EditingState)
        gestureEnded();
}

template <class ItemWidget>
bool VoiceView<ItemWidget>::edit(const QModelIndex& index, QAbstractItemView::EditTrigger trigger,
                                 QEvent* event)
{
    // Only the name can be edited: by a click on it, or by the key from anywhere in its row.
    const QAbstractItemView::EditTrigger lastTrigger = std::exchange(m_lastTrigger, trigger);
    if (trigger == QAbstractItemView::SelectedClicked) {
        if (lastTrigger == QAbstractItemView::DoubleClicked || index.column() != kNameColumn ||
            !index.flags().testFlag(Qt::ItemIsEditable))
            return false;
        // The rows may be read anew before the time is up, and the view's own wait would then edit
        // whatever is current by that time, or nothing at all.
        m_clickedName = index;
        m_renameTimer.start(QApplication::doubleClickInterval(), this);
        return true;
    }
    m_renameTimer.stop();
    return ItemWidget::edit(index.siblingAtColumn(kNameColumn), trigger, event);
}

template <class ItemWidget>
void VoiceView<ItemWidget>::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_renameTimer.timerId()) {
        ItemWidget::timerEvent(event);
        return;
    }
    m_renameTimer.stop();
    const QModelIndex name = std::exchange(m_clickedName, {});
    if (name.isValid() && this->currentIndex().siblingAtColumn(kNameColumn) == name)
        ItemWidget::edit(name, QAbstractItemView::AllEditTriggers, nullptr);
}

template <class ItemWidget>
void VoiceView<ItemWidget>::startDrag(Qt::DropActions)
{
    // The base class would remove the rows after a move.
    if (const std::optional<VoiceRange> voices = selectedRange()) {
        m_dragFirst = voices->first;
        m_dragLast = voices->last;
        dragObject(*voices)->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
    }
}

template <class ItemWidget>
QVoiceDrag* VoiceView<ItemWidget>::dragObject(VoiceRange voices)
{
    return new QVoiceDrag(this, {importFile(), bank(), voices, memAPI()});
}

template <class ItemWidget>
void VoiceView<ItemWidget>::reset()
{
    ItemWidget::reset();
    if (m_dragOver) {
        endDrag();
        m_dragOver = m_dropWaitsForMove = true;
    }
}

template <class ItemWidget>
void VoiceView<ItemWidget>::dragEnterEvent(QDragEnterEvent* event)
{
    endDrag();
    event->setAccepted(dropOf(*event).has_value());
    m_dragOver = event->isAccepted();
}

template <class ItemWidget>
void VoiceView<ItemWidget>::dragMoveEvent(QDragMoveEvent* event)
{
    m_dropWaitsForMove = false;
    const std::optional<VoiceDrop> drop = dropOf(*event);
    event->setAccepted(drop.has_value());
    if (!drop)
        return;
    // Left alone, the pointer would keep the action that the drag came in with.
    event->setDropAction(drop->moves() ? Qt::MoveAction : Qt::CopyAction);
    const QPoint position = event->position().toPoint();
    m_scroller.updateAutoScroll(position);
    setDropMark(DropMark{position, drop->moves() ? 0 : drop->voiceCount()});
}

template <class ItemWidget>
void VoiceView<ItemWidget>::dragLeaveEvent(QDragLeaveEvent*)
{
    endDrag();
}

template <class ItemWidget>
void VoiceView<ItemWidget>::dropEvent(QDropEvent* event)
{
    const bool aimedElsewhere = m_dropWaitsForMove;
    endDrag();
    const std::optional<VoiceDrop> drop = dropOf(*event);
    const std::optional<YVoiceItem> target = voiceItemAt(event->position().toPoint());
    event->setAccepted(!aimedElsewhere && drop && target && drop->dropOn(target->voice));
    if (event->isAccepted())
        library()->OnLibraryChanged(bank(), VoiceLibrary::kAll);
}

template <class ItemWidget>
bool VoiceView<ItemWidget>::followDragOver(QWidget& header, QEvent& event)
{
    switch (event.type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto& drag = static_cast<QDragMoveEvent&>(event);
        const bool taken = dropOf(drag).has_value();
        if (event.type() == QEvent::DragEnter)
            drag.setAccepted(taken);
        else if (taken)
            m_scroller.updateAutoScroll(
                this->viewport()->mapFrom(this, header.mapTo(this, drag.position().toPoint())));
        // Nothing is dropped on the header: the later moves come all the same.
        if (event.type() == QEvent::DragMove)
            drag.ignore();
        return true;
    }
    case QEvent::DragLeave:
    case QEvent::Drop:
        endDrag();
        event.ignore();
        return true;
    default:
        return false;
    }
}

template <class ItemWidget>
void VoiceView<ItemWidget>::paintEvent(QPaintEvent* event)
{
    ItemWidget::paintEvent(event);
    const std::optional<YVoiceItem> target = m_dropMark ? voiceItemAt(m_dropMark->position) : std::nullopt;
    if (!target)
        return;

    // A line where voices would be put in, and a tint on those that would be overwritten.
    QPainter painter(this->viewport());
    QRect line = voiceRect(target->voice);
    line.setHeight(kInsertionLineWidth);
    if (m_dropMark->overwrittenVoices == 0)
        painter.fillRect(line, theme::kAccent);
    for (int i = 0; i < m_dropMark->overwrittenVoices; ++i)
        painter.fillRect(voiceRect(target->voice + i), theme::withAlpha(theme::kSecondAccent, 80));
}

// An item view repaints all its rows when it loses the focus, and lays out each row's texts anew, which costs
// more than many a window that takes the focus from it. Only the current row shows the focus, though; the
// others change only where the palette gives an inactive view colours of its own.
template <class ItemWidget>
void VoiceView<ItemWidget>::focusOutEvent(QFocusEvent* event)
{
    if (!this->palette().isEqual(QPalette::Active, QPalette::Inactive))
        return ItemWidget::focusOutEvent(event);
    if (const QModelIndex current = this->currentIndex(); current.isValid())
        this->viewport()->update(voiceRect(current.row()));
    // What the base class does besides repainting.
    if (qApp->autoSipEnabled() && this->testAttribute(Qt::WA_InputMethodEnabled))
        QGuiApplication::inputMethod()->hide();
}

template <class ItemWidget>
std::optional<VoiceDrop> VoiceView<ItemWidget>::dropOf(const QDropEvent& event)
{
    return VoiceDrop::over(*this, *event.mimeData(), dropAction(event));
}

template <class ItemWidget>
void VoiceView<ItemWidget>::setDropMark(const std::optional<DropMark>& mark)
{
    m_dropMark = mark;
    this->viewport()->update();
}

template <class ItemWidget>
void VoiceView<ItemWidget>::endDrag()
{
    m_dragOver = m_dropWaitsForMove = false;
    m_scroller.stop();
    setDropMark(std::nullopt);
}

template <class ItemWidget>
QRect VoiceView<ItemWidget>::voiceRect(int voice) const
{
    const QModelIndex first = this->model()->index(voice, 0);
    return this->visualRect(first) |
           this->visualRect(first.siblingAtColumn(this->model()->columnCount() - 1));
}

template class VoiceView<QTreeWidget>;
template class VoiceView<QListWidget>;

YListView::YListView(VoiceLibrary* library, short bank, QWidget* parent)
    : VoiceView(library, bank, Qt::Vertical, parent, DragScroller::StartBand::OverHeader)
{
    setSelectionMode(ExtendedSelection);
    setAllColumnsShowFocus(true);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAlternatingRowColors(true);
    header()->setSectionsMovable(false);
    if (library) {
        header()->setAcceptDrops(true);
        header()->installEventFilter(this);
        setHeaderLabels({tr("Voice Name"), tr("No."), tr("Category")});
        for (const int column : {kNameColumn, kNumberColumn, kCategoryColumn})
            setColumnWidth(column, kColumnWidth);
    } else {
        setHeaderLabels({tr("No."), tr("Voice Name")});
        setColumnWidth(kImportNumberColumn, kImportNumberWidth);
    }
}

YListView::YListView(QWidget* parent) : YListView(nullptr, 0, parent) {}

bool YListView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == header() && followDragOver(*header(), *event))
        return true;
    return VoiceView::eventFilter(watched, event);
}

void YListView::appendVoice(const QString& name, const QString& category, bool renamable)
{
    const QString number = QString("%1").arg(voiceCount() + 1, kNumberDigits);
    auto* row =
        new QTreeWidgetItem(library() ? QStringList{name, number, category} : QStringList{number, name});
    row->setFlags(voiceFlags(renamable));
    addTopLevelItem(row);
}

void YListView::setColumnText(short voice, int column, const QString& text)
{
    if (library() && column < columnCount())
        topLevelItem(voice)->setText(column, text);
}

YIconView::YIconView(VoiceLibrary* library, short bank, QWidget* parent)
    : VoiceView(library, bank, Qt::Horizontal, parent)
{
    setFlow(TopToBottom);
    setWrapping(true);
    setResizeMode(Adjust);
    setGridSize({kGridWidth, kRowHeight});
}

void YIconView::appendVoice(const QString& name, const QString&, bool renamable)
{
    auto* row = new QListWidgetItem(name, this);
    row->setFlags(voiceFlags(renamable));
}

void YIconView::setColumnText(short voice, int column, const QString& text)
{
    if (column == YVoiceItem::NameColumn)
        item(voice)->setText(text);
}
