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

    /// Fills the pop-ups' items from the parameters' texts. Needs the core.
    void initComboBoxesFromMemAPI();

signals:
    void openWaveSelect();
    void openVoiceSelect();
    void detailClick();

public slots:
    /// Binds the window to the current key. Once, as soon as there is a core.
    void connectMemAPI();
    // The notifiers' reports. They read the notifiers' values, not their arguments.
    void waveTypeChanged(int);
    void waveChanged(int);
    void voiceChanged(int);
    void eqTypeChanged(int);
    void outputChanged(int);
    void cHotspotLabelDrumKeyWave_hotspotClicked();
    void cHotspotLabelDrumKeyVoiceType_hotspotClicked();
    /// Shows the wave's label, or the voice's when the key plays a voice.
    void CPullDownMenuDrumKeyWaveType_valueChanged(int type);
    void kbdOn(int note);
    void kbdOff(int note);
    void slotDetailButtonClicked();
    void OnEnterCompareMode(bool on);

private:
    void showKey(int key);

    // The graphs of the key's sound, which compare mode disables unless the key plays a wave.
    CFilterEdit* const filterEdit;
    CEnvelopeEdit* const envelopeEdit;
    CEQEdit* const eqEdit;
    // Null until connectMemAPI().
    CSimpleNotifier* waveNumberNotifier = nullptr;
    CSimpleNotifier* waveTypeNotifier = nullptr;
    CSimpleNotifier* voiceNumberNotifier = nullptr;
    CSimpleNotifier* eqTypeNotifier = nullptr;
    CSimpleNotifier* insEffSwitchNotifier = nullptr;
    CSimpleNotifier* outputSelectNotifier = nullptr;
    std::optional<int> m_waveType;
};
