#pragma once

#include "addons/common/forms/form_builder.h"
#include "addons/common/forms/voice_kind.h"

#include <QPointer>
#include <QWidget>

#include <functional>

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

    /// What the window runs when a parameter that a display follows changes; each gets the new value.
    struct Receivers {
        std::function<void(int)> category;
        std::function<void(int)> routing;
        std::function<void(int)> arpeggioType;
        std::function<void(int)> phrase;
        /// Only the normal page has the micro tuning.
        std::function<void(int)> tuningScale;
    };
    /// Call it once the controls are bound.
    void connectMemAPI(IMemAPI& api, const Receivers& receivers);
    /// Brings every display in line with a newly loaded voice. Writes nothing.
    void showLoadedVoice();
    void setComparing(bool comparing);

    // The displays, which show the current values.
    void voiceCategoryChanged();
    void showRouting();
    void showArpTypeText();
    void showPhraseText();
    void microTuningScaleChanged();

private:
    CSimpleNotifier* watch(IMemAPI& api, const QString& normalAddress,
                           const std::function<void(int)>& receiver);

    const VoiceKind m_kind;
    QPointer<CSimpleNotifier> m_category;
    QPointer<CSimpleNotifier> m_routing;
    QPointer<CSimpleNotifier> m_arpeggioType;
    QPointer<CSimpleNotifier> m_phrase;
    QPointer<CSimpleNotifier> m_tuningScale;
};
