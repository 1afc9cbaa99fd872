#include "addons/common/graphs/graph_edit.h"

#include "contracts/ivanto_voice_data.h"
#include "platform/memapi/simple_notifier.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <utility>

namespace {

/// How far from its point a handle answers the pointer, and starts to the left and above.
constexpr int kHandleReach = 2;
constexpr QSize kHandleSize(6, 6);
constexpr int kLabelDistance = 5;
constexpr QColor kLabelColour(255, 255, 0);
constexpr int kLabelBackdropAlpha = 215;

void readAxis(const CSimpleNotifier* notifier, int& value, int& minimum, int& maximum)
{
    if (!notifier)
        return;
    value = notifier->getValue();
    minimum = notifier->parameterMinimum();
    maximum = notifier->parameterMaximum();
}

QString axisText(const CSimpleNotifier& notifier, int kind, int value)
{
    QString text;
    if (notifier.isConnected()) {
        const IMemAPI::TSingleAddress& at = notifier.address();
        notifier.memAPI()->MAPI_queryText(at.mid, kind, &text, nullptr, value, 0, at.high, at.low);
    }
    return text;
}

/// Unlike std::clamp, this is defined for any range that a definition file may give.
int limited(int value, int minimum, int maximum)
{
    return std::max(minimum, std::min(value, maximum));
}

} // namespace

CGraphEdit::CGraphEdit(QWidget* parent, const QString& name) : QWidget(parent), ControlLook(this)
{
    setObjectName(name);
    setMouseTracking(true);
    // A click takes the focus, so that the arrow keys then move this graph's handle and no other control.
    setFocusPolicy(Qt::StrongFocus);
}

CGraphEdit::~CGraphEdit()
{
    clearPoints();
}

void CGraphEdit::addPoint(const GraphPoint& point)
{
    m_points.push_back(point);
}

void CGraphEdit::setPoints(PointList points)
{
    clearPoints();
    m_points = std::move(points);
}

void CGraphEdit::clearPoints()
{
    releaseNotifiers();
    m_points.clear();
    m_dragIndex = kNoPoint;
    m_hoverIndex = kNoPoint;
    m_keyIndex = 0;
    update();
}

const PointList& CGraphEdit::placedPoints()
{
    if (!m_points.empty())
        UpdatePoints(m_points);
    return m_points;
}

bool CGraphEdit::canEditPoints() const
{
    if (!isEnabled())
        return false;
    if (!memAPI())
        return true;
    IVantoVoiceData* data = voiceDataOf(memAPI());
    const auto editable = [](const CSimpleNotifier* axis) { return !axis || axis->acceptsInput(); };
    return data && !data->compareMode() && std::ranges::all_of(m_points, [&](const GraphPoint& point) {
               return editable(point.xNotifier) && editable(point.yNotifier);
           });
}

// Binding

void CGraphEdit::process(const quint8*, int, quint32)
{
    setWidgetShowState(this);
    update();
}

void CGraphEdit::connectMemAPI()
{
    if (!memAPI())
        return;
    {
        const UpdateScope scope(*this);
        releaseNotifiers();
        // The graph's own address may have changed with its points.
        TMemProxy::connectMemAPI();
        for (GraphPoint& point : m_points) {
            point.xNotifier = watch(point.xAddress);
            point.yNotifier = watch(point.yAddress);
            if (point.yNotifier)
                point.yNotifier->setAlwaysUpdate(true);
        }
    }
    memapiChangeEvent(0);
}

void CGraphEdit::applyConnection(int index)
{
    if (std::exchange(m_connection, index) != index && !m_points.empty())
        connectMemAPI();
}

CSimpleNotifier* CGraphEdit::watch(const QString& address)
{
    if (address.isEmpty())
        return nullptr;
    return CSimpleNotifier::watch(*memAPI(), this, address, m_connection, &CGraphEdit::memapiChangeEvent);
}

void CGraphEdit::releaseNotifiers()
{
    for (GraphPoint& point : m_points) {
        delete std::exchange(point.xNotifier, nullptr);
        delete std::exchange(point.yNotifier, nullptr);
    }
}

void CGraphEdit::memapiChangeEvent(int)
{
    if (isUpdating())
        return;
    // Each point reports a voice load on its own; the graph reads them all once, when the load is done.
    RefreshBatch::later(*this, [this] { readPoints(); });
}

void CGraphEdit::readPoints()
{
    for (GraphPoint& point : m_points) {
        readAxis(point.xNotifier, point.xValue, point.xMin, point.xMax);
        readAxis(point.yNotifier, point.yValue, point.yMin, point.yMax);
    }
    // With the rest of the window: a voice load changes many points of many graphs at once.
    update();
}

// Input

