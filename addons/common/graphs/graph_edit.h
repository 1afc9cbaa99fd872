#pragma once

#include "platform/memapi/mem_proxy.h"
#include "platform/widgets/control_look.h"

#include <QWidget>

#include <vector>

class CSimpleNotifier;

/// One handle of a graph. Each axis follows the parameter of its named address; an empty one leaves it fixed.
struct GraphPoint {
    GraphPoint(QString x, QString y, int xKind = IMemAPI::kValueText, int yKind = IMemAPI::kValueText)
        : xAddress(std::move(x)), yAddress(std::move(y)), xTextKind(xKind), yTextKind(yKind)
    {}

    /// The share of `length` that the value has reached within its range; 0 for an empty range.
    int xOffset(int length) const { return share(length, xValue - xMin, xMax - xMin); }
    int yOffset(int length) const { return share(length, yValue - yMin, yMax - yMin); }
    static int share(int length, int part, int whole) { return whole == 0 ? 0 : length * part / whole; }

    QPoint position() const { return {px, py}; }

    QString xAddress;
    QString yAddress;
    int xTextKind;
    int yTextKind;
    CSimpleNotifier* xNotifier = nullptr; ///< owned by the graph; null while unbound
    CSimpleNotifier* yNotifier = nullptr;
    int xMin = 0;
    int xMax = 0;
    int yMin = 0;
    int yMax = 0;
    int px = 0; ///< in the widget, set by UpdatePoints()
    int py = 0;
    int xValue = 0;
    int yValue = 0;
    int xScale = 1; ///< -1 for a value that grows to the left
};

using PointList = std::vector<GraphPoint>;

/// The base of every graph: a well with handles that follow their parameters and write them when dragged, one
/// value step for each pixel. A click gives it the focus; then Space picks a handle, the arrow keys move it
/// and a ring marks it. The wheel moves the handle under the pointer. A subclass adds the points, places them
/// and draws the curve. GUI thread only.
class CGraphEdit : public QWidget, public TMemProxy, public ControlLook {
    Q_OBJECT
    Q_PROPERTY(QString namedAddress READ namedAddress WRITE setNamedAddress)
    Q_PROPERTY(bool undoEnable READ isUndoEnable WRITE setUndoEnable)
    Q_PROPERTY(int numDefaultKind READ numDefaultKind WRITE setNumDefaultKind)

public:
    /// The distance of the frame from the widget's edges.
    static constexpr int kMargin = 4;
    static constexpr int kNoPoint = -1;
    /// What the envelope, filter and EQ graphs are drawn for.
    static constexpr QSize kStandardSize{142, 74};

    explicit CGraphEdit(QWidget* parent = nullptr, const QString& name = {});
    ~CGraphEdit() override;

    /// The point is bound by the next connectMemAPI(), or when the window is bound to another index.
    void addPoint(const GraphPoint& point);
    /// clearPoints(), then addPoint() for each.
    void setPoints(PointList points);
    /// Also ends a drag.
    void clearPoints();
    int pointCount() const { return int(m_points.size()); }
    const PointList& points() const { return m_points; }
    /// The points, placed for their present values.
    const PointList& placedPoints();

    /// A fixed text for the handles, in place of their values' texts. Requests no paint.
    void setValueLabel(const QString& text) { m_valueLabel = text; }
    /// What stands beside that handle while it is hovered or dragged.
    virtual QString labelText(int index) const;
    /// False while the graph is disabled or one of its parameters is locked, as in compare mode.
    bool canEditPoints() const;

    void process(const quint8* data, int length, quint32 flags) override;
    /// Binds the points anew and reads their values. Does nothing before the window is bound.
    void connectMemAPI() override;
    void applyConnection(int index) override;

protected slots:
    /// Reads the values and ranges of all points again.
    virtual void memapiChangeEvent(int);

protected:
    enum class DragMode { None, Both, Horizontal, Vertical };

    void readPoints();

    /// Sets px and py of every point. Runs before each paint and hit test, and only when there are points.
    virtual void UpdatePoints(PointList& points);
    /// Draws the curve, with the pen set. Runs also without points. The handles are drawn afterwards.
    virtual void DrawLines(QPainter& painter, PointList& points);
    /// Chooses the cursor; `None` keeps the point from moving.
    virtual DragMode dragMode(const GraphPoint& point, int x, int y) const;

    void setCentreLine(bool on) { m_centreLine = on; }
    int dragIndex() const { return m_dragIndex; }
    int frameRight() const { return width() - 1 - kMargin; }
    int frameBottom() const { return height() - 1 - kMargin; }
    int centreY() const { return height() / 2; }
    /// The y of a point whose vertical range spans the frame.
    int levelY(const GraphPoint& point) const
    {
        return frameBottom() + point.yOffset(kMargin - frameBottom());
    }
    /// The colour of an area under or between the curves.
    QColor fillColour() const;
    void fillArea(QPainter& painter, const QPolygonF& outline) const;
    /// Keeps what DrawLines() draws from passing the frame's sides and bottom.
    void clipToFrame(QPainter& painter) const;

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    CSimpleNotifier* watch(const QString& address);
    void releaseNotifiers();
    int pointAt(QPoint position);
    void hover(QPoint position);
    /// Takes the cursor of the dragged point; false when that point may not move.
    bool showDragCursor(QPoint position);
    /// Changes the point's values by that many steps to the right and upwards.
    void movePoint(int index, int right, int up);
    int labelledPoint() const;
    static QRect handleRect(const GraphPoint& point);
    /// The well, the grid's edge and the centre line: all that does not follow the points.
    void paintFrame(QPainter& painter) const;
    void paintKeyHandleMark(QPainter& painter) const;
    void paintLabel(QPainter& painter, int index) const;

    PointList m_points;
    QString m_valueLabel;
    QPoint m_lastPosition;
    int m_dragIndex = kNoPoint;
    int m_hoverIndex = kNoPoint;
    int m_keyIndex = 0;    ///< the point that the arrow keys move
    int m_connection = -1; ///< the element, key or part that the points are bound to
    bool m_centreLine = false;
};
