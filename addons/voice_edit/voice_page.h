#pragma once

#include "addons/common/forms/form_builder.h"
#include "addons/common/forms/voice_kind.h"

#include <QWidget>

class CNameEditor;
class CSimpleNotifier;

/// The page of one voice kind. Its controls edit their parameters by themselves; the page adds the displays
/// that follow a parameter without being bound to it. GUI thread.
class VoicePage : public QWidget {
    Q_OBJECT

public:
    VoicePage(VoiceKind kind, QWidget* parent);

    /// This page's counterpart of a control of the normal page.
    template <typename Widget>
    Widget* control(const QString& normalName) const
    {
        return form::child<Widget>(*this, forKind(m_kind, normalName));
    }

    VoiceKind kind() const { return m_kind; }
    CNameEditor* nameEditor() const;
    /// Call it once the controls are bound.
    void connectMemAPI(IMemAPI& api);
    /// Brings every list and display in line with a newly loaded voice. Writes nothing.
    void showLoadedVoice(IMemAPI& api);
    void setComparing(bool comparing);

private:
    using Receiver = void (VoicePage::*)(const CSimpleNotifier&);

    void watch(IMemAPI& api, const QString& normalAddress, Receiver receiver);
    void voiceCategoryChanged(const CSimpleNotifier& category);
    void showRouting(const CSimpleNotifier& routing);
    void showArpTypeText(const CSimpleNotifier& type);
    void showPhraseText(const CSimpleNotifier& phrase);
    void microTuningScaleChanged(const CSimpleNotifier& scale);

    const VoiceKind m_kind;
};
