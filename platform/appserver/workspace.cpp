#include "platform/appserver/workspace.h"

#include "platform/appserver/workspace_frame.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QStyle>

#include <algorithm>

namespace {

QList<QPointer<QWidget>> guarded(const QWidgetList& windows)
{
    return {windows.begin(), windows.end()};
}

} // namespace

CWorkspace::CWorkspace(QWidget* parent) : QMdiArea(parent)
{
    // Otherwise a window of fixed size would be maximised when it follows a maximised one.
    setOption(DontMaximizeSubWindowOnActivation);
    connect(this, &QMdiArea::subWindowActivated, this, &CWorkspace::reportActiveWindow);
}

CWorkspace::~CWorkspace()
{
    disconnect(this, &QMdiArea::subWindowActivated, this, &CWorkspace::reportActiveWindow);
    // The windows go while the workspace is whole, since their destructors may still ask it things.
    for (const QPointer<QWidget>& window : guarded(windowList()))
        delete window.data();
}

void CWorkspace::addWindow(QWidget* window)
{
    const bool sized = window->testAttribute(Qt::WA_Resized) ||
                       window->minimumSize() == window->maximumSize() || !window->sizeHint().isValid();
    const QSize size = sized ? window->size() : window->sizeHint();

    auto* frame = new WorkspaceFrame(window);
    // A place is chosen on entry, but the frame knows its borders only afterwards.
    frame->resize(size);
    addSubWindow(frame, frame->windowFlags());
    frame->takeWindow();
    // As the new frame is activated, the area raises the frame that loses the activation, which repaints all
    // of it. Beneath that frame until then, the new one leaves it on top, so that raising it changes nothing;
    // the new frame goes on top as it is activated.
    if (QMdiSubWindow* current = currentSubWindow(); current && current != frame)
        frame->stackUnder(current);
    frame->fitTo(size);
    if (isVisible()) {
        // With its borders it may reach over the edge. An unseen workspace places its frames later.
        const QSize room = (maximumViewportSize() - frame->size()).expandedTo({0, 0});
        frame->move(std::min(frame->x(), room.width()), std::min(frame->y(), room.height()));
    }
    frame->hide();
}

QWidgetList CWorkspace::windowList(WindowOrder order) const
{
    QWidgetList windows;
    for (const QMdiSubWindow* frame : subWindowList(order)) {
        if (frameOf(frame->widget()) == frame)
            windows.append(frame->widget());
    }
    return windows;
}

QWidget* CWorkspace::activeWindow() const
{
    const QMdiSubWindow* frame = currentSubWindow();
    if (frame && !frame->isHidden())
        return frame->widget();

    const QWidgetList windows = windowList(StackingOrder);
    const auto topmost = std::find_if_not(windows.rbegin(), windows.rend(), isWindowHidden);
    return topmost == windows.rend() ? nullptr : *topmost;
}

void CWorkspace::activateWindow(QWidget* window)
{
    QMdiSubWindow* frame = frameOf(window);
    if (!frame)
        return;
    const QPointer<QWidget> alive(window);
    if (frame->isMinimized())
        frame->showNormal();
    window->show();
    // Whoever hears of the activation may run an event loop.
    if (!alive)
        return;
    frame->show();
    keepWithinReach(*frame);
    setActiveSubWindow(frame);
    if (alive && !window->isAncestorOf(QApplication::focusWidget()))
        window->setFocus();
}

void CWorkspace::keepWithinReach(QMdiSubWindow& frame)
{
    if (!isVisible() || frame.isMinimized() || frame.isMaximized())
        return;
    const QRect view = viewport()->rect();
    // A window kept from a larger screen, as one maximised there, may be larger than the view, with the
    // buttons of its title bar and its edges beyond it.
    if (frame.width() > view.width() || frame.height() > view.height())
        frame.resize(frame.size().boundedTo(view.size()).expandedTo(frame.minimumSize()));
    // Reachable while enough of its title bar shows to take hold of it. A place kept from a larger screen
    // may be far beyond this one's edge; the scroll bars would show it, but nothing would bring it nearer.
    const QRect place = frame.geometry();
    const int titleHeight = frame.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &frame);
    const QRect title(place.topLeft(), QSize(place.width(), titleHeight));
    const QRect shown = title.intersected(view);
    if (shown.height() == title.height() && shown.width() >= std::min(kGrip, place.width()))
        return;
    const QSize room = (view.size() - place.size()).expandedTo({0, 0});
    frame.move(std::clamp(place.x(), 0, room.width()), std::clamp(place.y(), 0, room.height()));
}

void CWorkspace::closeAllWindows()
{
    // From the bottom up, so that no window is activated on the way.
    for (const QPointer<QWidget>& window : guarded(windowList(StackingOrder))) {
        if (window && !isWindowHidden(window))
            window->close();
    }
}

QMdiSubWindow* CWorkspace::frameOf(const QWidget* window)
{
    return window ? qobject_cast<QMdiSubWindow*>(window->parentWidget()) : nullptr;
}

bool CWorkspace::isWindowHidden(const QWidget* window)
{
    const QWidget* frame = frameOf(window);
    return (frame ? frame : window)->isHidden();
}

QRect CWorkspace::windowGeometry(const QWidget* window)
{
    const auto* frame = dynamic_cast<const WorkspaceFrame*>(frameOf(window));
    return {frame ? frame->openPosition() : QPoint(), window->size()};
}

void CWorkspace::setWindowGeometry(QWidget* window, const QRect& geometry)
{
    window->resize(geometry.size());
    if (auto* frame = dynamic_cast<WorkspaceFrame*>(frameOf(window))) {
        frame->move(geometry.topLeft());
        frame->fitTo(geometry.size());
    }
}

bool CWorkspace::eventFilter(QObject* watched, QEvent* event)
{
    // QMdiArea keeps a hidden frame current. Queued, since a frame also hides while it changes its state.
    const bool shownOrHidden = event->type() == QEvent::HideToParent || event->type() == QEvent::ShowToParent;
    if (shownOrHidden && qobject_cast<QMdiSubWindow*>(watched))
        QMetaObject::invokeMethod(this, &CWorkspace::passActivationOn, Qt::QueuedConnection);
    return QMdiArea::eventFilter(watched, event);
}

void CWorkspace::passActivationOn()
{
    if (QMdiSubWindow* frame = frameOf(activeWindow()); frame != currentSubWindow())
        setActiveSubWindow(frame);
    reportActiveWindow();
}

void CWorkspace::reportActiveWindow()
{
    // QMdiArea also reports each time the top-level window loses and regains the focus.
    QWidget* window = activeWindow();
    if (window ? window == m_reportedWindow : m_reportedNone)
        return;
    m_reportedWindow = window;
    m_reportedNone = !window;
    emit windowActivated(window);
}
