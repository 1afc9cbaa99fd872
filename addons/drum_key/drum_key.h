#pragma once

#include <QWidget>

#include <optional>

class CEQEdit;
class CEnvelopeEdit;
class CFilterEdit;
class CSimpleNotifier;
class IMemAPI;

/// The window of one key of a drum voice. The key is the core's current one; the keyboard across the top
/// chooses another and plays it. GUI thread only.
class DrumKey : public QWidget {
    Q_OBJECT

public:
    explicit DrumKey(QWidget* parent = nullptr);

    virtual IMemAPI* memAPI() const = 0;

    /// Binds the window to the current key. Once, as soon as there is a core.
    void connectMemAPI();

signals:
    void openWaveSelect();
    void openVoiceSelect();
    void detailClick();

private slots:
    void OnEnterCompareMode(bool on);

private:
    void watchParameters(int key);
    void showKey(int key);
    void kbdOn(int note);
    void kbdOff(int note);
    void waveTypeChanged(int type);
    void outputChanged();

    // The graphs of the key's sound, which compare mode disables unless the key plays a wave.
    CFilterEdit* const filterEdit;
    CEnvelopeEdit* const envelopeEdit;
    CEQEdit* const eqEdit;
    CSimpleNotifier* m_insEffSwitchNotifier = nullptr;
    CSimpleNotifier* m_outputSelectNotifier = nullptr;
    std::optional<int> m_waveType;
};