CGraphEdit::DragMode CGraphEdit::dragMode(const GraphPoint& point, int, int) const
{
    if (point.xMin == point.xMax)
        return DragMode::Vertical;
    return point.yMin == point.yMax ? DragMode::Horizontal : DragMode::Both;
}

// Of coinciding handles the second wins: in an envelope it is the one that can be pulled out from the first.
int CGraphEdit::pointAt(QPoint position)
{
    const PointList& placed = placedPoints();
    int first = kNoPoint;
    for (int index = 0; index < pointCount(); ++index) {
        const QPoint distance = placed[index].position() - position;
        if (std::abs(distance.x()) > kHandleReach || std::abs(distance.y()) > kHandleReach)
            continue;
        if (first != kNoPoint)
            return index;
        first = index;
    }
    return first;
}

void CGraphEdit::hover(QPoint position)
{
    const int index = pointAt(position);
    setCursor(index == kNoPoint ? Qt::ArrowCursor : Qt::PointingHandCursor);
    if (std::exchange(m_hoverIndex, index) != index)
        update();
}

bool CGraphEdit::showDragCursor(QPoint position)
{
    const DragMode mode = dragMode(m_points[m_dragIndex], position.x(), position.y());
    if (mode == DragMode::None)
        return false;
    if (mode == DragMode::Both)
        setCursor(Qt::SizeAllCursor);
    else
        setCursor(mode == DragMode::Horizontal ? Qt::SizeHorCursor : Qt::SizeVerCursor);
    return true;
}

void CGraphEdit::movePoint(int index, int right, int up)
{
    if (!canEditPoints())
        return;
    GraphPoint& point = m_points[index];
    const int x = point.xValue = limited(point.xValue + right * point.xScale, point.xMin, point.xMax);
    const int y = point.yValue = limited(point.yValue + up, point.yMin, point.yMax);

    // The first write makes every point read its values again, and may even replace the points.
    const QPointer<CSimpleNotifier> yNotifier(point.yNotifier);
    if (point.xNotifier && right != 0)
        point.xNotifier->setValue(x);
    if (yNotifier && up != 0)
        yNotifier->setValue(y);
    memapiChangeEvent(0);
    // At once, so that a dragged handle and the curve never lag behind the pointer.
    repaint();
}

void CGraphEdit::mousePressEvent(QMouseEvent* event)
{
    if (!canEditPoints())
        return;
    m_dragIndex = pointAt(event->pos());
    if (m_dragIndex == kNoPoint)
        return;
    m_keyIndex = m_dragIndex;
    m_lastPosition = event->pos();
    showDragCursor(event->pos());
    update();
}

void CGraphEdit::mouseMoveEvent(QMouseEvent* event)
{
    // A graph that was disabled or hidden during a drag never saw the release.
    if (event->buttons() == Qt::NoButton)
        m_dragIndex = kNoPoint;
    if (m_dragIndex == kNoPoint)
        return hover(event->pos());
    if (!showDragCursor(event->pos()))
        return;
    const QPoint step = event->pos() - std::exchange(m_lastPosition, event->pos());
    m_hoverIndex = kNoPoint;
    movePoint(m_dragIndex, step.x(), -step.y());
}

void CGraphEdit::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragIndex = kNoPoint;
    hover(event->pos());
    update();
}

void CGraphEdit::leaveEvent(QEvent*)
{
    m_hoverIndex = kNoPoint;
    update();
}

void CGraphEdit::wheelEvent(QWheelEvent* event)
{
    // The handle held by the mouse takes the wheel too: passed on, it would scroll the workspace under the
    // pointer, and the drag's next step would take the distance scrolled for a move.
    const int index = m_dragIndex != kNoPoint ? m_dragIndex : m_hoverIndex;
    if (index == kNoPoint)
        return event->ignore();
    const GraphPoint& point = m_points[index];
    const auto [steps, sideways] = wheelTurn(*event);
    // A wheel turned sideways moves the handle sideways, one turned up or down moves it up or down, as far as
    // the handle goes that way.
    if (point.yMin == point.yMax || (sideways && point.xMin != point.xMax))
        movePoint(index, steps, 0);
    else
        movePoint(index, 0, steps);
}

void CGraphEdit::keyPressEvent(QKeyEvent* event)
{
    if (m_points.empty())
        return QWidget::keyPressEvent(event);
    switch (event->key()) {
    case Qt::Key_Space:
        m_keyIndex = (m_keyIndex + 1) % pointCount();
        return update();
    case Qt::Key_Left:
        return movePoint(m_keyIndex, -1, 0);
    case Qt::Key_Right:
        return movePoint(m_keyIndex, 1, 0);
    case Qt::Key_Up:
        return movePoint(m_keyIndex, 0, 1);
    case Qt::Key_Down:
        return movePoint(m_keyIndex, 0, -1);
    default:
        QWidget::keyPressEvent(event);
    }
}

