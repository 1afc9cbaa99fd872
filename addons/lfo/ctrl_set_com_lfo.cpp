/*
 * Lays out the controller sets and the common LFO of a normal voice in one window and ties them to
 * the edit buffer. The constructor makes the controls; connectMemAPI connects and fills them, and
 * is written so that it can run again. For the element switches, a parameter report goes through
 * an update slot to refresh, and a click through a buttonPressed slot to write. The name, dirty
 * and store signals all end in updateCaption. OnEditBufferLoaded uses the three notifiers, so
 * connectMemAPI creates them before it calls that slot.
 */
#include "addons/lfo/ctrl_set_com_lfo.h"

#include "addons/common/forms/form_helpers.h"
#include "addons/common/forms/quiet_writes.h"
#include "addons/common/framework/texts.h"
#include "addons/lfo/common_lfo_graph.h"
#include "addons/lfo/controller_sets.h"
#include "addons/lfo/element_switches.h"
#include "addons/lfo/lfo_addresses.h"
#include "contracts/core_signatures.h"
#include "platform/memapi/simple_notifier.h"
#include "platform/widgets/widgets.h"

namespace {

using form::Kind;
using form::Side;

constexpr QSize kSize(585, 419);
// The card of the controller sets ends at 4 + 212 = 216, so the two lower cards start 3 pixels
// below it. Across, 8 + 249 + 3 = 260 starts the second card, and 260 + 317 = 577 leaves the
// margin of 8.
constexpr QRect kLFOCard(kWindowMargin, 219, 249, 193);
constexpr QRect kDestinationsCard(260, 219, 317, 193);
constexpr QRect kGraphRect(104, 300, 145, 80);
constexpr int kElements = ElementSwitches::kElements;

constexpr char kUserLFOButton[] = "cOnOffButton1";
constexpr char kSpeedField[] = "CCtrlDepth_7_4";
constexpr char kTempoSpeedField[] = "CCtrlDepth_7_4_2";

struct Setting {
    Kind kind;
    const char* name;
    const char* parameter;
    int top;
    const char* caption;
    const char* fullName = ""; ///< where the caption is cut short
};

constexpr Setting kSettings[] = {
    {Kind::Popup, "cPullDownMenu1_7_4", "Wave", 259, "Wave"},
    {Kind::TextSlider, kSpeedField, "Speed", 282, "Speed"},
    {Kind::Popup, "cPullDownMenu1_7_4_2_2", "Phase", 303, "Phase"},
    {Kind::Popup, "cPullDownMenu1_7_4_2_3", "KeyOnReset", 325, "Key On\nReset"},
    {Kind::Popup, "cPullDownMenu1_7_4_2_4", "TempoSync", 347, "Sync", "Tempo sync"},
    {Kind::TextSlider, kTempoSpeedField, "TempoSpeed", 370, "Tempo\nSpeed"},
    {Kind::TextSlider, "CCtrlDepth_LFORandomSpeedDepth", "RandomSpeedDepth", 392, "Random",
     "Random speed depth"},
};

struct Destination {
    int number;
    const char* fieldName;
    QPoint field;
    const char* knobName;
    QPoint knob;
    int elementDepthsTop;
};

// The number also goes into the object name of the pop-up. A fourth destination would be called
// cPullDownMenu1_7_4, which the wave pop-up already uses.
constexpr Destination kDestinations[] = {
    {1, "CCtrlDepth_7", {280, 291}, "cDial1_3", {309, 283}, 306},
    {2, "CCtrlDepth_7_2", {279, 333}, "cDial1_4", {309, 326}, 349},
    {3, "CCtrlDepth_7_2_2", {280, 375}, "cDial1_5", {308, 367}, 391},
};

constexpr int kDestinationLeft = 341;
constexpr int kDestinationWidth = 74;
constexpr int kPhaseOffsetTop = 260;
// If kElements grew, the places missing from these two lists would become 0 without a compile
// error, and the new controls would sit at the left edge.
constexpr int kPhaseOffsetLefts[kElements] = {431, 469, 505, 543};
constexpr int kElementDepthLefts[kElements] = {430, 468, 506, 545};

QString elementLFOAddress(int element, const QString& parameter)
{
    // Elements count from 0 in the address but from 1 on the screen: the first element has
    // 00kNormalElementLFO.
    return QStringLiteral("0%1kNormalElementLFO/kNrmElmLFO").arg(element) + parameter;
}

void addElementHeading(form::Builder& builder, const QString& text, int top)
{
    const int left = ElementSwitches::columnLeft(0);
    const int right = ElementSwitches::columnLeft(kElements - 1) + ElementSwitches::kWidth;
    builder.addText(text, {left, top, right - left, kCaptionHeight});
}

/// Names a line of four controls, one for each element.
void addElementLineHeading(form::Builder& builder, const QString& text, int top)
{
    builder.addText(text, {kDestinationLeft, top, 83, kRowHeight}, Qt::AlignRight | Qt::AlignVCenter);
}

void addSettings(form::Builder& builder)
{
    builder.addGroup({"Common LFO", kLFOCard});
    for (const Setting& setting : kSettings) {
        const QRect rect(50, setting.top, 45, setting.kind == Kind::Popup ? 13 : 12);
        builder.add({setting.kind,
                     setting.name,
                     commonLFOAddress(setting.parameter),
                     rect,
                     setting.caption,
                     Side::Left,
                     {.toolTip = setting.fullName, .accessibleName = setting.fullName}});
    }
    // The button has no parameter. Its object name is what the constructor uses to connect the
    // click and OnEnterCompareMode to enable it.
    builder.add({Kind::Button,
                 kUserLFOButton,
                 {},
                 {101, 257, 57, 16},
                 "User LFO",
                 Side::None,
                 {.legend = "USER LFO"}});
    builder.addText("Envelope", {kGraphRect.x(), kGraphRect.y() - 12, kGraphRect.width(), kCaptionHeight});
    builder.addText("Delay, Fade In, Hold, Fade Out",
                    {kGraphRect.x(), kGraphRect.bottom() + 3, kGraphRect.width(), kCaptionHeight});
}

void addPhaseOffsets(form::Builder& builder)
{
    addElementLineHeading(builder, "Phase Offset", kPhaseOffsetTop);
    for (int element = 0; element < kElements; ++element) {
        const QString number = QString::number(element + 1);
        builder.add({Kind::Popup,
                     "cPullDownMenu_LFOPhaseOffset_" + number,
                     elementLFOAddress(element, "PhaseOffset"),
                     {kPhaseOffsetLefts[element], kPhaseOffsetTop, 24, kRowHeight},
                     "EL " + number,
                     Side::Above,
                     {.accessibleName = "Phase offset of element " + number}});
    }
}

void addElementDepths(form::Builder& builder, const Destination& destination)
{
    addElementLineHeading(builder, "Element Depth", destination.elementDepthsTop);
    for (int element = 0; element < kElements; ++element) {
        // The element's depth ends in Depth1 to Depth3 just like the common LFO's own depth, but
        // under the address of the element, so the two are separate values.
        builder.add({Kind::TextSlider,
                     QStringLiteral("CCtrlDepth_LFODepth%1_%2").arg(destination.number).arg(element + 1),
                     elementLFOAddress(element, "Depth" + QString::number(destination.number)),
                     {kElementDepthLefts[element], destination.elementDepthsTop, kValueFieldWidth, 14},
                     QStringLiteral("LFO depth %1 of element %2").arg(destination.number).arg(element + 1),
                     Side::None});
    }
}

void addDestination(form::Builder& builder, const Destination& destination, ElementSwitches& switches)
{
    const QString number = QString::number(destination.number);
    const int top = destination.field.y();
    // The first line has to lie above the column headings at 279, hence 291 - 14 = 277. The other
    // destinations have no headings, so 10 pixels are enough: 333 - 10 = 323.
    const int dividerY = destination.number == 1 ? top - 14 : top - 10;
    builder.addWire({{266, dividerY}, {572, dividerY}}, theme::kOutline);
    addRowNumber(builder, destination.number, {263, top});
    addDepth(builder,
             {destination.fieldName,
              {destination.field, QSize(kValueFieldWidth, kRowHeight)},
              destination.knobName,
              destination.knob,
              true},
             commonLFOAddress("Depth" + number), "LFO depth " + number);
    builder.add({Kind::Popup,
                 familyName("cPullDownMenu1_7", destination.number),
                 commonLFOAddress("Dest" + number),
                 {kDestinationLeft, top, kDestinationWidth, kRowHeight},
                 "LFO destination " + number,
                 Side::None});
    switches.addRow(builder, top - 1, "LFO destination " + number);
    addElementDepths(builder, destination);
}

void addDestinations(form::Builder& builder, ElementSwitches& switches)
{
    constexpr int kHeadingsTop = 279;
    builder.addGroup({"LFO Destinations", kDestinationsCard});
    addPhaseOffsets(builder);
    builder.addText("Depth", {277, kHeadingsTop, 31, kCaptionHeight});
    builder.addText("Destination", {kDestinationLeft, kHeadingsTop, kDestinationWidth, kCaptionHeight});
    addElementHeading(builder, "Element Switch", kHeadingsTop);
    for (const Destination& destination : kDestinations)
        addDestination(builder, destination, switches);
}

} // namespace

