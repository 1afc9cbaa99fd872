#pragma once

#include "addons/common/framework/editor_extensions.h"
#include "addons/voice_library/deferred_action.h"
#include "contracts/ivanto_voice_data.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLayout;
class VoiceLibraryAddOn;
class YListView;

/// A workspace window that shows the voices of another library file, to be heard, copied or dragged into
/// the library. It owns the file that it has open. GUI thread.
class ImportDialog : public QWidget {
    Q_OBJECT

public:
    explicit ImportDialog(VoiceLibraryAddOn& addOn);
    ~ImportDialog() override;

    virtual IMemAPI* memAPI() const = 0;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLayout* makeSourceRows();
    QLayout* makeButtonRow();

    void openFile();
    void loadFile(const QString& fileName);
    void closeFile();
    void updateLists();
    void bankChanged(int bank);
    void voiceChanged();
    void monitorChanged(int);
    /// Offers a voice of the file for audition.
    void setMonitorVoice(int bank, int voice, IVantoVoiceData::ImportFile file);
    void OnFocusChanged(QWidget* previous, QWidget* focused);

    VoiceLibraryAddOn& m_addOn;
    QLabel* const m_fileName;
    QComboBox* const m_banks;
    YListView* const m_voices;
    QCheckBox* const m_monitor;
    DeferredAction m_monitoring;
};

using ImportIEditorExtensions = WindowExtensions<ImportDialog>;
