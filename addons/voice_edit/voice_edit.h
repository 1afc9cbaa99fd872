#pragma once

#include "addons/common/forms/voice_kind.h"

#include <QPointer>
#include <QWidget>

class CPopup;
class CSimpleNotifier;
class QStackedWidget;
class QToolBar;
class VoicePage;

/// The main editing window: the common parameters of the voice in the edit buffer, on the page of its kind.
/// It follows the edit buffer and compare mode, and edits the voice's name. GUI thread.
class VoiceEdit : public QWidget {
    Q_OBJECT

public:
    explicit VoiceEdit(QWidget* parent = nullptr);
    ~VoiceEdit() override;

    virtual IMemAPI* memAPI() const = 0;

signals:
    /// The plug-in voice is played by another board now, or by none.
    void pluginBoardChanged(const QString& board);
    /// The user asks for the native parameters of the board shown.
    void pluginNativeParamClick(const QString& board);

protected:
    /// Connects the window to the core. Call it once the controls are bound.
    void connectMemAPI();
    virtual QToolBar* toolbar() const { return nullptr; }
    VoicePage& page(VoiceKind kind) const;

    void showEvent(QShowEvent* event) override;

private slots:
    void OnEditBufferLoaded(short bank, short voice);
    void OnEnterCompareMode(bool compare);
    void OnEditVoiceNameChanged(const QString& name, int kind);
    void refreshToolbarButtons();

private:
    IVantoVoiceData* voiceData() const { return voiceDataOf(memAPI()); }
    VoiceKind currentKind() const;
    CPopup* popup(const QString& name) const;

    void connectPage(VoicePage& page);
    void connectPluginControls();
    void updateCaption();
    void acceptName();
    void restoreName();

    void PlugBoardChanged(int board);
    void followBoard();
    void refillBoardVoices();
    void adoptBoardVoiceName();

    QStackedWidget* const m_stack;
    QPointer<CSimpleNotifier> m_boardType;
    int m_followedBoard = 0;
    bool m_nameAcceptBusy = false;
    bool m_pluginVoiceNameFollows = true;
};
