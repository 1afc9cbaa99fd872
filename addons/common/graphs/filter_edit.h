#pragma once

#include "addons/common/graphs/graph_edit.h"

struct FilterTypeRow;

/// A schematic response of an element's or a drum key's filter, with handles for those of gain, cutoff,
/// resonance and distance that the type has. It is empty until its window tells it the type. GUI thread only.
class CFilterEdit : public CGraphEdit {
    Q_OBJECT
    Q_PROPERTY(FilterType filterType READ filterType WRITE setFilterType)

public:
    /// The values of an element's filter type, then the drum keys' only filter.
    enum FilterType : int {
        Lpf24D,
        Lpf24A,
        Lpf18,
        Lpf18S,
        Lpf12,
        Lpf6,
        Hpf24D,
        Hpf12A,
        Bpf12D,
        Bpfw,
        Bpf6,
        Bef12,
        Bef6,
        DualLPF,
        DualHPF,
        DualBPF,
        DualBEF,
        Lpf12_Bpf6,
        Thru,
        DrumKey,
    };
    Q_ENUM(FilterType)

    explicit CFilterEdit(QWidget* parent = nullptr, const QString& name = {});

    FilterType filterType() const { return m_type; }
    /// Builds and binds the handles, unless the graph has them already. An unknown type shows nothing.
    void setFilterType(FilterType type);

protected:
    void UpdatePoints(PointList& points) override;
    void DrawLines(QPainter& painter, PointList& points) override;

private:
    FilterType m_type = Lpf24D;
    const FilterTypeRow* m_row = nullptr;
};
