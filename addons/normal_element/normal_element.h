#pragma once

#include <QWidget>

#include <memory>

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
    /// Binds the window to its element.
    void connectMemAPI();

signals:
    void detailClick();
    void openWaveSelect(int element);

private slots:
    void OnEnterCompareMode(bool compare);

private:
    int m_element = 0;
    std::unique_ptr<QObject> m_notifiers; ///< their owner
};
