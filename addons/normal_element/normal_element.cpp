/*
 * Builds the window of one element, then ties its children to that element's parameters once a
 * core is there. setElement() must come before connectMemAPI(), which rebinds the controls and
 * creates notifiers that report changes of wave, EQ type and filter type to the slots here. Those
 * slots pass the news on to a label or graph found by its object name. Clicks on the wave label
 * and the detail button leave as signals, so this class opens no dialog itself.
 */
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
    // The children must exist before the connections below look them up by name.
    build(*this);
    connect(form::child<CHotspotLabel>(*this, kWaveLabel), &CHotspotLabel::hotspotClicked, this,
            &NormalElement::waveSelectorClicked);
    connect(form::child<QAbstractButton>(*this, kDetailButton), &QAbstractButton::clicked, this,
            &NormalElement::detailButtonClicked);
}

void NormalElement::setElement(int element)
{
    // A rejected number leaves the earlier element in place, or 0 in a new window, which
    // connectMemAPI() then refuses to bind.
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

    // Replacing the owner deletes the notifiers of an earlier call with it, so a window bound
    // again stops hearing its former element.
    m_notifiers = std::make_unique<QObject>();
    // The member is set before Create(), so that waveNamesChanged() has a notifier to read
    // whenever its slot runs.
    m_waveNotifier = new CSimpleNotifier(m_notifiers.get());
    CSimpleNotifier::Create(api, this, kWaveNumber, index, SLOT(waveNamesChanged()), m_waveNotifier);
    CSimpleNotifier::Create(api, this, form::child<CEQEdit>(*this, kEQGraph)->namedAddress(), index,
                            SLOT(eqTypeChanged(int)), new CSimpleNotifier(m_notifiers.get()));
    CSimpleNotifier::Create(api, this, kFilterType, index, SLOT(filterTypeChanged(int)),
                            new CSimpleNotifier(m_notifiers.get()));
    initComboBoxesFromMemAPI();

    api.MAPI_signalSlot(CoreSignal::kEnterCompareMode, this, SLOT(OnEnterCompareMode(bool)));
    // The signal tells of later changes; this call applies the mode that already holds.
    OnEnterCompareMode(data->compareMode());
}

// The graphs stay enabled: they go on showing their curves, and turn grey by themselves. They are all that
// paints by the mode; the rest of the window repaints where a control's state changes, and a load announces
// the mode each time, so repainting the whole window here would paint every caption and frame anew.
void NormalElement::OnEnterCompareMode(bool compare)
{
    enableChildrenOfClass(this, memAPI(), "CHotspotLabel", !compare);
    for (CGraphEdit* graph : findChildren<CGraphEdit*>())
        graph->update();
}

void NormalElement::initComboBoxesFromMemAPI()
{
    if (memAPI())
        fillLabelsOfPopups(memAPI(), this);
}

void NormalElement::filterTypeChanged(int type)
{
    if (auto* filter = form::child<CFilterEdit>(*this, kFilterGraph))
        filter->setFilterType(CFilterEdit::FilterType(type));
}

void NormalElement::eqTypeChanged(int type)
{
    if (auto* eq = form::child<CEQEdit>(*this, kEQGraph))
        eq->setEQType(CEQEdit::EQType(type));
}

void NormalElement::userOrPresetWaveSelected(int)
{
    waveNamesChanged();
}

void NormalElement::waveSelectorClicked()
{
    emit openWaveSelect(m_element);
}

void NormalElement::waveNamesChanged()
{
    // userOrPresetWaveSelected() may be called before connectMemAPI() has made the notifier.
    if (memAPI() && m_waveNotifier)
        form::child<QLabel>(*this, kWaveLabel)
            ->setText(elementWaveName(*m_waveNotifier, m_waveNotifier->getValue()));
}

void NormalElement::detailButtonClicked()
{
    emit detailClick();
}
