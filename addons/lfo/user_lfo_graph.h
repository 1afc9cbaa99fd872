#pragma once

#include "addons/common/graphs/graph_edit.h"

class CSimpleNotifier;

/// The user LFO's wave: a handle for each step in use, which drags up and down, joined as the slope says.
/// It has no handles until bindUserWaveNotifiers(). GUI thread.
class CUserLFO : public CGraphEdit {
    Q_OBJECT

public:
    enum Template { Random, All0, All64, All127, SawUp, SawDown, EvenStep, OddStep };

    explicit CUserLFO(QWidget* parent = nullptr);

    /// Starts following the slope and the number of steps. Call it after the graph was bound.
    void bindUserWaveNotifiers();

public slots:
    /// Writes the steps in use and the slope; Random also the number of steps. `type` is a Template.
    void setFromTemplate(int type);
    /// Writes the value of one step through its handle; nothing for a step that the graph does not show.
    void setStepValue(int index, int value);

protected slots:
    void slopeChanged(int slope);
    void stepsChanged(int index);

protected:
    void UpdatePoints(PointList& points) override;
    void DrawLines(QPainter& painter, PointList& points) override;

private:
    void randomise();
    /// Announces every step's value to its observers, without it counting as an edit.
    void resendStepValues();

    int m_slope = 0;
    CSimpleNotifier* m_slopeNotifier = nullptr;
    CSimpleNotifier* m_totalStepNotifier = nullptr;
};
