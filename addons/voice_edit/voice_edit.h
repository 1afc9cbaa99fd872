#pragma once

#include "addons/common/forms/voice_kind.h"
#include "addons/voice_edit/voice_page.h"

#include <QPointer>
#include <QWidget>

class CNameEditor;
class CPopup;
class QLineEdit;
class CSimpleNotifier;
class QStackedWidget;
class QToolBar;

/// The main editing window: the common parameters of the voice in the edit buffer, on the page of its kind.
/// It follows the edit buffer and compare mode, and edits the voice's name. GUI thread.
class VoiceEdit : public QWidget {
    Q_OBJECT

public:
    explicit VoiceEdit(QWidget* parent = nullptr);
    ~VoiceEdit() override;

    virtual IMemAPI* memAPI() const = 0;

signals:
    // The requests for other windows; the window class opens them.
    void openArpeggioSelect();
    void openDrumKeyEditor();
    void openPhraseListNormal();
    void openPhraseListDrum();
    void openPhraseListPlugin();
    /// `element` counts from 1.
    void detailClick(int element);
    void pluginDetailClick();
    void clickDrumCtrlSet();
    void clickPluginCtrlSet();
    /// No control asks for it.
    void launchStoreDialog();
    void normalDetailPortaClick();
    void normalDetailArpegClick();
    void normalDetailInsEffAClick();
    void normalDetailInsEffBClick();
    void normalDetailReverbClick();
    void normalDetailChorusClick();
    void normalDetailCtrlSetClick();
    void pluginDetailArpegClick();
    void pluginDetailInsEffAClick();
    void pluginDetailInsEffBClick();
    void pluginDetailReverbClick();
    void pluginDetailChorusClick();
    void pluginDetailCtrlSetClick();
    /// The user asks for the native parameters of the board shown; `index` counts the boards from 0.
    void pluginNativeParamClick(const QString& board, int index);
    /// The plug-in voice is played by another board now, or by none (-1).
    void pluginBoardChanged(const QString& board, int index);
    void drumDetailArpegClick();
    void drumDetailInsEffAClick();
    void drumDetailInsEffBClick();
    void drumDetailReverbClick();
    void drumDetailChorusClick();
    void drumDetailCtrlSetClick();

protected:
    /// Connects the window to the core. Call it once the controls are bound.
    void connectMemAPI();
    virtual QToolBar* toolbar() const { return nullptr; }
    VoicePage& page(VoiceKind kind) const;

    void showEvent(QShowEvent* event) override;

private slots:
    // Those that pass a click on as a request.
    void cHotspotLabelArpeggioBankType_hotspotClicked() { emit openArpeggioSelect(); }
    void cHotspotLabelAuditionPhraseNormal_hotspotClicked() { emit openPhraseListNormal(); }
    void cHotspotLabelAuditionPhraseDrum_hotspotClicked() { emit openPhraseListDrum(); }
    void cHotspotLabelAuditionPhrasePlugin_hotspotClicked() { emit openPhraseListPlugin(); }
    void butt_normal_elt_1_clicked() { emit detailClick(1); }
    void butt_normal_elt_2_clicked() { emit detailClick(2); }
    void butt_normal_elt_3_clicked() { emit detailClick(3); }
    void butt_normal_elt_4_clicked() { emit detailClick(4); }
    void butt_plugin_details_clicked() { emit pluginDetailClick(); }
    void butt_native_param_clicked();
    void cOnOffButtonKeyDrum_clicked() { emit openDrumKeyEditor(); }
    void cOnOffButtonCtrlDrum_clicked() { emit clickDrumCtrlSet(); }
    void cOnOffButtonCtrlPlugin_clicked() { emit clickPluginCtrlSet(); }

    void kbdOn(int note);
    void kbdOff(int note);

    // What the pages' displays follow.
    void voiceCategoryChangedNormal(int) { page(kNormalVoice).voiceCategoryChanged(); }
    void voiceCategoryChangedDrum(int) { page(kDrumVoice).voiceCategoryChanged(); }
    void voiceCategoryChangedPlugin(int) { page(kPluginVoice).voiceCategoryChanged(); }
    void microTuningScaleChanged(int) { page(kNormalVoice).microTuningScaleChanged(); }
    void arpChangedNormal(int) { page(kNormalVoice).showArpTypeText(); }
    void arpChangedDrum(int) { page(kDrumVoice).showArpTypeText(); }
    void arpChangedPlugin(int) { page(kPluginVoice).showArpTypeText(); }
    void phraseChangedNormal(int) { page(kNormalVoice).showPhraseText(); }
    void phraseChangedDrum(int) { page(kDrumVoice).showPhraseText(); }
    void phraseChangedPlugin(int) { page(kPluginVoice).showPhraseText(); }
    void routingSelectNormal_valueChanged(int) { page(kNormalVoice).showRouting(); }
    void routingSelectDrum_valueChanged(int) { page(kDrumVoice).showRouting(); }
    void routingSelectPlugin_valueChanged(int) { page(kPluginVoice).showRouting(); }

    void OnEditBufferLoaded(short bank, short voice);
    void OnEnterCompareMode(bool compare);
    void OnEditVoiceNameChanged(const QString& name, int kind);
    void OnDirty(bool) { refreshToolbarButtons(); }
    void OnVoiceStored(int, int) { refreshToolbarButtons(); }
    void refreshToolbarButtons();
    /// The name editor of the page shown was accepted, or left.
    void cNameEditor_textChanged();
    /// It was left with Escape: the voice's own name returns.
    void cNameEditor_abortChanged();
    // A yen sign typed into a name becomes a backslash at once.
    void OnNameEditorNormalTextChanged(const QString& text);
    void OnNameEditorDrumTextChanged(const QString& text);
    void OnNameEditorPluginTextChanged(const QString& text);
    void PlugBoardChanged(int board);
    void PlugMSBChanged(int);
    void PlugLSBChanged(int);
    /// The argument is not needed: the voice is read back from the parameter.
    void PlugVoiceChanged(int) { refreshPluginVoice(); }

private:
    IVantoVoiceData* voiceData() const { return voiceDataOf(memAPI()); }
    VoiceKind currentKind() const;
    CPopup* popup(const QString& name) const;

    CNameEditor* nameEditor(VoiceKind kind) const;
    void replaceYenSign(QLineEdit* editor, const QString& text);
    void connectPage(VoicePage& page);
    /// The slots that follow the parameters of one page's displays.
    VoicePage::Receivers displayReceivers(VoiceKind kind);
    void connectRequests();
    void connectPluginControls();
    void updateCaption();
    /// Refills the item texts of every pop-up of that page.
    void fillPageLabels(int kind);

    void followBoard();
    /// The plug-in voice takes the name of the board voice chosen, where it follows the board.
    void refreshPluginVoice();

    QStackedWidget* const m_stack;
    QPointer<CSimpleNotifier> m_boardType;
    int m_followedBoard = 0;
    bool m_nameAcceptBusy = false;
    bool m_pluginVoiceNameFollows = true;
};
