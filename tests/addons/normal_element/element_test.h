#pragma once

#include "addons/common/graphs/graph_edit.h"
#include "tests/support/editor_rig.h"

#include <QTest>
#include <gmock/gmock.h>

/// The window of element 3 of an initial voice, in the running editor.
class ElementTest : public testing::Test {
protected:
    static constexpr int kIndex = 2;
    static constexpr zeph::Address kFilterType{0x43, kIndex, 0x00};
    static constexpr zeph::Address kCutoff{0x43, kIndex, 0x01};
    static constexpr zeph::Address kResonance{0x43, kIndex, 0x05};
    static constexpr zeph::Address kDistance{0x43, kIndex, 0x0A};
    static constexpr zeph::Address kGain{0x43, kIndex, 0x0C};

    ElementTest()
    {
        m_rig.editVoice(zeph::Voice(zeph::Kind::Normal));
        m_window = m_rig.open(NormalElementEditor::Element3);
    }

    /// The add-on has its own copy of the graphs' meta-objects, which qobject_cast would not recognise.
    CGraphEdit& graph(const char* name) const { return static_cast<CGraphEdit&>(child(m_window, name)); }

    void set(std::initializer_list<std::pair<zeph::Address, int>> values)
    {
        for (const auto& [address, value] : values)
            m_rig.setValue(address, value);
        m_rig.takeSent();
    }

    /// The handles' positions, as "4,37 20,37".
    static std::string handles(CGraphEdit& graph)
    {
        QStringList positions;
        for (const GraphPoint& point : graph.placedPoints())
            positions << QStringLiteral("%1,%2").arg(point.px).arg(point.py);
        return positions.join(' ').toStdString();
    }

    /// Presses a handle and moves the pointer; returns where it is then.
    static QPoint pull(CGraphEdit& graph, int handle, QPoint by)
    {
        const QPoint from = graph.placedPoints().at(handle).position();
        QTest::mousePress(&graph, Qt::LeftButton, {}, from);
        QTest::mouseMove(&graph, from + by);
        return from + by;
    }

    static void drag(CGraphEdit& graph, int handle, QPoint by)
    {
        QTest::mouseRelease(&graph, Qt::LeftButton, {}, pull(graph, handle, by));
    }

    static QColor colourAt(QWidget& graph, QPoint point) { return graph.grab().toImage().pixelColor(point); }

    EditorRig m_rig;
    QWidget* m_window = nullptr;
};
