#pragma once

#include "addons/voice_library/deferred_action.h"
#include "addons/voice_library/views/voice_list.h"

#include <QMenu>
#include <QPointer>
#include <QWidget>

#include <atomic>
#include <optional>

class QAbstractItemView;
class QTabWidget;
class QToolBar;
class VoiceLibraryAddOn;

/// The form of the library window: a tab for each bank, kept in step with the core's voices.
/// It lives on the GUI thread; only updateLibrary() and updateUI() may be called from others.
class VoiceLibrary : public QWidget {
    Q_OBJECT

public:
    /// As a bank or a voice: every one.
    static constexpr int kAll = -1;

    explicit VoiceLibrary(VoiceLibraryAddOn& addOn);
    ~VoiceLibrary() override;

    virtual IMemAPI* memAPI() const = 0;

    /// The voice that commands act on: that of an open context menu, or else the first selected one.
    /// A closed window has none, so that no key can change a voice that is out of sight.
    std::optional<YVoiceItem> selectedItem() const;
    bool hasSelection() const { return selectedItem().has_value(); }
    bool canPaste() const;
    bool canInitVoice() const;

    /// The events that carry the two refreshes below to the GUI thread.
    enum MessageType { UpdateUIMessage = 3300, UpdateLibraryMessage = 3301 };

    /// Enables the toolbar's controls and sets the caption: at once when `now` is true on the GUI thread,
    /// otherwise by a posted event, which serves every call made until it arrives.
    void updateUI(bool now = false);
    /// Reads rows anew from the core. All banks means new tabs. Off the GUI thread a request is posted,
    /// and further ones are dropped until it has been served.
    void updateLibrary(int bank, int voice);

    /// Gives a voice the name that the user typed, or says why not.
    void renameVoice(short bank, short voice, QString name);

    /// Enables or disables the first of the toolbar's buttons of that name.
    void setToolButtonEnabled(const QString& name, bool enabled);

    /// The view of a bank's tab, built now if it has not been yet; null past the last tab.
    Q_INVOKABLE QAbstractItemView* bankView(int page);

public slots:
    void OnViewModeDetails();
    void OnViewModeList();
    void OnCopy();
    void OnPaste();
    void OnInitVoice();
    void OnEdit();
    /// Marks the library modified and shows the change. A call made while one runs is dropped.
    void OnLibraryChanged(int bank, int voice);

signals:
    void OpenVoiceEditor(int bank, int voice);
    void MonitorVoice(int bank, int voice);
    /// What the commands can do may have changed.
    void stateRefreshed();

protected:
    VoiceLibraryAddOn& libraryAddOn() const { return m_addOn; }
    IVantoVoiceData* voiceData() const { return voiceDataOf(memAPI()); }
    /// The toolbar that all windows share; null while there is none.
    QToolBar* toolbar() const;
    void connectMemAPI();

    void customEvent(QEvent* event) override;
    void showEvent(QShowEvent*) override { updateUI(); }
    void hideEvent(QHideEvent*) override { updateUI(); }
    void focusInEvent(QFocusEvent*) override { focusView(); }
    void closeEvent(QCloseEvent* event) override;

private slots:
    void OnLibraryOpened();
    void OnLibraryNew();
    void OnVoiceLibraryModified();
    void OnEditBufferLoaded(short bank);
    void OnVoiceStored(int bank, int voice) { OnLibraryChanged(bank, voice); }
    void OnLibrarySaved() { updateUI(); }
    void OnDirtyEditVoice(bool) { updateUI(); }
    /// What Store and Compare can do follows compare mode.
    void OnStateChanged() { updateUI(); }

private:
    enum class ViewMode { Details, List };

    void setViewMode(ViewMode mode);
    void rebuildTabs();
    void restartTabs();
    void clearTabs();
    template <class View>
    IVoiceList* makeView(short bank);
    QWidget* buildBankTabs(IVantoVoiceData& data, short bank);
    /// A tab's list, which takes the place of the tab's stand-in when first asked for.
    IVoiceList* voiceList(int page);
    /// The lists built so far. A tab that has none yet reads its rows when it gets one.
    QList<IVoiceList*> voiceLists() const;
    /// The shown tab's list, which is always built.
    IVoiceList* currentList() const;
    void focusView();
    void readRows(IVoiceList& list, int voice);
    void refreshState();

    void OnTabPageChanged();
    void OnFocusChanged(QWidget* previous, QWidget* focused);
    void offerSelection();
    /// A click on a voice, or a selection that may have changed: `monitor` asks to hear the voice.
    void itemSelected(const std::optional<YVoiceItem>& item, bool monitor);
    void voiceSelected();
    void voiceSelectedIcon();
    void openVoiceEditor(const YVoiceItem& item);
    void emitOpenVoiceEditor(int bank, int voice);
    /// What a close does besides hiding.
    void windowClosing(QCloseEvent* event);
    void launchContextMenu(const QPoint& position);
    void showContextMenu(const QPoint& position);

    VoiceLibraryAddOn& m_addOn;
    QTabWidget* const m_tabs;
    /// The bank of each tab.
    QList<short> m_banks;
    ViewMode m_viewMode = ViewMode::Details;
    std::optional<YVoiceItem> m_contextItem;
    QPointer<QMenu> m_contextMenu;
    DeferredAction m_opening;
    /// -1 while no message of that type is waiting.
    std::atomic<int> m_pendingUIUpdates = -1;
    std::atomic<int> m_pendingLibraryUpdates = -1;
    /// Taken by OnLibraryChanged() only by trying, so that a nested or concurrent call is dropped.
    std::atomic_flag m_changeLock;
};
