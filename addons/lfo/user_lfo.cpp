/*
 * Lays out the user LFO window and ties its template pop-up and reset button to the graph. A
 * step's knob and value field carry the same address as its graph handle and are not linked here:
 * they meet in the parameter. The constructor builds the controls of all 16 steps up front; after
 * connectMemAPI(), a notifier on the number of steps calls stepsChanged() to update which of them
 * show.
 */
#include "addons/lfo/user_lfo.h"

#include "addons/common/forms/form_helpers.h"
#include "addons/lfo/controller_sets.h"
#include "addons/lfo/lfo_addresses.h"
#include "addons/lfo/user_lfo_graph.h"
#include "contracts/core_signatures.h"
#include "contracts/ivanto_voice_data.h"
#include "platform/memapi/simple_notifier.h"
#include "platform/widgets/widgets.h"

namespace {

using form::Kind;
using form::Side;

constexpr QSize kSize(376, 465);
constexpr QRect kGraphRect(119, 32, 241, 256);
constexpr char kTemplatePopup[] = "templateComboBox";
constexpr char kResetButton[] = "ResetButton";

constexpr int kStepsPerLine = 8;

struct StepLine {
    int knobTop;
    int fieldTop;
    int knobLefts[kStepsPerLine];
};

// Each line has its own knob positions because the second column differs by a pixel, 63 against
// 64. The fields of both lines share kFieldLefts.
constexpr StepLine kStepLines[] = {{338, 368, {20, 63, 108, 152, 196, 240, 284, 328}},
                                   {402, 431, {20, 64, 108, 152, 196, 240, 284, 328}}};
constexpr int kFieldLefts[kStepsPerLine] = {22, 65, 109, 153, 197, 241, 285, 329};

void addWaveControls(form::Builder& builder)
{
    builder.add({
        {Kind::TextSlider,
         "TotSteps",
         kUserTotalStepAddress,
         {16, 44, 23, 15},
         "Total Steps",
         Side::AboveLeft},
        {Kind::Popup,
         "SlopeComboBox",
         kUserSlopeAddress,
         {13, 82, 78, 15},
         "Slope",
         Side::AboveLeft,
         {.captionAnchor = {16, 82, 75, 15}}},
        {Kind::Popup, kTemplatePopup, {}, {122, 294, 71, 11}, "Template", Side::Left},
    });
}

void addValueScale(form::Builder& builder)
{
    // The end marks lie 4 pixels inside the graph. QRect::bottom() is top + height - 1, here 287,
    // so 127 is centred at y 36, 64 at 159 and 0 at 283.
    const std::pair<const char*, int> marks[] = {
        {"127", kGraphRect.top() + 4}, {"64", kGraphRect.center().y()}, {"0", kGraphRect.bottom() - 4}};
    for (const auto& [text, y] : marks)
        builder.addText(text, {kGraphRect.left() - 23, y - kCaptionHeight / 2, 20, kCaptionHeight},
                        Qt::AlignRight | Qt::AlignVCenter);
}

void addStep(form::Builder& builder, int step)
{
    const StepLine& line = kStepLines[(step - 1) / kStepsPerLine];
    const int column = (step - 1) % kStepsPerLine;
    const QString number = QString::number(step);
    auto* knob =
        static_cast<CDial*>(builder.add({Kind::Dial,
                                         "m_Step" + number,
                                         userStepAddress(step),
                                         {QPoint(line.knobLefts[column], line.knobTop), kKnobSize},
                                         number,
                                         Side::Above,
                                         {.numberToolTip = false, .accessibleName = "Step " + number}}));
    knob->setDisableAutoHide(column == kStepsPerLine - 1);
    builder.add({Kind::TextSlider,
                 familyName("stepVal", step),
                 userStepAddress(step),
                 {kFieldLefts[column], line.fieldTop, kValueFieldWidth, 12},
                 "Step " + number,
                 Side::None});
}

} // namespace

userLFO::userLFO() : LFOForm(staticMetaObject, kSize)
{
    setWindowTitle(tr("Vanto ... User LFO"));
    form::Builder builder(*this, staticMetaObject.className());
    builder.addGroups(
        {{"User Wave", {kWindowMargin, 4, 360, 306}}, {"Step Values", {kWindowMargin, 313, 360, 145}}});
    addWaveControls(builder);
    addValueScale(builder);
    for (int step = 1; step <= kMostUserSteps; ++step)
        addStep(builder, step);
    builder.add(
        {Kind::Button, kResetButton, {}, {315, 294, 40, 11}, "Reset", Side::None, {.legend = "RESET"}});

    m_graph = new CUserLFO(this);
    m_graph->setGeometry(kGraphRect);
    m_graph->setAccessibleName(tr("User wave"));
    builder.chain(m_graph);

    auto* templates = form::child<CPopup>(*this, kTemplatePopup);
    // This pop-up has no address, so its items are given here. Their order must match
    // CUserLFO::Template, also in a translation, because the index of the item is used as the
    // template.
    templates->setLabels(tr("Random;All 0;All 64;All 127;Saw Up;Saw Down;Even Step;Odd Step"));
    connect(templates, &CPopup::selectionChanged, this, &userLFO::slotTemplateChange);
    connect(form::child<QAbstractButton>(*this, kResetButton), &QAbstractButton::clicked, this,
            &userLFO::resetDefaults);
}

// Does not call the base version, which would connect OnEnterCompareMode(). The slot needed here
// is onEnterCompareMode(), with a small o, which also covers the value fields and the graph.
void userLFO::connectMemAPI()
{
    IVantoVoiceData* data = voiceDataOf(memAPI());
    if (!data)
        return;
    initComboBoxesFromMemAPI();
    m_graph->bindUserWaveNotifiers();
    memAPI()->MAPI_signalSlot(CoreSignal::kEnterCompareMode, this, SLOT(onEnterCompareMode(bool)));
    onEnterCompareMode(data->compareMode());
    // Connecting again replaces the notifier, so that one change does not reach stepsChanged()
    // twice.
    delete m_totalSteps;
    m_totalSteps =
        CSimpleNotifier::Create(*memAPI(), this, kUserTotalStepAddress, 0, SLOT(stepsChanged(int)));
}

void userLFO::onEnterCompareMode(bool compare)
{
    LFOForm::OnEnterCompareMode(compare);
    enableChildrenOfClass(this, memAPI(), "CTextSlider", !compare);
    m_graph->update();
}

// All64 sets the steps in use to 64 and the slope to no ramps, but leaves the number of steps
// alone.
void userLFO::resetDefaults()
{
    m_graph->setFromTemplate(CUserLFO::All64);
    form::child<CPopup>(*this, kTemplatePopup)->setSelection(CUserLFO::All64);
}

void userLFO::slotTemplateChange(int item)
{
    m_graph->setFromTemplate(item);
}

void userLFO::stepsChanged(int)
{
    // The new number is not needed, since each proxy is asked to set the state of its own widget.
    // Children that are no proxy are skipped.
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (auto* proxy = dynamic_cast<TMemProxy*>(control))
            proxy->setWidgetShowState(control);
    }
}
