#include "addons/detail_dialogs/forms/arpeggio.h"

#include "addons/common/forms/form_helpers.h"
#include "addons/common/forms/value_names.h"
#include "platform/memapi/simple_notifier.h"
#include "platform/widgets/widgets.h"

namespace {

using namespace detail;
using form::Kind;
using form::Side;

constexpr QSize kSize(327, 350);
constexpr CardGrid kGrid(kSize);
constexpr int kSubFunctionCount = 5;
constexpr int kSubFunctionPitch = 48;

/// Below the type, which stands at the top of the page.
const form::Group kBody = from(30, kGrid.wholePage({}));
/// A little left of their values.
constexpr RowLabels kLabels{.left = -5};

constexpr char kExtra[] = "00kNormalCommonExtra/";
constexpr char kType[] = "00kNormalCommonExtra/kNrmComARPType";
constexpr char kSubFunction[] = "00kNormalCommonExtra/kNrmComARPSF%1";
constexpr char kTypeLabel[] = "cWaveLabel2442";

QString subFunctionLabel(int number)
{
    return "cWaveLabel" + QString::number(2447 + number);
}

// clang-format off
Page settingsPage()
{
    return {"tab0", "ARPEGGIO", {kBody},
        {{Kind::Hotspot, kTypeLabel, {}, {90, 8, 91, 16}, "Type", Side::Left,
          {.captionRect = {40, 8, 38, 16}, .captionName = "textLabel2425"}}},
        {{{20, 56}, {2393, 2426}, kExtra, {
            {"Switch", "kNrmComARPSw"},
            {"Hold", "kNrmComARPHold"},
            {"Unit Multiply", "kNrmComARPUnitMulti"},
            {"Note Limit Low", "kNrmComARPNoteLimitLow"},
            {"Note Limit High", "kNrmComARPNoteLimitHigh"},
            {"Velocity Limit Low", "kNrmComARPVeloLimitLow"},
            {"Velocity Limit High", "kNrmComARPVeloLimitHigh"},
            {"Swing", "kNrmComARPSwing"}}, kLabels},
         {{175, 56}, {2409, 2434}, kExtra, {
            {"Tempo", "kNrmComARPTempo"},
            {"Key Mode", "kNrmComARPKeyMode"},
            {"Vel Mode", "kNrmComARPVelMode"},
            {"Velocity Rate (%)", "kNrmComARPVelRate"},
            {"Gate Time Rate (%)", "kNrmComARPGTRate"},
            {"ChangeTiming", "kNrmComARPChangeTiming"},
            {"Quantize Value", "kNrmComARPQauntVal"},
            {"QuantizeStrength(%)", "kNrmComARPQuantStrength"}}, kLabels}}};
}
// clang-format on

Page subFunctionPage()
{
    Page page{"tab1", "SF ASSIGN", {kGrid.wholePage("Sub-Function Types")}, {}, {}};
    for (int number = 1; number <= kSubFunctionCount; ++number) {
        const int y = kSubFunctionPitch * (number - 1);
        page.controls.push_back({Kind::Hotspot,
                                 subFunctionLabel(number),
                                 QString(),
                                 {20, 60 + y, 91, 32},
                                 "SF Assign Type" + QString::number(number),
                                 Side::AboveLeft,
                                 form::Options{.captionRect = {15, 44 + y, 90, 16},
                                               .captionName = "textLabel" + QString::number(2442 + number)}});
    }
    return page;
}

} // namespace

Arpeggio::Arpeggio() : DetailDialog(staticMetaObject, "Arpeggio", kSize, {settingsPage(), subFunctionPage()})
{
    connect(form::child<CHotspotLabel>(*this, kTypeLabel), &CHotspotLabel::hotspotClicked, this,
            &DetailDialog::signalArpTypeSelect);
    for (int number = 1; number <= kSubFunctionCount; ++number) {
        connect(form::child<CHotspotLabel>(*this, subFunctionLabel(number)), &CHotspotLabel::hotspotClicked,
                this, [this, number] { emit signalArpSFAssignTypeSelect(number); });
    }
}

void Arpeggio::connectMemAPI()
{
    for (const VoiceKind kind : kVoiceKinds)
        watchTypes(kind);
    emit signalRegisterNotifier(kType);
    DetailDialog::connectMemAPI();
}

void Arpeggio::watchTypes(VoiceKind kind)
{
    const auto showType = [this, kind](const CSimpleNotifier& type) {
        showArpTypeName(kind, type, type.getValue(), *form::child<QLabel>(*this, kTypeLabel));
        if (kind == kNormalVoice)
            emit signalUpdateTabs();
    };
    const CSimpleNotifier* type = watchParameter(*memAPI(), this, forKind(kind, kType), 0, showType);

    for (int number = 1; number <= kSubFunctionCount; ++number) {
        auto* label = form::child<QLabel>(*this, subFunctionLabel(number));
        watchParameter(*memAPI(), this, forKind(kind, kSubFunction).arg(number), 0,
                       [this, kind, type, label](const CSimpleNotifier& assigned) {
                           showArpTypeName(kind, *type, assigned.getValue(), *label);
                           emit signalUpdateTabs();
                       });
    }
}

void Arpeggio::showArpTypeName(VoiceKind kind, const CSimpleNotifier& type, int value, QLabel& label)
{
    IVantoVoiceData* data = voiceDataOf(memAPI());
    if (!data)
        return;
    int editedKind = kNormalVoice;
    QString kindText;
    data->getEditVoiceType(editedKind, kindText);
    if (editedKind != kind)
        return;
    const QString name = arpeggioTypeName(type, value);
    label.setText(name.isEmpty() ? tr("No Type") : name);
}