CtrlSet_ComLFO::CtrlSet_ComLFO()
    : LFOForm(staticMetaObject, kSize),
      m_setSwitches(new ElementSwitches(this, "CSetEl", "FEkNormalElement/kNrmElmCtrlBoxSw")),
      m_lfoSwitches(new ElementSwitches(this, "CLFOEl", "FEkNormalElement/kNrmElmLFOBoxSw"))
{
    setWindowTitle(tr("Voice Editor for Vanto QZ 6/7/8 - Normal -Init Voice - CtrlSet/Common LFO"));
    form::Builder builder(*this, staticMetaObject.className());
    // The lambda runs inside this call, once for each of the six sets, so the element switches of
    // a row follow its destination in the tab order. It needs m_setSwitches, which the initialiser
    // list has already made.
    addControllerSets(builder, kNormalVoice, width(), [&](int set, int top) {
        m_setSwitches->addRow(builder, top - 1, QStringLiteral("Set %1").arg(set));
    });
    addElementHeading(builder, "Element Switch", kSetHeadingsTop);
    addSettings(builder);
    addDestinations(builder, *m_lfoSwitches);

    // The graph is made after the builder's own controls. Only chain is called for it, so its
    // place and accessible name are set here.
    m_graph = new CCommonLFO(this);
    m_graph->setGeometry(kGraphRect);
    m_graph->setAccessibleName(tr("LFO envelope"));
    builder.chain(m_graph);

    connect(form::child<QAbstractButton>(*this, kUserLFOButton), &QAbstractButton::clicked, this,
            &CtrlSet_ComLFO::cOnOffButtonUserLFO_clicked);
}