// Painting

void CGraphEdit::UpdatePoints(PointList& points)
{
    for (GraphPoint& point : points) {
        point.px = point.xValue;
        point.py = height() - point.yValue;
    }
}

void CGraphEdit::DrawLines(QPainter&, PointList&) {}

QColor CGraphEdit::fillColour() const
{
    constexpr int kHalfAsBright = 200;
    return canEditPoints() ? valueColour().darker(kHalfAsBright) : theme::kDisabled;
}

void CGraphEdit::fillArea(QPainter& painter, const QPolygonF& outline) const
{
    QPainterPath area;
    area.addPolygon(outline);
    painter.fillPath(area, fillColour());
}

void CGraphEdit::clipToFrame(QPainter& painter) const
{
    painter.setClipRect(
        QRectF(QPointF(kMargin - 0.5, -0.5), QPointF(frameRight() + 0.5, frameBottom() + 0.5)));
}

QString CGraphEdit::labelText(int index) const
{
    if (!m_valueLabel.isEmpty())
        return m_valueLabel;
    const GraphPoint& point = m_points.at(index);
    QStringList texts;
    if (point.xNotifier && point.xMin != point.xMax)
        texts << axisText(*point.xNotifier, point.xTextKind, point.xValue);
    if (point.yNotifier && (texts.isEmpty() || point.yMin != point.yMax))
        texts << axisText(*point.yNotifier, point.yTextKind, point.yValue);
    return texts.join(u',');
}

int CGraphEdit::labelledPoint() const
{
    if (m_dragIndex != kNoPoint)
        return m_dragIndex;
    if (m_hoverIndex != kNoPoint)
        return m_hoverIndex;
    return hasFocus() && !m_points.empty() ? m_keyIndex : kNoPoint;
}

void CGraphEdit::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Graphs of one size share their frame, which costs more to draw than their lines.
    const QString frame =
        m_centreLine ? QStringLiteral("graph frame, centre line") : QStringLiteral("graph frame");
    if (hasFocus() ||
        !theme::paintFromPicture(painter, rect(), frame, [this](QPainter& on) { paintFrame(on); }))
        paintFrame(painter);

    // Whole coordinates name the middle of a pixel, so that level lines stay sharp.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.save();
    painter.translate(0.5, 0.5);
    if (!isEnabled())
        return painter.restore();

    const QColor colour = valueColour(!canEditPoints());
    placedPoints();
    painter.setPen(QPen(colour, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    DrawLines(painter, m_points);
    painter.restore();

    for (const GraphPoint& point : m_points)
        painter.fillRect(handleRect(point), colour);
    if (hasFocus() && !m_points.empty())
        paintKeyHandleMark(painter);
    if (const int index = labelledPoint(); index != kNoPoint)
        paintLabel(painter, index);
}

void CGraphEdit::paintFrame(QPainter& painter) const
{
    theme::paintWell(painter, rect());
    paintFocusFrame(painter);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(0.5, 0.5);
    painter.setPen(theme::kGrid);
    painter.drawRect(kMargin, kMargin, frameRight() - kMargin, frameBottom() - kMargin);
    painter.setPen(theme::kOutline);
    if (m_centreLine)
        painter.drawLine(kMargin, centreY(), frameRight(), centreY());
    painter.restore();
}

QRect CGraphEdit::handleRect(const GraphPoint& point)
{
    return {point.position() - QPoint(kHandleReach, kHandleReach), kHandleSize};
}

// A ring around the handle that the arrow keys move, in the colour of the focus frame.
void CGraphEdit::paintKeyHandleMark(QPainter& painter) const
{
    constexpr int kRingDistance = 3;
    const QRect ring = handleRect(m_points[m_keyIndex])
                           .adjusted(-kRingDistance, -kRingDistance, kRingDistance - 1, kRingDistance - 1);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(focusColor(), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(ring);
    painter.restore();
}

// The label stands on the side of its handle that faces the middle, and never leaves the well.
void CGraphEdit::paintLabel(QPainter& painter, int index) const
{
    const QString text = labelText(index);
    if (text.isEmpty())
        return;
    const GraphPoint& point = m_points[index];
    const QSize size = fontMetrics().size(Qt::TextSingleLine, text) + QSize(4, 0);
    const int left =
        point.px > width() / 2 ? point.px - kLabelDistance - size.width() : point.px + kLabelDistance;
    const int top =
        point.py > centreY() ? point.py - kLabelDistance - size.height() : point.py + kLabelDistance;
    const QRect area(QPoint(limited(left, 1, width() - 1 - size.width()), top), size);
    painter.fillRect(area, theme::withAlpha(theme::kWell, kLabelBackdropAlpha));
    theme::paintText(painter, area, text, font(), kLabelColour);
}
