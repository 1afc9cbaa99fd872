#include "addons/voice_edit/voice_page.h"

#include "addons/common/forms/form_helpers.h"
#include "addons/common/forms/value_names.h"
#include "addons/voice_edit/page_layout.h"
#include "platform/memapi/simple_notifier.h"
#include "platform/widgets/widgets.h"

#include <QRegularExpression>

VoicePage::VoicePage(VoiceKind kind, QWidget* parent) : QWidget(parent), m_kind(kind)
{
    setObjectName(forKind(kind, "NormalVoice"));
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame%1").arg(kind));
    frame->resize(kPageSize);
    layOutPage(*frame, kind);

    nameEditor()->setMaxLength(kVoiceNameLength);
}

CNameEditor* VoicePage::nameEditor() const
{
    return control<CNameEditor>("cNameEditorNormal");
}

void VoicePage::connectMemAPI(IMemAPI& api)
{
    qDeleteAll(findChildren<CSimpleNotifier*>(Qt::FindDirectChildrenOnly));
    watch(api, "00kNormalCommonExtra/kNrmComVoiceMainCategory", &VoicePage::voiceCategoryChanged);
    watch(api, "00kNormalCommon/kNrmComInsertionConnectType", &VoicePage::showRouting);
    watch(api, "00kNormalCommonExtra/kNrmComARPType", &VoicePage::showArpTypeText);
    watch(api, "00kNormalAudition/kNrmAudPhraseNumber", &VoicePage::showPhraseText);
    if (m_kind == kNormalVoice)
        watch(api, "00kNormalCommon/kNrmComMicroTuningScale", &VoicePage::microTuningScaleChanged);
}

void VoicePage::showLoadedVoice(IMemAPI& api)
{
    for (CSimpleNotifier* notifier : findChildren<CSimpleNotifier*>(Qt::FindDirectChildrenOnly))
        notifier->refresh();
    fillLabelsOfPopups(&api, this);
}

void VoicePage::setComparing(bool comparing)
{
    nameEditor()->setReadOnly(comparing);
    setTextColor(*nameEditor(), comparing ? theme::kDisabled : theme::kValue);
    static const QRegularExpression lampName(QStringLiteral("_lightNormal$"));
    for (COnOffButton* lamp : findChildren<COnOffButton*>(lampName))
        lamp->setEnabled(!comparing);
}

void VoicePage::watch(IMemAPI& api, const QString& normalAddress, Receiver receiver)
{
    watchParameter(api, this, forKind(m_kind, normalAddress), 0, std::bind_front(receiver, this));
}

void VoicePage::voiceCategoryChanged(const CSimpleNotifier& category)
{
    fillLabels(control<CPopup>("CPullDownMenuNormalSubCat"), category.memAPI());
    control<CPixmapSwitcher>("cVoiceCategoryPixmapNormal")->setCurrentImage(category.getValue());
}

void VoicePage::showRouting(const CSimpleNotifier& routing)
{
    control<CPixmapSwitcher>("routingDisplayNormal")
        ->setCurrentImage(routing.getValue() - routing.parameterMinimum());
}

void VoicePage::showArpTypeText(const CSimpleNotifier& type)
{
    control<QLabel>("cHotspotLabelArpeggioBankTypeNormal")->setText(arpeggioTypeName(type, type.getValue()));
}

void VoicePage::showPhraseText(const CSimpleNotifier& phrase)
{
    control<QLabel>("cHotspotLabelAuditionPhraseNormal")->setText(phrase.parameterText(phrase.getValue()));
}

void VoicePage::microTuningScaleChanged(const CSimpleNotifier& scale)
{
    fillLabels(control<CPopup>("cPullDownMenuMicroTuningRootNormal"), scale.memAPI());
}
