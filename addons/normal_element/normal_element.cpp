#include "addons/normal_element/normal_element.h"

#include "addons/common/forms/form_builder.h"
#include "addons/common/forms/form_helpers.h"
#include "addons/common/forms/value_names.h"
#include "addons/common/graphs/eq_edit.h"
#include "addons/common/graphs/filter_edit.h"
#include "addons/normal_element/element_layout.h"
#include "contracts/core_signatures.h"
#include "contracts/editors.h"
#include "contracts/ivanto_voice_data.h"
#include "platform/memapi/simple_notifier.h"
#include "platform/widgets/widgets.h"

using namespace element_layout;

NormalElement::NormalElement(QWidget* parent) : QWidget(parent)
{
    setObjectName("NormalElement");
    setWindowTitle(tr("Normal Element"));
    build(*this);
    connect(form::child<CHotspotLabel>(*this, kWaveLabel), &CHotspotLabel::hotspotClicked, this,
            [this] { emit openWaveSelect(m_element); });
    connect(form::child<QAbstractButton>(*this, kDetailButton), &QAbstractButton::clicked, this,
            &NormalElement::detailClick);
}

void NormalElement::setElement(int element)
{
    if (element < 1 || element > kNormalElementEditorCount)
        return;
    m_element = element;
    setWindowTitle(tr("Normal Element") + QStringLiteral(" %1").arg(element));
    form::child<QLabel>(*this, kHeading)->setText(tr("Element %1").arg(element));
}

void NormalElement::connectMemAPI()
{
    IVantoVoiceData* data = voiceDataOf(memAPI());
    if (!data || m_element == 0)
        return;
    IMemAPI& api = *memAPI();
    const int index = m_element - 1;
    api.MAPI_rebindProxies(this, index);

    auto* wave = form::child<QLabel>(*this, kWaveLabel);
    auto* eq = form::child<CEQEdit>(*this, kEQGraph);
    auto* filter = form::child<CFilterEdit>(*this, kFilterGraph);
    m_notifiers = std::make_unique<QObject>();
    watchParameter(api, m_notifiers.get(), kWaveNumber, index, [wave](const CSimpleNotifier& number) {
        wave->setText(elementWaveName(number, number.getValue()));
    });
    CSimpleNotifier::watch(api, m_notifiers.get(), eq->namedAddress(), index,
                           [eq](int type) { eq->setEQType(CEQEdit::EQType(type)); });
    CSimpleNotifier::watch(api, m_notifiers.get(), kFilterType, index,
                           [filter](int type) { filter->setFilterType(CFilterEdit::FilterType(type)); });
    fillLabelsOfPopups(&api, this);

    api.MAPI_signalSlot(CoreSignal::kEnterCompareMode, this, SLOT(OnEnterCompareMode(bool)));
    OnEnterCompareMode(data->compareMode());
}

// The graphs stay enabled: they go on showing their curves, and turn grey by themselves.
void NormalElement::OnEnterCompareMode(bool compare)
{
    enableChildrenOfClass(this, memAPI(), "CHotspotLabel", !compare);
    update();
}
