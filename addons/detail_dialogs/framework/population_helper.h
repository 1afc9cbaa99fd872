#pragma once

#include "addons/common/forms/voice_kind.h"

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <vector>

class CSimpleNotifier;
class DetailDialog;

/// Makes one form serve every kind of voice, and keeps its pages in step with the parameter memory: pop-up
/// items, parameter names, values and compare mode. It never writes a parameter. GUI thread.
class DetailDialogsPopulationHelper : public QObject {
    Q_OBJECT

public:
    /// Serves the dialog's signals. The dialog outlives the helper.
    DetailDialogsPopulationHelper(DetailDialog& dialog, VoiceKind kind);

    /// Rewrites the controls' addresses for the voice kind and binds them at the dialog's bindingIndex().
    void attach(IMemAPI& api);

public slots:
    void slotInitialise();
    /// Does nothing before slotInitialise() and while a refresh is running. Inside a RefreshBatch it runs
    /// once, at the batch's end, however often it is asked.
    void slotUpdateTabs();
    void slotRegisterNotifier(const QString& address);
    void slotSetEditChannel(int channel) { m_editChannel = channel; }
    void slotEnterCompareMode(bool on);
    void slotOnEditBufferLoaded() { updateTabsSoon(); }

protected:
    /// A dialog that is shown again catches up with what it missed while hidden.
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void slotWatchedValueReported(int value);

private:
    /// Loading a voice asks for a refresh many times over; one, ahead of the repaint, serves them all. Inside
    /// a RefreshBatch, such as a load's, the update runs once at its end, with each control refreshed once.
    void updateTabsSoon();
    /// The widgets on all pages.
    QList<QWidget*> pageWidgets() const;
    /// Turns an address of the normal voice into that of the dialog's kind of voice.
    void rewriteAddressForKind(QString& address) const;
    void rewriteProxyAddresses();
    /// Gives the page's pull-downs and pop-ups the texts of their parameters' values.
    void fillMenus(QWidget* page) const;
    bool isKnown(const QString& address) const;
    void refreshControls();
    void updateNameLabels();
    void updateTabs();
    bool watchedValuesChanged() const;

    DetailDialog& m_dialog;
    const VoiceKind m_kind;
    IMemAPI* m_api = nullptr;
    int m_editChannel = 0;
    bool m_initialised = false;
    bool m_updating = false;
    bool m_updatePosted = false;
    /// An update came while the dialog was hidden.
    bool m_missedUpdate = false;
    /// Each notifier with the value that the pages show.
    struct Watched {
        QPointer<CSimpleNotifier> notifier;
        int value = 0;
    };
    std::vector<Watched> m_watched;
    /// The RefreshBatch in which the pages were last updated.
    std::uint64_t m_updatedInBatch = 0;
};
