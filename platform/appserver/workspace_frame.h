#pragma once

#include <QMdiSubWindow>

/// The frame of one workspace window. It follows its window where QMdiSubWindow does not: it hides with
/// it, keeps to its size limits, and deletes itself when the window is deleted or taken out.
class WorkspaceFrame : public QMdiSubWindow {
public:
    /// A frame for `window`, which enters it with takeWindow().
    explicit WorkspaceFrame(QWidget* window);

    /// Puts the window in the frame. Once the frame is in its area, the window's widgets follow the area's
    /// look in one pass, and the frame lays out its title bar for one place only.
    void takeWindow();

    /// Resizes the frame so that its window gets `size`.
    void fitTo(const QSize& size);
    /// Where the frame stands or, while it is minimised, where it stood before.
    QPoint openPosition() const { return isMinimized() ? m_positionBeforeMinimising : pos(); }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void childEvent(QChildEvent* event) override;

private:
    void followSizeLimit();

    QWidget* m_window;
    QPoint m_positionBeforeMinimising;
    /// A modal dialog came while the frame was hidden, and its window heard nothing of it.
    bool m_blockingMissed = false;
};
