#pragma once

#include "platform/widgets/widgets.h"
#include "tests/support/editor_rig.h"

#include <QTest>
#include <gmock/gmock.h>

/// One of the add-on's windows in the running editor.
class LFOTest : public testing::Test {
protected:
    void open(zeph::Kind kind, LFOEditor editor)
    {
        m_rig.editVoice(zeph::Voice(kind));
        m_window = m_rig.open(editor);
        ASSERT_TRUE(m_window);
        m_rig.takeSent();
    }

    template <class Widget = QWidget>
    Widget& control(const QString& name)
    {
        return child<Widget>(m_window, name);
    }

    /// A parameter as the module holds it, once all that was sent has arrived.
    int moduleValue(zeph::Address address)
    {
        m_rig.takeSent();
        return m_rig.module().value(address).value_or(-1);
    }

    /// How many controls of each class are disabled, as "CPopup 6".
    QStringList disabledControls() const
    {
        std::map<QString, int> counts;
        for (const QWidget* widget : m_window->findChildren<QWidget*>()) {
            if (!widget->isEnabled())
                ++counts[widget->metaObject()->className()];
        }
        QStringList result;
        for (const auto& [name, count] : counts)
            result << name + ' ' + QString::number(count);
        return result;
    }

    QWidget& graph() const
    {
        for (QWidget* widget : m_window->findChildren<QWidget*>()) {
            if (widget->inherits("CGraphEdit"))
                return *widget;
        }
        throw std::runtime_error("No graph");
    }

    void dragHandle(QPoint from, QPoint by) const
    {
        QTest::mousePress(&graph(), Qt::LeftButton, {}, from);
        QTest::mouseMove(&graph(), from + by);
        QTest::mouseRelease(&graph(), Qt::LeftButton, {}, from + by);
    }

    /// Whether the graph's curve or a handle passes through that pixel or one beside it.
    bool isDrawnAt(QPoint point) const
    {
        const QImage picture = graph().grab(QRect(point - QPoint(1, 1), QSize(3, 3))).toImage();
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QColor colour = picture.pixelColor(x, y);
                if (colour.green() - colour.red() > 110)
                    return true;
            }
        }
        return false;
    }

    EditorRig m_rig;
    QWidget* m_window = nullptr;
};