void CtrlSet_ComLFO::connectMemAPI()
{
    // Without voice data nothing gets connected, and the connectMemAPI of the base class is not
    // reached either.
    IVantoVoiceData* data = voiceDataOf(memAPI());
    if (!data)
        return;
    IMemAPI& api = *memAPI();
    m_graph->connectMemAPI();
    // Qt matches slots given through SLOT as text at run time: renaming one without changing the
    // text here still compiles, but leaves it unconnected.
    m_setSwitches->connectMemAPI(api, this, SLOT(updateCtrlSetButtons(int)));
    m_lfoSwitches->connectMemAPI(api, this, SLOT(updateCommonLFOButtons(int)));
    // On the first run the switches are filled before their stateChanged is connected, so this
    // filling is not taken for clicks.
    updateCommonLFOButtons(0);
    updateCtrlSetButtons(0);
    // Each connect call adds a further connection, so without the flag a second run would make
    // every change write twice.
    if (!m_switchesConnected) {
        m_switchesConnected = true;
        for (COnOffButton* button : m_setSwitches->switches())
            connect(button, &COnOffButton::stateChanged, this, &CtrlSet_ComLFO::buttonPressedCtrlSet);
        for (COnOffButton* button : m_lfoSwitches->switches())
            connect(button, &COnOffButton::stateChanged, this, &CtrlSet_ComLFO::buttonPressedLFO);
    }
    // Speed and tempo speed follow tempo sync by themselves; the notifier serves the load below.
    delete m_tempoSync;
    m_tempoSync = CSimpleNotifier::Create(api, this, commonLFOAddress("TempoSync"), 0, nullptr);
    // The loop holds the addresses of the two members, so each old notifier is deleted and its
    // successor stored in the same place. On the first run the pointers are null, and deleting
    // null does nothing.
    for (const auto& [speed, name] : {std::pair{&m_speed, "Speed"}, std::pair{&m_tempoSpeed, "TempoSpeed"}}) {
        delete *speed;
        *speed = CSimpleNotifier::Create(api, this, commonLFOAddress(name), 0, nullptr);
    }

    api.MAPI_signalSlot(CoreSignal::kEditVoiceNameChanged, this,
                        SLOT(OnEditVoiceNameChanged(const QString&, int)));
    api.MAPI_signalSlot(CoreSignal::kOnDirty, this, SLOT(OnDirty(bool)));
    api.MAPI_signalSlot(CoreSignal::kVoiceStored, this, SLOT(OnVoiceStored(int, int)));
    api.MAPI_signalSlot(CoreSignal::kEditBufferLoaded, this, SLOT(OnEditBufferLoaded(short, short)));
    // The slot for the name is connected above, so a report that follows from observing finds the
    // window listening.
    data->ObserveEditVoiceName();

    // Brings the buffer that is already there into step with tempo sync. The slot ignores both
    // arguments, so -1 carries no meaning, but it does use the three notifiers made above.
    OnEditBufferLoaded(-1, -1);
    LFOForm::connectMemAPI();
    updateCaption();
}

