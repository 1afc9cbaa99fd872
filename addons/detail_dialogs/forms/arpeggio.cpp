/*
 * Shows the arpeggio settings and the five sub-function types on two pages that are described as
 * data and built by the base class. The type and the sub-functions appear as clickable labels
 * whose clicks are passed on through slots. connectMemAPI() makes a notifier for each of them and
 * for each voice kind, and their slots end in showArpTypeName(). As the kinds share the same
 * labels, that method lets only the kind being edited write its text.
 */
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
// From one sub-function to the next, in pixels: the labels start at y 60, 108, 156, 204 and 252.
constexpr int kSubFunctionPitch = 48;

/// Below the type, which stands at the top of the page.
const form::Group kBody = from(30, kGrid.wholePage({}));
/// Most names are short; the longer ones widen their labels.
constexpr RowLabels kLabels{.width = 80};

constexpr char kExtra[] = "00kNormalCommonExtra/";
// Spelled for the normal voice; forKind() derives the address for each kind from it.
constexpr char kType[] = "00kNormalCommonExtra/kNrmComARPType";
// `%1` takes the sub-function's number, 1 to 5, after forKind() has chosen the voice kind.
constexpr char kSubFunction[] = "00kNormalCommonExtra/kNrmComARPSF%1";
// The settings page creates the label under this name, and the constructor and the type slots find
// it by the same name.
constexpr char kTypeLabel[] = "cWaveLabel2442";

/// The form's choice of the type's bank and its captions, which never show: the type's name tells its bank.
void addUnusedBankChoice(QWidget& page)
{
    // The page owns each label as its parent. The explicit hide() matters: without it Qt would
    // show the label together with the page.
    const auto caption = [&page](const char* name, const QRect& rect) {
        auto* label = new QLabel(QObject::tr("Bank"), &page);
        label->setObjectName(name);
        label->setGeometry(rect);
        label->hide();
    };
    caption("textLabelBank", {40, 8, 38, 16});
    caption("textLabelARPBank", {39, 17, 38, 16});
    auto* bank = new CPopup(&page, "cPullDownMenuARPBank");
    bank->setGeometry(209, 7, 91, 21);
    bank->setAccessibleName(QObject::tr("Arpeggio Bank"));
    bank->hide();
}

// Sub-functions 1 to 5 get the names cWaveLabel2448 to cWaveLabel2452, clear of the type's own
// label. The page, the constructor and sfAssignChanged() must all use this function, or the lookup
// by name would miss the label.
QString subFunctionLabel(int number)
{
    return "cWaveLabel" + QString::number(2447 + number);
}

// clang-format off
Page settingsPage()
{
    // The type's hotspot has no address of its own, so its text comes from showArpTypeName().
    return {"tab0", "ARPEGGIO", {kBody},
        {{Kind::Hotspot, kTypeLabel, {}, {90, 8, 91, 16}, "Type", Side::Left,
          {.captionRect = {40, 8, 38, 16}, .captionName = "textLabel2425"}}},
        {{{20, 56}, {2393, 2426}, kExtra, {
            {"Switch", "kNrmComARPSw"},
            {"Hold", "kNrmComARPHold"},
            {"Unit Multiply", "kNrmComARPUnitMulti"},
            {"Note Limit Low", "kNrmComARPNoteLimitLow"},
            {"Note Limit High", "kNrmComARPNoteLimitHigh"},
            {"Velocity Limit Low", "kNrmComARPVeloLimitLow", 100},
            {"Velocity Limit High", "kNrmComARPVeloLimitHigh", 100},
            {"Swing", "kNrmComARPSwing"}}, kLabels},
         {{175, 56}, {2409, 2434}, kExtra, {
            {"Tempo", "kNrmComARPTempo"},
            {"Key Mode", "kNrmComARPKeyMode"},
            {"Vel Mode", "kNrmComARPVelMode"},
            {"Velocity Rate (%)", "kNrmComARPVelRate", 100},
            {"Gate Time Rate (%)", "kNrmComARPGTRate", 120},
            {"ChangeTiming", "kNrmComARPChangeTiming", 100},
            {"Quantize Value", "kNrmComARPQauntVal", 100},
            {"QuantizeStrength(%)", "kNrmComARPQuantStrength", 110}}, kLabels}}};
}
// clang-format on

