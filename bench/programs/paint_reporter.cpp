// Preloaded into an unchanged Qt program. After each repaint of a window with a workspace it prints one
// line: "painted", then the class of every window that is open in the workspace.

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <cstdio>

namespace {

class PaintReporter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_painting && watched->isWidgetType())
            reportAfterPainting(*static_cast<QWidget*>(watched)->window());
        return false;
    }

private:
    void reportAfterPainting(const QWidget& window)
    {
        const auto* workspace = window.findChild<QMdiArea*>();
        if (!workspace)
            return;
        QByteArray line = "painted";
        for (const QMdiSubWindow* frame : workspace->subWindowList()) {
            if (frame->isVisible() && frame->widget())
                line.append(' ').append(frame->widget()->metaObject()->className());
        }
        m_painting = true;
        const auto print = [this, line] {
            m_painting = false;
            std::puts(line.constData());
            std::fflush(stdout);
        };
        QMetaObject::invokeMethod(this, print, Qt::QueuedConnection);
    }

    bool m_painting = false;
};

void installReporter()
{
    QCoreApplication* application = QCoreApplication::instance();
    application->installEventFilter(new PaintReporter(application));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installReporter)
