#pragma once

#include "addons/common/graphs/graph_edit.h"

/// The response of an element's or a drum key's equalizer: two shelves or one peak, with handles, or the
/// level line of a type without settings. Its window tells it the type. GUI thread only.
class CEQEdit : public CGraphEdit {
    Q_OBJECT
    Q_PROPERTY(EQType eqType READ eqType WRITE setEQType)

public:
    enum Owner { NormalElement, DrumKey };
    enum EQType : int { Shelves, Peak, Lift1, Lift2, Lift3, Thru };
    Q_ENUM(EQType)

    /// The graph's own named address is that of the owner's EQ type.
    explicit CEQEdit(Owner owner, QWidget* parent = nullptr, const QString& name = {});

    EQType eqType() const { return m_type; }
    /// Builds and binds the handles, unless the graph has that type already. An unknown type shows nothing.
    void setEQType(EQType type);

protected:
    void UpdatePoints(PointList& points) override;
    void DrawLines(QPainter& painter, PointList& points) override;

private:
    PointList pointsOf(EQType type) const;
    void drawShelves(QPainter& painter, QPoint low, QPoint high) const;
    void drawPeakBell(QPainter& painter, QPoint top, int halfWidth) const;

    const QString m_prefix; ///< what the named addresses of the equalizer begin with
    EQType m_type = Thru;
};