void CtrlSet_ComLFO::OnEnterCompareMode(bool compare)
{
    LFOForm::OnEnterCompareMode(compare);
    // This comes after the base class so that it overrides whatever that did to the button, which
    // stays usable with compare on or off.
    form::child(*this, kUserLFOButton)->setEnabled(true);
    m_graph->update();
}

void CtrlSet_ComLFO::updateCaption()
{
    if (IVantoVoiceData* data = voiceDataOf(memAPI()))
        setWindowTitle(editWindowTitle(*data, translated("CtrlSet/ComLFO")));
}

void CtrlSet_ComLFO::OnDirty(bool)
{
    updateCaption();
}

void CtrlSet_ComLFO::OnVoiceStored(int, int)
{
    updateCaption();
}

void CtrlSet_ComLFO::OnEditVoiceNameChanged(const QString&, int)
{
    updateCaption();
}

void CtrlSet_ComLFO::updateCtrlSetButtons(int)
{
    m_setSwitches->refresh();
}

void CtrlSet_ComLFO::buttonPressedCtrlSet(int)
{
    m_setSwitches->write();
}

void CtrlSet_ComLFO::buttonPressedLFO(int)
{
    m_lfoSwitches->write();
}

void CtrlSet_ComLFO::updateCommonLFOButtons(int)
{
    m_lfoSwitches->refresh();
}

void CtrlSet_ComLFO::cOnOffButtonUserLFO_clicked()
{
    openUserLFOEditor();
}

void CtrlSet_ComLFO::OnEditBufferLoaded(short, short)
{
    IVantoVoiceData* data = voiceDataOf(memAPI());
    if (!data)
        return;
    // This must live until the function returns: the writes below are kept from counting as edits
    // only while it exists.
    const QuietWrites quiet(*memAPI(), *data);
    // All three values are read before the first write, because switching tempo sync can change
    // both speeds.
    const int sync = m_tempoSync->getValue();
    const int speed = m_speed->getValue();
    const int tempoSpeed = m_tempoSpeed->getValue();
    // Writing a different state first makes the write of the real one a change, so that whatever
    // depends on it reacts. A sync of 0 goes to 1 and back, any other value to 0 and back.
    m_tempoSync->setValue(sync == 0 ? 1 : 0);
    m_tempoSync->setValue(sync);
    // Switching to and fro keeps both speeds only within the ranges; a voice from the module may hold one
    // outside, and the module still has it.
    m_speed->setValue(speed);
    m_tempoSpeed->setValue(tempoSpeed);
}
