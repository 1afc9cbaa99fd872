#pragma once

#include "platform/widgets/widgets.h"
#include "tests/support/editor_rig.h"

#include <QAbstractItemView>
#include <QTest>
#include <gmock/gmock.h>

/// Reads and operates detail dialogs as the user sees them: by tab, and by the label above a row.
class DetailTest : public testing::Test {
protected:
    static constexpr int kNormalBank = 0;
    static constexpr int kDrumBank = 3;
    /// The module's first voices there go through the seven boards in order.
    static constexpr int kPluginBank = 4;

    /// "TITLE rows" for each tab, hidden rows included.
    static QStringList tabs(const QWidget* dialog)
    {
        const auto& widget = child<QTabWidget>(dialog, "tabWidget2");
        QStringList result;
        for (int i = 0; i < widget.count(); ++i)
            result << widget.tabText(i) + ' ' +
                          QString::number(widget.widget(i)->findChildren<CFader*>().size());
        return result;
    }

    /// The texts of the labels that are not hidden, on whichever tab.
    static QStringList labels(const QWidget* dialog)
    {
        QStringList result;
        for (const CCaption* label : dialog->findChildren<CCaption*>()) {
            if (!label->isHidden())
                result << label->text();
        }
        return result;
    }

    template <class Control = CTextSlider>
    static Control& row(const QWidget* dialog, const QString& label)
    {
        for (Control* control : dialog->findChildren<Control*>()) {
            if (control->accessibleName() == label.simplified())
                return *control;
        }
        throw std::runtime_error("No row " + label.toStdString());
    }

    static void nudge(QAbstractSlider& slider)
    {
        slider.setValue(slider.value() + (slider.value() < slider.maximum() ? 1 : -1));
    }

    static zeph::Address addressOf(const TMemProxy& proxy)
    {
        return {proxy.address().high, proxy.address().mid, proxy.address().low};
    }

    /// Changes a row and expects one parameter change, and the row's fader to follow.
    void expectWrites(CTextSlider& slider, zeph::Address address)
    {
        m_rig.takeSent();
        nudge(slider);
        EXPECT_THAT(m_rig.takeParameterChanges(), testing::ElementsAre(address));
        const int number = slider.objectName().remove("cTextSlider").toInt();
        EXPECT_EQ(child<CFader>(slider.parent(), "cFader" + QString::number(number + 1)).value(),
                  slider.value());
    }

    /// Clicks a label and moves on by one entry in the list that it opens.
    void pickNextFromList(QWidget& label)
    {
        m_rig.takeSent();
        m_rig.dialogs().expect({}, [](QDialog& dialog) {
            QTest::keyClick(dialog.findChildren<QAbstractItemView*>().last(), Qt::Key_Down);
            pressButton(dialog, "OK");
        });
        QTest::mouseClick(&label, Qt::RightButton);
        EXPECT_TRUE(m_rig.dialogs().finished());
    }

    EditorRig m_rig;
};