Page subFunctionPage()
{
    Page page{"tab1", "SF ASSIGN", {kGrid.wholePage("Sub-Function Types")}, {}, {}};
    for (int number = 1; number <= kSubFunctionCount; ++number) {
        // For number 3 this is 96: the caption starts at 140 and is 16 high, so it ends at 156,
        // just where the label begins.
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

// The base class gets the finished page descriptions, so the body can already look up their labels
// by name.
Arpeggio::Arpeggio() : DetailDialog(staticMetaObject, "Arpeggio", kSize, {settingsPage(), subFunctionPage()})
{
    addUnusedBankChoice(*pages().front());
    connect(form::child<CHotspotLabel>(*this, kTypeLabel), &CHotspotLabel::hotspotClicked, this,
            &Arpeggio::slotArpTypeClicked);
    using Slot = void (Arpeggio::*)();
    // The order must follow the numbers, since the loop takes entry `number - 1`: sub-function 1
    // uses the first slot.
    const Slot clicks[kSubFunctionCount] = {&Arpeggio::slotSFAssign1Clicked, &Arpeggio::slotSFAssign2Clicked,
                                            &Arpeggio::slotSFAssign3Clicked, &Arpeggio::slotSFAssign4Clicked,
                                            &Arpeggio::slotSFAssign5Clicked};
    for (int number = 1; number <= kSubFunctionCount; ++number) {
        connect(form::child<CHotspotLabel>(*this, subFunctionLabel(number)), &CHotspotLabel::hotspotClicked,
                this, clicks[number - 1]);
    }
}

void Arpeggio::slotArpTypeClicked()
{
    emit signalArpTypeSelect();
}

// Needs the API to be set, as it is dereferenced at once. Makes one type notifier and five
// sub-function notifiers for each voice kind, all children of the dialog, and only then lets the
// base class connect.
void Arpeggio::connectMemAPI()
{
    IMemAPI& api = *memAPI();
    // Indexed by VoiceKind, so the order here must match the values of the enum: normal, drum,
    // plugin.
    const char* const typeSlots[] = {SLOT(arpChangedNormal(int)), SLOT(arpChangedDrum(int)),
                                     SLOT(arpChangedPlugin(int))};
    for (const VoiceKind kind : kVoiceKinds) {
        auto* type = new CSimpleNotifier(this);
        // Stored before Create() connects it, so that the slot finds the notifier from its first
        // call on.
        m_typeNotifiers.at(kind) = type;
        CSimpleNotifier::Create(api, this, forKind(kind, kType), 0, typeSlots[kind], type);
    }
    for (const VoiceKind kind : kVoiceKinds) {
        for (int number = 1; number <= kSubFunctionCount; ++number) {
            auto* assigned = new CSimpleNotifier(this);
            m_sfNotifiers.at(kind).at(number - 1) = assigned;
            // The slot's name is put together at run time, so the leading "1" that Qt's SLOT()
            // macro would add is written out. Sub-function 2 of a normal voice gives
            // "1sf2AssignChangedNormal(int)"; a slot with exactly that signature must exist. The
            // named QByteArray keeps the characters alive through the Create() call.
            const QByteArray slot = QStringLiteral("1sf%1AssignChanged%2(int)")
                                        .arg(number)
                                        .arg(forKind(kind, QStringLiteral("Normal")))
                                        .toLatin1();
            CSimpleNotifier::Create(api, this, forKind(kind, kSubFunction).arg(number), 0, slot.constData(),
                                    assigned);
        }
    }
    emit signalRegisterNotifier(kType);
    DetailDialog::connectMemAPI();
}

void Arpeggio::arpChangedNormal(int)
{
    // The argument is ignored and the value read from the notifier. Here the type is both the
    // value to name and the type that it is named by, so it is passed twice.
    CSimpleNotifier* type = m_typeNotifiers.at(kNormalVoice);
    showArpTypeName(type, type, form::child<QLabel>(*this, kTypeLabel));
    emit signalUpdateTabs();
}

void Arpeggio::arpChangedDrum(int)
{
    CSimpleNotifier* type = m_typeNotifiers.at(kDrumVoice);
    showArpTypeName(type, type, form::child<QLabel>(*this, kTypeLabel));
}

void Arpeggio::arpChangedPlugin(int)
{
    CSimpleNotifier* type = m_typeNotifiers.at(kPluginVoice);
    showArpTypeName(type, type, form::child<QLabel>(*this, kTypeLabel));
}

// A sub-function's value is named with the help of the type notifier of the same voice kind.
// `number` counts from 1, the stored notifiers from 0. The tabs are told to update even if the
// label kept its text.
void Arpeggio::sfAssignChanged(VoiceKind kind, int number)
{
    showArpTypeName(m_sfNotifiers.at(kind).at(number - 1), m_typeNotifiers.at(kind),
                    form::child<QLabel>(*this, subFunctionLabel(number)));
    emit signalUpdateTabs();
}

// Writes the name of `value` to the label, or leaves the label as it is when the voice data, a
// notifier or the label is absent, or when the value belongs to a voice kind that is not being
// edited.
void Arpeggio::showArpTypeName(CSimpleNotifier* value, CSimpleNotifier* type, QLabel* label)
{
    IVantoVoiceData* data = voiceDataOf(memAPI());
    if (!data || !value || !type || !label)
        return;
    int editedKind = kNormalVoice;
    QString kindText;
    data->getEditVoiceType(editedKind, kindText);
    // Notifiers of all three kinds feed the same label, so the address must contain the text of
    // the edited kind; otherwise a change in another kind would overwrite the name shown. An empty
    // text is contained in any address and would let every kind pass.
    if (!value->namedAddress().contains(kindText))
        return;
    // An empty name is shown as "No Type", so the label never goes blank and can still be seen and
    // clicked.
    const QString name = arpeggioTypeName(*type, value->getValue());
    label->setText(name.isEmpty() ? tr("No Type") : name);
}
