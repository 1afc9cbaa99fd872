#pragma once

#include "addons/voice_library/views/drag_scroller.h"
#include "addons/voice_library/views/voice_list.h"

#include <QBasicTimer>
#include <QDropEvent>
#include <QListWidget>
#include <QPersistentModelIndex>
#include <QTreeWidget>

class QVoiceDrag;
class VoiceDrop;

/// Makes a Qt item widget a view of voices: selection without the Control key, renaming in place, and drag
/// and drop. It never changes its own rows; they are read back from the core. GUI thread.
template <class ItemWidget>
class VoiceView : public ItemWidget, public IVoiceList {
public:
    using ItemWidget::edit;
    /// Rows that are read anew start from the top, and a drag over the view then no longer rests on the
    /// voices that it was aimed at: it drops nothing until the pointer has moved again.
    void reset() override;

protected:
    VoiceView(VoiceLibrary* library, short bank, Qt::Orientation scrolling, QWidget* parent,
              DragScroller::StartBand startBand = DragScroller::StartBand::Inside);

    /// Scrolls while a drag that the view would take rests over `header`, which takes no drop itself.
    bool followDragOver(QWidget& header, QEvent& event);

    /// Emits the view's signalPossibleSelectionChange().
    virtual void gestureEnded() = 0;
    /// What a drop with the user's choice of action does here.
    virtual Qt::DropAction dropAction(const QDropEvent& event) const { return event.proposedAction(); }

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool edit(const QModelIndex& index, QAbstractItemView::EditTrigger trigger, QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

    void startDrag(Qt::DropActions) override;
    /// What a drag of those voices carries.
    QVoiceDrag* dragObject(VoiceRange voices);
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent*) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    /// Where the drag over the view would land.
    struct DropMark {
        QPoint position;
        int overwrittenVoices = 0;
    };

    std::optional<VoiceDrop> dropOf(const QDropEvent& event);
    void setDropMark(const std::optional<DropMark>& mark);
    void endDrag();
    QRect voiceRect(int voice) const;

    DragScroller m_scroller;
    std::optional<DropMark> m_dropMark;
    /// Between a drag's entry and its leaving or drop.
    bool m_dragOver = false;
    /// The rows were read anew since the drag over the view last moved.
    bool m_dropWaitsForMove = false;
    bool m_pressIgnored = false;
    /// A click on a selected name renames it once no double click has followed, if its row is still there.
    QBasicTimer m_renameTimer;
    QPersistentModelIndex m_clickedName;
    /// The release that ends a double click also reports a click.
    QAbstractItemView::EditTrigger m_lastTrigger = QAbstractItemView::NoEditTriggers;
};

/// Voices as the rows of a table, several of which can be selected.
class YListView : public VoiceView<QTreeWidget> {
    Q_OBJECT

public:
    /// A bank of the library: name, number and category.
    YListView(VoiceLibrary* library, short bank, QWidget* parent);
    /// A bank of an import file: number and name.
    explicit YListView(QWidget* parent);

    bool eventFilter(QObject* watched, QEvent* event) override;

    void appendVoice(const QString& name, const QString& category, bool renamable) override;
    void setColumnText(short voice, int column, const QString& text) override;

signals:
    /// After every release of a mouse button or a key.
    void signalPossibleSelectionChange();

private:
    void gestureEnded() override { emit signalPossibleSelectionChange(); }
};

/// Voices as names alone, in as many columns as it takes. One can be selected.
class YIconView : public VoiceView<QListWidget> {
    Q_OBJECT

public:
    YIconView(VoiceLibrary* library, short bank, QWidget* parent);

    void appendVoice(const QString& name, const QString& category, bool renamable) override;
    void setColumnText(short voice, int column, const QString& text) override;

signals:
    /// After every release of a mouse button or a key.
    void signalPossibleSelectionChange();

private:
    void gestureEnded() override { emit signalPossibleSelectionChange(); }
    Qt::DropAction dropAction(const QDropEvent&) const override { return Qt::MoveAction; }
};
