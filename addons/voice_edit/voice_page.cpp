/*
 * Builds the page of one voice kind and keeps its displays at the core's values. The same code
 * serves each kind, with controls and addresses written in their normal-voice form. The watchers
 * set up by connectMemAPI() hand a new value to receivers from VoiceEdit, which call back into the
 * display methods here. These go to the watcher for what they show, and do nothing while it is
 * missing.
 */
#include "addons/voice_edit/voice_page.h"

#include "addons/common/forms/form_helpers.h"
#include "addons/common/forms/value_names.h"
#include "addons/voice_edit/page_layout.h"
#include "platform/memapi/simple_notifier.h"
#include "platform/widgets/widgets.h"

VoicePage::VoicePage(VoiceKind kind, QWidget* parent) : QWidget(parent), m_kind(kind)
{
    setObjectName(forKind(kind, "NormalVoice"));
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame%1").arg(kind));
    frame->resize(kPageSize);
    layOutPage(*frame, kind);

    // The limit also cuts names set by the program: "Electric Grand" from a board becomes
    // "Electric G". The editor exists only after layOutPage().
    nameEditor()->setMaxLength(kVoiceNameLength);
}

CNameEditor* VoicePage::nameEditor() const
{
    return control<CNameEditor>("cNameEditorNormal");
}

void VoicePage::connectMemAPI(IMemAPI& api, const Receivers& receivers)
{
    // Removes the watchers of an earlier connection, so that a second call does not leave two for
    // one parameter. Only direct children are deleted, which spares watchers that belong to
    // controls.
    qDeleteAll(findChildren<CSimpleNotifier*>(Qt::FindDirectChildrenOnly));
    m_category = watch(api, "00kNormalCommonExtra/kNrmComVoiceMainCategory", receivers.category);
    m_routing = watch(api, "00kNormalCommon/kNrmComInsertionConnectType", receivers.routing);
    m_arpeggioType = watch(api, "00kNormalCommonExtra/kNrmComARPType", receivers.arpeggioType);
    m_phrase = watch(api, "00kNormalAudition/kNrmAudPhraseNumber", receivers.phrase);
    if (m_kind == kNormalVoice)
        m_tuningScale = watch(api, "00kNormalCommon/kNrmComMicroTuningScale", receivers.tuningScale);
}

void VoicePage::showLoadedVoice()
{
    for (CSimpleNotifier* notifier : findChildren<CSimpleNotifier*>(Qt::FindDirectChildrenOnly))
        notifier->refresh();
}

void VoicePage::setComparing(bool comparing)
{
    nameEditor()->setReadOnly(comparing);
    setTextColor(*nameEditor(), comparing ? theme::kDisabled : theme::kValue);
    // A suffix test rather than a regular expression, which would be compiled at the first voice shown.
    for (COnOffButton* lamp : findChildren<COnOffButton*>()) {
        // Only the buttons with this ending are locked; the others stay usable in compare mode.
        if (lamp->objectName().endsWith(QLatin1StringView("_lightNormal")))
            lamp->setEnabled(!comparing);
    }
}

CSimpleNotifier* VoicePage::watch(IMemAPI& api, const QString& normalAddress,
                                  const std::function<void(int)>& receiver)
{
    // The receiver is captured by copy, since the reference may be dead by the time a value
    // arrives.
    return watchParameter(api, this, forKind(m_kind, normalAddress), 0,
                          [receiver](const CSimpleNotifier& notifier) { receiver(notifier.getValue()); });
}

void VoicePage::voiceCategoryChanged()
{
    if (!m_category)
        return;
    // The sub-category texts are refilled because the main category has changed.
    fillLabels(control<CPopup>("CPullDownMenuNormalSubCat"), m_category->memAPI());
    control<CPixmapSwitcher>("cVoiceCategoryPixmapNormal")->setCurrentImage(m_category->getValue());
}

void VoicePage::showRouting()
{
    // Images count from 0, whatever the parameter's lowest value: with a minimum of 1, value 3
    // shows image 2.
    if (m_routing)
        control<CPixmapSwitcher>("routingDisplayNormal")
            ->setCurrentImage(m_routing->getValue() - m_routing->parameterMinimum());
}

void VoicePage::showArpTypeText()
{
    if (m_arpeggioType)
        control<QLabel>("cHotspotLabelArpeggioBankTypeNormal")
            ->setText(arpeggioTypeName(*m_arpeggioType, m_arpeggioType->getValue()));
}

void VoicePage::showPhraseText()
{
    if (m_phrase)
        control<QLabel>("cHotspotLabelAuditionPhraseNormal")
            ->setText(m_phrase->parameterText(m_phrase->getValue()));
}

void VoicePage::microTuningScaleChanged()
{
    if (m_tuningScale)
        fillLabels(control<CPopup>("cPullDownMenuMicroTuningRootNormal"), m_tuningScale->memAPI());
}
