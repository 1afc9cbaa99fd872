#pragma once

#include <QWidget>

#include <memory>

class CSimpleNotifier;
class IMemAPI;

/// The window of one element of a normal voice: its LFO, wave, note and velocity limits, filter, EQ and three
/// envelopes. GUI thread only.
class NormalElement : public QWidget {
    Q_OBJECT

public:
    explicit NormalElement(QWidget* parent = nullptr);

    /// Null until the window is attached to the core.
    virtual IMemAPI* memAPI() const { return nullptr; }

    /// From 1 to 4; 0 before setElement().
    int element() const { return m_element; }
    /// Takes effect on the controls at connectMemAPI(). Ignores a number that is no element's.
    void setElement(int element);
    /// Fills the pop-ups' items from the parameters' texts. Needs the core.
    void initComboBoxesFromMemAPI();

signals:
    void detailClick();
    void openWaveSelect(int element);

public slots:
    /// Binds the window to its element.
    void connectMemAPI();
    void OnEnterCompareMode(bool compare);
    void filterTypeChanged(int type);
    void eqTypeChanged(int type);
    void userOrPresetWaveSelected(int);
    void waveSelectorClicked();
    /// Shows the name of the element's wave.
    void waveNamesChanged();
    /// Asks for the element's detail dialog; a window of the shell opens it instead.
    virtual void detailButtonClicked();

private:
    int m_element = 0;
    std::unique_ptr<QObject> m_notifiers; ///< their owner
    CSimpleNotifier* m_waveNotifier = nullptr;
};
