#pragma once

#include "platform/export.h"

#include <QMdiArea>
#include <QPointer>

/// The area that holds the editor windows. GUI thread.
///
/// Each window sits in a frame, and the two are shown, hidden, closed and deleted together, so callers
/// deal in windows only. A window with Qt::WA_DeleteOnClose is deleted when it closes; any other is
/// hidden and comes back where it was. Escape closes a window that is a QDialog, through its closeEvent.
class VANTO_EXPORT CWorkspace : public QMdiArea {
    Q_OBJECT

public:
    explicit CWorkspace(QWidget* parent = nullptr);
    ~CWorkspace() override;

    /// Takes `window` over, at its present size, without showing it. A window of fixed size cannot be
    /// maximised. The hint Qt::WindowStaysOnTopHint and the type Qt::Tool pass to its frame.
    void addWindow(QWidget* window);

    /// Every window, the hidden ones too. In stacking order the topmost comes last.
    QWidgetList windowList(WindowOrder order = CreationOrder) const;

    /// Null when no window is open. Stays the same while another top-level window has the focus.
    QWidget* activeWindow() const;
    /// Shows `window`, restores it when it is minimised, raises it and gives it the focus. A window whose
    /// title bar is out of view, as one placed on a larger screen, comes inside the view first, and one
    /// larger than the view shrinks to it as far as it can.
    void activateWindow(QWidget* window);
    using QMdiArea::activateWindow;

    void closeAllWindows();
    void cascade() { cascadeSubWindows(); }
    void tile() { tileSubWindows(); }

    /// The frame around `window`; null when it is in no workspace.
    static QMdiSubWindow* frameOf(const QWidget* window);
    /// Whether `window` is closed or hidden. Unlike QWidget::isHidden, false while it is minimised.
    static bool isWindowHidden(const QWidget* window);

    /// The position of the window's frame, (0, 0) without one, and the size of the window itself.
    static QRect windowGeometry(const QWidget* window);
    static void setWindowGeometry(QWidget* window, const QRect& geometry);

signals:
    /// Another window has become the active one; null when none is left.
    void windowActivated(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// How much of a title bar must show for the window to be taken hold of.
    static constexpr int kGrip = 48;

    void keepWithinReach(QMdiSubWindow& frame);
    void passActivationOn();
    void reportActiveWindow();

    QPointer<QWidget> m_reportedWindow;
    bool m_reportedNone = true;
};
