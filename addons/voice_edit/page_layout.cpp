/*
 * Lays out the voice editor page for a normal, drum or plug-in voice at fixed pixel positions in a
 * frame. layOutPage() runs a short-lived PageLayout, whose build() calls one method for each
 * section of the page. Most controls are described as data with the normal voice's names and
 * addresses, and add() converts these to the page's kind before the form builder creates the
 * widgets. Sections find each other's widgets by object name, so the order in build() matters: the
 * insertion lamps need the element buttons, and the cursor step needs the buttons and pop-ups it
 * changes.
 */
#include "addons/voice_edit/page_layout.h"

#include "addons/common/forms/form_builder.h"
#include "addons/common/forms/keyboard.h"
#include "platform/widgets/controls/popup.h"
#include "platform/widgets/images.h"

#include <QAbstractButton>

using form::Control;
using form::detailButton;
using form::Kind;
using form::kKnobSize;
using form::knob;
using form::Side;

namespace {

// Names and addresses are written for the normal voice; PageLayout::add() turns them into the page's kind.
const QString kCommon = QStringLiteral("00kNormalCommon/kNrmCom");
const QString kExtra = QStringLiteral("00kNormalCommonExtra/kNrmCom");
const QString kPluginElement = QStringLiteral("00kPluginElement/kPlgElm");

constexpr QSize kFieldSize(22, 15);
constexpr QSize kSwitchSize(22, 11);
constexpr QRect kHotSpot(0, 0, 82, 34);
constexpr int kEffectTypeColumns = 7;

// Gives the insertion, reverb and chorus type pop-ups the same look. The result still has the
// normal voice's name and address, so it has to go through PageLayout::add().
Control effectType(const QString& name, const QString& address, const QRect& rect, const QString& caption)
{
    return {Kind::Popup, name, address, rect, caption, Side::AboveLeft, {.columns = kEffectTypeColumns}};
}

/// A value field and, right of it, a knob for the same parameter, under one caption.
std::vector<Control> fieldAndKnob(const QString& fieldName, const QString& knobName, const QString& address,
                                  QPoint field, const QString& caption)
{
    // A field at (487, 134) puts the dial at (512, 128). The field is 22 wide and ends at x 509,
    // which leaves a gap of 3 pixels.
    const QRect dial(field + QPoint(25, -6), kKnobSize);
    // The caption is placed under this union of both rectangles, not under the dial alone. The
    // field itself has Side::None, so the caption does not appear twice.
    const QRect both = dial.united({field, kFieldSize});
    return {{Kind::TextSlider, fieldName, address, {field, kFieldSize}, caption, Side::None},
            {Kind::Dial,
             knobName,
             address,
             dial,
             caption,
             Side::Below,
             {.numberToolTip = false, .captionAnchor = both}}};
}

class PageLayout {
public:
    // Keeps a reference to the frame, which must outlive the layout.
    PageLayout(QWidget& frame, VoiceKind kind) : m_frame(frame), m_form(frame, "VoiceEdit"), m_kind(kind) {}

    void build();

private:
    // Picks the value for the page's kind. The arguments must stand in the order of the VoiceKind
    // values, because the kind is used as the index. All three are evaluated, whichever one is
    // returned.
    template <typename Value>
    Value byKind(Value normal, Value drum, Value plugin) const
    {
        // at() throws std::out_of_range for a kind beyond the three, where operator[] would read
        // outside the array.
        return std::array{normal, drum, plugin}.at(m_kind);
    }

    void add(std::vector<Control> controls);
    void addNameplate();
    void addIdentity();
    void addAudition();
    void addAmplitudeAndFilter();
    void addPitchBend();
    void addPortamento();
    void addArpeggio();
    void addControllerSets();
    void addElements();
    void addElement(int element);
    void addDrumKeys();
    void addPluginElement();
    void addInsertionEffects();
    void addInsertionLamps();
    void addSystemEffects();
    void addBoard();
    void addMasterKnobs();
    void addPlayMode();
    void addKeyboard();
    void addUnusedPopups();
    void useArrowCursors();

    QWidget& m_frame;
    form::Builder m_form;
    // Fixed for the whole run, so each section makes its choices for the same kind.
    const VoiceKind m_kind;
};

// The element section is chosen through a member pointer, so exactly one of the three runs. It
// must come before addInsertionEffects(), which on the normal page connects lamps to the element
// buttons. useArrowCursors() comes after the sections that create the controls it looks up.
void PageLayout::build()
{
    addNameplate();
    addIdentity();
    addAudition();
    addAmplitudeAndFilter();
    addPitchBend();
    addPortamento();
    addArpeggio();
    addControllerSets();
    (this->*byKind(&PageLayout::addElements, &PageLayout::addDrumKeys, &PageLayout::addPluginElement))();
    addInsertionEffects();
    addSystemEffects();
    addBoard();
    addMasterKnobs();
    addPlayMode();
    addKeyboard();
    addUnusedPopups();
    useArrowCursors();
}

// Takes the list by value because it rewrites the entries. Only the name and address are
// converted; the options, such as `.parent`, reach the form as written. Widgets created without
// this method need forKind() at their own call, unless they exist on the normal page alone.
void PageLayout::add(std::vector<Control> controls)
{
    for (Control& control : controls) {
        control.name = forKind(m_kind, control.name);
        control.address = forKind(m_kind, control.address);
    }
    m_form.add(controls);
}

void PageLayout::addNameplate()
{
    // Both lines are right-aligned to x 602 (420 + 182), 8 pixels short of the icon at 610.
    m_form.addText("VANTO-ZEPH QZ", {420, 9, 182, 18}, Qt::AlignRight, theme::Font::Heading);
    m_form.addText("Voice Editor", {420, 27, 182, 11}, Qt::AlignRight, theme::Font::Title);
    add({{Kind::Picture,
          "productIconNormal",
          {},
          {610, 8, 32, 32},
          "VANTO-ZEPH QZ",
          Side::None,
          {.image = images::kProductIcon}}});
}

void PageLayout::addIdentity()
{
    m_form.addGroup({"Voice", {8, 4, 204, 73}});
    // The literals differ in length but decay to the same pointer type when passed by value, so
    // byKind() can deduce one type for them.
    m_form.addText(byKind("Normal", "Drum", "Plug-in"), {18, 22, 70, 18}, Qt::AlignLeft,
                   theme::Font::Heading);
    add({
        {Kind::Popup,
         "CPullDownMenuNormalCat",
         kExtra + "VoiceMainCategory",
         {137, 28, 21, 14},
         "Category",
         Side::Left},
        {Kind::Picture,
         "cVoiceCategoryPixmapNormal",
         {},
         {171, 10, 32, 32},
         "Category symbol",
         Side::None,
         {.image = images::kVoiceCategories}},
        {Kind::Popup,
         "CPullDownMenuNormalSubCat",
         kExtra + "VoiceSubCategory",
         {19, 56, 68, 14},
         "Sub Category",
         Side::AboveLeft},
        {Kind::NameEditor, "cNameEditorNormal", {}, {103, 56, 103, 15}, "Name", Side::AboveLeft},
    });
}

void PageLayout::addAudition()
{
    // Written for the normal voice like the shared prefixes above; add() converts the complete
    // address.
    const QString audition = "00kNormalAudition/kNrmAud";
    m_form.addGroup({"Audition", {215, 4, 158, 73}});
    add({
        {Kind::Hotspot,
         "cHotspotLabelAuditionPhraseNormal",
         {},
         {259, 38, 100, 14},
         "Phrase",
         Side::Left,
         {.hotSpot = kHotSpot}},
        {Kind::TextSlider,
         "cTextSliderAuditionNoteShiftNormal",
         audition + "NoteShift",
         {{258, 56}, kFieldSize},
         "Note\nShift",
         Side::Left},
        {Kind::TextSlider,
         "cTextSliderAuditionVelShiftNormal",
         audition + "VeloShift",
         {{337, 56}, kFieldSize},
         "Velocity\nShift",
         Side::Left},
    });
}

// Amp knobs stand above the dividing wire at y 125 and filter knobs below it, in columns 45 pixels
// apart from x 60 to 330. A knob that a kind lacks leaves its column empty, so the others keep the
// same place on each page.
void PageLayout::addAmplitudeAndFilter()
{
    m_form.addGroup({{}, {8, 80, 365, 89}});
    m_form.addText("Amp", {14, 94, 40, 12}, Qt::AlignLeft, theme::Font::Title);
    m_form.addText("Filter", {14, 135, 40, 12}, Qt::AlignLeft, theme::Font::Title);
    m_form.addWire({{14, 125}, {366, 125}}, theme::kOutline);

    add({knob("AmpAttNormal", kExtra + "AttackTime", {60, 87}, "Attack", "Amp"),
         knob("AmpDecayNormal", kExtra + "QEDDecayTime", {105, 87}, "Decay", "Amp")});
    // Only the normal page has the sustain knob; on the other pages the column at x 150 stays
    // free.
    if (m_kind == kNormalVoice)
        add({knob("AmpSustainNormal", kExtra + "QEDSustainLevel", {150, 87}, "Sustain", "Amp")});
    // The plug-in page has a release knob too, so this test leaves out the drum page alone.
    if (m_kind != kDrumVoice)
        add({knob("AmpReleaseNormal", kExtra + "ReleaseTime", {195, 87}, "Release", "Amp")});
    add({knob("AmpVolumeNormal", kCommon + "Volume", {285, 87}, "Volume"),
         knob("AmpPanNormal", kExtra + "Pan", {330, 86}, "Pan")});

    // The filter envelope belongs to the normal page. Cutoff and resonance below are added for
    // each kind.
    if (m_kind == kNormalVoice) {
        add({knob("FilterAttackNormal", kExtra + "QEDFEGAtkTime", {60, 128}, "Attack", "Filter"),
             knob("FilterDecayNormal", kExtra + "QEDFEGDecayTime", {105, 128}, "Decay", "Filter"),
             knob("FilterReleaseNormal", kExtra + "QEDFEGReleaseTime", {195, 128}, "Release", "Filter"),
             knob("FilterDepthNormal", kExtra + "QEDFEGDepth", {240, 128}, "EG Depth", "Filter")});
    }
    add({knob("FilterCutoffNormal", kExtra + "CutoffFreq", {285, 128}, "Cutoff"),
         knob("FilterResolutionNormal", kExtra + "Resonance", {330, 128}, "Resonance")});
}

void PageLayout::addPitchBend()
{
    const QString title = "Pitch Bend";
    // On the drum page the box also fills the space of the missing portamento box: 48 + 121 ends
    // at y 169, just as 106 + 63 does there. On the other pages it ends at 103, 3 pixels above
    // that box.
    m_form.addGroup({title, {376, 48, 105, m_kind == kDrumVoice ? 121 : 55}});
    // A plug-in voice has one range parameter in place of separate lower and upper limits, so its
    // single knob stands between their two positions.
    if (m_kind == kPluginVoice) {
        add({knob("PitchBendPlugin", kCommon + "QEDPitchBendRange", {412, 64}, "Range", title)});
    } else {
        add({knob("PitchBendLowerNormal", kCommon + "QEDPitchBendLower", {390, 64}, "Lower", title),
             knob("PitchBendUpperNormal", kCommon + "QEDPitchBendUpper", {437, 64}, "Upper", title)});
    }
}

void PageLayout::addPortamento()
{
    // addPitchBend() has already stretched its box over this area on the drum page.
    if (m_kind == kDrumVoice)
        return;
    const QString title = "Portamento";
    // The normal page moves the switch left to make room for the mode pop-up: 419 + 22 ends at x
    // 441, and the pop-up starts at 446.
    const QPoint switchPosition = m_kind == kNormalVoice ? QPoint(419, 130) : QPoint(428, 136);
    m_form.addGroup({title, {376, 106, 105, 63}});
    // The visible caption is just "Switch", as it is for the arpeggio, so the accessible name says
    // which one is meant.
    add({knob("PortaTimeNormal", kCommon + "QEDPortamentoTime", {390, 128}, "Time", title),
         {Kind::Switch,
          "PortaSwitchNormal",
          kCommon + "QEDPortamentoSw",
          {switchPosition, kSwitchSize},
          "Switch",
          Side::Above,
          {.accessibleName = "Portamento Switch"}}});
    // The plug-in page keeps only the time knob and the switch.
    if (m_kind == kNormalVoice) {
        add({{Kind::Popup,
              "PortaPullDownNormal",
              kCommon + "PortamentoMode",
              {446, 129, 31, 14},
              "Mode",
              Side::Above,
              {.toolTip = "Time Mode"}},
             detailButton("cOnOffButtonPortaDetailNormal", {435, 148}, title)});
    }
}

void PageLayout::addArpeggio()
{
    m_form.addGroup({"Arpeggio", {484, 48, 118, 121}});
    // The caption anchor starts 2 pixels right of the label and ends with it at x 598, so only the
    // caption on the left moves, not the label.
    add({{Kind::Hotspot,
          "cHotspotLabelArpeggioBankTypeNormal",
          {},
          {510, 65, 88, 14},
          "Type",
          Side::Left,
          {.hotSpot = kHotSpot, .accessibleName = "Arpeggio Type", .captionAnchor = {512, 65, 86, 14}}}});
    add(fieldAndKnob("cTextSliderArpTempoNormal", "cArpTempoNormal", kExtra + "ARPTempo", {487, 134},
                     "Tempo"));
    add({
        {Kind::Switch,
         "cOnOffButtonArpeggioSwitchNormal",
         kExtra + "ARPSw",
         {{570, 110}, kSwitchSize},
         "Switch",
         Side::Above,
         {.accessibleName = "Arpeggio Switch"}},
        {Kind::Popup,
         "CPullDownMenuArpTypeNormal",
         kExtra + "ARPHold",
         {548, 129, 45, 14},
         "Hold",
         Side::AboveLeft,
         {.toolTip = "Hold"}},
        detailButton("cOnOffButtonArpDetailNormal", {552, 148}, "Arpeggio"),
    });
}

void PageLayout::addControllerSets()
{
    // Only the normal page reaches a common LFO through this button, so the legend, tool tip and
    // accessible text must all change together.
    const bool withLfo = m_kind == kNormalVoice;
    const QString purpose = withLfo ? "Open Controller Sets and Common LFO" : "Open Controller Sets";
    m_form.addGroup({"Ctrl", {605, 48, 40, 121}});
    add({{Kind::Button,
          "cOnOffButtonCtrlNormal",
          {},
          {609, 108, 32, 52},
          purpose,
          Side::None,
          {.legend = withLfo ? "CTRL\nSET\n+\nLFO" : "CTRL\nSET", .toolTip = purpose}}});
}

// The headings are separate texts placed over the columns that addElement() fills. Moving a column
// there means moving its heading here.
void PageLayout::addElements()
{
    m_form.addGroup({"Elements", {8, 172, 220, 138}});
    m_form.addText("Edit", {17, 186, 33, 11});
    m_form.addText("Switch", {56, 186, 31, 11});
    m_form.addText("Level", {87, 186, 26, 11});
    m_form.addText("Insertion Effect", {118, 186, 105, 11});
    for (int element = 1; element <= kElementCount; ++element)
        addElement(element);
}

// Adds one row for an element counted from 1. The names of the INS A and INS B buttons are also
// used by addInsertionLamps(), which finds the buttons by them, so a change has to be made in both
// places.
void PageLayout::addElement(int element)
{
    // Rows are 28 pixels apart: element 1 is at y 206 and element 4 at 290, still inside the box
    // that ends at 310.
    const int y = 206 + 28 * (element - 1);
    const auto numbered = [element](const char* text) { return QString(text).arg(element); };
    // Addresses count elements from 0 while names and captions count from 1: element 1 uses
    // 00kNormalElement and element 4 uses 03kNormalElement. The leading 0 is fixed text, so the
    // number may have only one digit.
    const QString block = QStringLiteral("0%1kNormalElement").arg(element - 1);
    const QString group = numbered("buttonGroupInsEfSwElm%1");
    // Describes one of three radio buttons that share a parameter; each stands for one value, 1
    // for INS A, 2 for INS B and 0 for THRU. The x is counted from the container, not from the
    // frame, and three widths of 35 fill its 105 pixels.
    const auto route = [&](const char* name, int x, int value, const QString& legend, QColor accent = {}) {
        return Control{Kind::Radio,
                       numbered(name),
                       block + "/kNrmElmInsEffSwitch",
                       {x, 0, 35, 13},
                       numbered("Element %1 ") + legend,
                       Side::None,
                       {.legend = legend, .onValue = value, .accent = accent, .parent = group}};
    };
    // The container is listed before the radio buttons, which name it as their parent. The knob
    // starts 8 pixels above the row's y to sit level with the lower button and switch.
    add({
        {Kind::Button,
         numbered("butt_normal_elt_%1"),
         {},
         {17, y, 33, 11},
         numbered("Open Element %1"),
         Side::None,
         {.legend = numbered("EL %1"), .toolTip = numbered("Open Element %1")}},
        {Kind::Switch,
         numbered("cOnOffButtonEl%1SwNormal"),
         block + "/kNrmElmAssign",
         {{61, y}, kSwitchSize},
         numbered("Element %1 Switch"),
         Side::None},
        knob(numbered("El%1LevelNormal"), block + "Amplitude/kNrmElmLevel", {87, y - 8},
             numbered("Element %1 Level"), {}, Side::None),
        {Kind::Container, group, {}, {118, y - 1, 105, 13}},
        route("el%1_efA_btnNormal", 0, 1, "INS A"),
        route("el%1_efB_btnNormal", 35, 2, "INS B", theme::kSecondAccent),
        route("el%1_thru_btnNormal", 70, 0, "THRU", theme::kCaption),
    });
}

// The caption describes what can be edited, so the action itself is given in the tool tip and the
// accessible name.
void PageLayout::addDrumKeys()
{
    const QString purpose = "Open Drum Key Editor";
    m_form.addGroup({"Drum Keys", {8, 172, 182, 138}});
    add({{Kind::Button,
          "cOnOffButtonKeyDrum",
          {},
          {52, 227, 32, 52},
          "Wave, pitch, filter\nand level of each key",
          Side::Right,
          {.legend = "EDIT\nKEYS", .toolTip = purpose, .accessibleName = purpose}}});
}

// Used on the plug-in page instead of the rows of elements. Its box is wider than theirs, and
// addInsertionEffects() starts further right to match.
void PageLayout::addPluginElement()
{
    m_form.addGroup({"Element", {8, 172, 243, 138}});
    add({
        {Kind::Popup,
         "cPlugMSB",
         kPluginElement + "BankMSB",
         {37, 211, 22, 15},
         "Bank MSB",
         Side::Above,
         {.sorted = true}},
        {Kind::Popup,
         "cPlugLSB",
         kPluginElement + "BankLSB",
         {90, 211, 22, 15},
         "Bank LSB",
         Side::Above,
         {.sorted = true}},
        {Kind::Popup,
         "cPlugVoice",
         kPluginElement + "VoiceNumber",
         {138, 211, 92, 15},
         "Board Voice",
         Side::Above,
         {.columns = 5}},
    });
    // The four pairs of field and knob are 59 pixels apart, at x 17, 76, 135 and 194.
    add(fieldAndKnob("cTextSliderElmLFOSpeedPlugin", "EltLFOSpeedPlugin", kPluginElement + "LFOSpeed",
                     {17, 250}, "LFO Speed"));
    add(fieldAndKnob("cTextSliderElmLFOPitchDepthPlugin", "EltLFOPitchDepthPlugin",
                     kPluginElement + "LFOPitchDepth", {76, 250}, "LFO Pitch"));
    add(fieldAndKnob("cTextSliderElmLFODelayPlugin", "EltLFODelayPlugin", kPluginElement + "LFODelay",
                     {135, 250}, "LFO Delay"));
    add(fieldAndKnob("cTextSliderElmNoteShiftPlugin_2", "EltNoteshiftPlugin", kPluginElement + "NoteShift",
                     {194, 250}, "Note Shift"));
    const QString purpose = "Open the Board's Native Parameters";
    add({detailButton("cOnOffButtonElmDetailPlugin", {113, 290}, "Element"),
         {Kind::Button,
          "cOnOffButtonNativeParamPlugin",
          {},
          {161, 289, 73, 13},
          purpose,
          Side::None,
          {.legend = "NATIVE PARAM", .toolTip = purpose}}});
}

void PageLayout::addInsertionEffects()
{
    const bool drum = m_kind == kDrumVoice;
    // Starts 3 pixels after the element box of each kind: 8 + 220 ends at 228, 8 + 182 at 190 and
    // 8 + 243 at 251. A change to one of those widths needs a change here.
    const int left = byKind(231, 193, 254);
    // The drum page moves its pop-ups and detail buttons left, which frees the right side of the
    // box for the two send knobs.
    const int typeX = drum ? 200 : 263;
    const int detailX = drum ? 254 : 316;
    // The width is worked out from the left edge, so the box ends at x 400 for each kind, 3 pixels
    // before System Effects.
    m_form.addGroup({"Insertion Effects", {left, 172, 400 - left, 138}});
    add({
        {Kind::Popup,
         "routingSelectNormal",
         kCommon + "InsertionConnectType",
         {detailX - 6, 194, 43, 14},
         "Routing",
         Side::Left},
        {Kind::Picture,
         "routingDisplayNormal",
         {},
         drum ? QRect(300, 215, 40, 85) : QRect(363, 215, 33, 86),
         "Routing diagram",
         Side::None,
         {.image = byKind(images::kNormalRouting, images::kDrumRouting, images::kPluginRouting)}},
        detailButton("cOnOffButtonInsEffADetailNormal", {detailX, 213}, "Insertion A"),
        effectType("CPullDownMenuInsEffTypeANormal", "00kNormalCommonInsA/kNrmInsAType", {typeX, 228, 92, 15},
                   "Effect A"),
        detailButton("cOnOffButtonInsEffBDetailNormal", {detailX, 256}, "Insertion B"),
        effectType("CPullDownMenuInsEffTypeBNormal", "00kNormalCommonInsB/kNrmInsBType", {typeX, 271, 92, 15},
                   "Effect B"),
    });
    // The lamps mirror the buttons made by addElement(), which exist on the normal page only.
    if (m_kind == kNormalVoice)
        addInsertionLamps();
    if (drum) {
        add({knob("InsEffReverbSendDrum", kCommon + "InsEffReverbSendLevel", {347, 203}, "To Reverb",
                  "Insertion", Side::Above),
             knob("InsEffChorusSendDrum", kCommon + "InsEffChorusSendLevel", {347, 258}, "To Chorus",
                  "Insertion")});
    }
}

/// Each lamp mirrors an element's insertion button, and a click on it is a click on that button.
void PageLayout::addInsertionLamps()
{
    // One column of lamps for one effect. `tops` holds the y of each element's lamp, and `effectY`
    // the height at which the wire meets the effect's type pop-up: 235 is about the middle of the
    // one at y 228, which is 15 high.
    struct Column {
        QString letter;
        const char* image;
        std::array<int, kElementCount> tops;
        int effectY;
    };
    for (const Column& column : {Column{"A", images::kLampA, {209, 219, 229, 239}, 235},
                                 Column{"B", images::kLampB, {250, 261, 271, 281}, 278}}) {
        // Draws a bracket along the right side of the column, from the first lamp to the last. The
        // lamps end at x 254, so it begins just beyond them.
        m_form.addWire({{255, column.tops.front() + 4},
                        {258, column.tops.front() + 4},
                        {258, column.tops.back() + 5},
                        {255, column.tops.back() + 5}});
        // Leads from the bracket to the type pop-up, which starts at x 263 on this page.
        m_form.addWire({{258, column.effectY}, {262, column.effectY}});
        for (int element = 1; element <= kElementCount; ++element) {
            const QString prefix = QStringLiteral("el%1_ef").arg(element);
            const QString meaning = QStringLiteral("Element %1 to Effect %2").arg(element).arg(column.letter);
            const QRect rect(244, column.tops.at(element - 1), 10, 10);
            // The button has the capital letter in its name and the lamp the small one:
            // el1_efA_btnNormal and el1_efa_lightNormal for element 1. Neither goes through
            // forKind(), since the normal names are already right on this page.
            auto* button = form::child<QAbstractButton>(m_frame, prefix + column.letter + "_btnNormal");
            // The cast relies on Kind::Switch creating a QAbstractButton. The lamp takes no
            // keyboard focus, so the radio button it mirrors remains the one stop for that choice.
            auto* lamp =
                static_cast<QAbstractButton*>(m_form.add({Kind::Switch,
                                                          prefix + column.letter.toLower() + "_lightNormal",
                                                          {},
                                                          rect,
                                                          QString::number(element),
                                                          Side::Left,
                                                          {.image = column.image,
                                                           .toolTip = meaning,
                                                           .accessibleName = meaning,
                                                           .captionAnchor = rect.translated(2, 0),
                                                           .focusable = false}}));
            // The lamp follows the button however it changes, by a click or by code. setChecked()
            // does not emit clicked(), so this cannot set off the connection below.
            QObject::connect(button, &QAbstractButton::toggled, lamp, &QAbstractButton::setChecked);
            // A click toggles the lamp before this runs. If the radio button was already checked,
            // click() leaves it checked and toggled() is not sent, so the lamp would stay dark;
            // the last line copies the button's state back to it.
            QObject::connect(lamp, &QAbstractButton::clicked, button, [lamp, button] {
                button->click();
                lamp->setChecked(button->isChecked());
            });
        }
    }
}

void PageLayout::addSystemEffects()
{
    // The drum page takes both sends from the same block as its other common parameters; the other
    // kinds take them from the block that starts with 01.
    const QString send = m_kind == kDrumVoice ? kCommon : QStringLiteral("01kNormalCommon/kNrmCom");
    const QString reverb = "00kNormalCommonReverb/kNrmRev";
    const QString chorus = "00kNormalCommonChorus/kNrmCho";
    m_form.addGroup({"System Effects", {403, 172, 242, 138}});
    // The two wires show the way from the chorus pop-up up to the reverb pop-up. The gap between y
    // 258 and 229 is left for the "Chorus to Reverb" knob, so moving that knob means changing both
    // wires.
    m_form.addWire({{537, 278}, {558, 278}, {558, 258}});
    m_form.addWire({{558, 229}, {558, 223}, {537, 223}});
    add({
        knob("ReverbSendNormal", send + "ReverbSend", {410, 203}, "Send", "Reverb", Side::Above),
        knob("ChorusSendNormal", send + "ChorusSend", {410, 258}, "Send", "Chorus"),
        detailButton("cOnOffButtonReverbDetailNormal", {498, 201}, "Reverb"),
        effectType("CPullDownMenuRevTypeNormal", reverb + "Type", {444, 216, 92, 15}, "Reverb"),
        detailButton("cOnOffButtonChorusDetailNormal", {498, 256}, "Chorus"),
        effectType("CPullDownMenuChorusTypeNormal", chorus + "Type", {445, 273, 95, 12}, "Chorus"),
        knob("RevPanNormal", reverb + "Pan", {566, 203}, "Pan", "Reverb", Side::Above),
        knob("RevReturnNormal", reverb + "Return", {595, 203}, "Return", "Reverb", Side::Above),
        knob("ChoToRevNormal", chorus + "ChoToRev", {546, 231}, "Chorus to Reverb", {}, Side::Left),
        knob("ChoPanNormal", chorus + "Pan", {566, 258}, "Pan", "Chorus"),
        knob("ChoReturnNormal", chorus + "Return", {595, 258}, "Return", "Chorus"),
    });
}

void PageLayout::addBoard()
{
    // The same place serves each kind: the board choice for a plug-in voice, otherwise a hint
    // about the keyboard below.
    const QRect card(8, 313, 204, 58);
    if (m_kind == kPluginVoice) {
        m_form.addGroup({"Expansion Board", card});
        add({{Kind::Popup,
              "cPluginBoardName",
              "00kPluginNative/kPlgNtvPluginBoardType",
              {18, 352, 110, 12},
              "Board",
              Side::AboveLeft}});
    } else {
        m_form.addGroup({"Keyboard", card});
        m_form.addText("Click or drag across the keys below\nto hear the voice on the module.",
                       {14, 330, 190, 30}, Qt::AlignLeft);
    }
}

void PageLayout::addMasterKnobs()
{
    // Changes only the size of a finished knob description. The top left corner stays, so the knob
    // grows to the right and downwards.
    const auto large = [](Control control) {
        control.rect.setSize({27, 29});
        return control;
    };
    const QString eq = "Master EQ";
    m_form.addGroups({{eq, {215, 313, 194, 58}}, {"Assignable Knobs", {412, 313, 116, 58}}});
    // The knobs stand 49 pixels apart straight across both boxes, from x 227 to 472.
    add({
        large(knob("MEQLowNormal", kExtra + "EQLowGain", {227, 327}, "Low", eq)),
        large(knob("MEQLowMidNormal", kExtra + "EQLowMidGain", {276, 326}, "Low Mid", eq)),
        large(knob("MEQHighMidNormal", kExtra + "EQHighMidGain", {325, 326}, "High Mid", eq)),
        large(knob("MEQHighNormal", kExtra + "EQHighGain", {374, 326}, "High", eq)),
        large(knob("CtrlAssign1Normal", kExtra + "Assign1", {423, 326}, "Assign 1")),
        large(knob("CtrlAssign2Normal", kExtra + "Assign2", {472, 326}, "Assign 2")),
    });
}

void PageLayout::addPlayMode()
{
    const QRect card(531, 313, 114, 95);
    m_form.addGroup({"Play Mode", card});
    // The drum page shows a note in place of the pop-ups, because key assign is not a setting of
    // the whole voice there.
    if (m_kind == kDrumVoice) {
        m_form.addText("Key Assign is set for\neach drum key.", {537, 330, 104, 30}, Qt::AlignLeft);
        return;
    }
    add({
        {Kind::Popup,
         "CPullDownMenuKeyOnAssignNormal",
         kCommon + "KeyOnAssign",
         {539, 356, 43, 14},
         "Key Assign",
         Side::Above},
        {Kind::Popup,
         "CPullDownMenuMonoPolyNormal",
         kCommon + "QEDMonoPoly",
         {595, 357, 44, 14},
         "Mono/Poly",
         Side::Above},
    });
    // Plug-in voices stop at key assign and mono/poly; micro tuning is on the normal page only.
    if (m_kind != kNormalVoice)
        return;
    add({
        {Kind::Popup,
         "cPullDownMenuMicroTuningRootNormal",
         kCommon + "MicroTuningRoot",
         {535, 390, 20, 14},
         "Root",
         Side::Above,
         {.accessibleName = "Micro Tuning Root"}},
        {Kind::Popup,
         "CPullDownMenuTuningScaleNormal",
         kCommon + "MicroTuningScale",
         {562, 389, 78, 14},
         "Micro Tuning",
         Side::Above,
         {.columns = 2}},
    });
}

// The form keeps a bank choice for the arpeggio, and on the normal page a second portamento mode, that it
// never shows or binds: the arpeggio label and the portamento's own pop-up stand for them.
void PageLayout::addUnusedPopups()
{
    // These pop-ups do not pass through add(), so the name is converted here, and no address is
    // given. The frame is their parent and owns them.
    const auto addHidden = [this](const char* name, const QRect& rect, const char* accessibleName) {
        auto* popup = new CPopup(&m_frame, forKind(m_kind, name));
        popup->setGeometry(rect);
        popup->setAccessibleName(accessibleName);
        // Without an explicit hide(), Qt would show the pop-up together with the frame.
        popup->hide();
        return popup;
    };
    // Only the first rectangle names its type: byKind() deduces QRect from it, and the braced
    // lists then convert to that.
    addHidden("cPullDownMenuNrmComARPBank",
              byKind(QRect(520, 60, 100, 31), {520, 60, 91, 21}, {520, 50, 91, 31}), "Arpeggio Bank");
    if (m_kind == kNormalVoice)
        addHidden("cPullDownMenuNrmComQEDPortamentoMode", {410, 150, 61, 20}, "Portamento Mode")
            ->setToolTip("Portamento Mode");
}

/// These few controls keep the plain pointer over them, unlike the other buttons and pop-ups.
void PageLayout::useArrowCursors()
{
    // Listed by their normal names and converted at the lookup below, in the same way as add()
    // converted them when the controls were made.
    QStringList names = {"cOnOffButtonReverbDetailNormal", "cOnOffButtonChorusDetailNormal"};
    // Only the plug-in page has these pop-ups, so on another page there would be nothing to find.
    if (m_kind == kPluginVoice)
        names << "cPlugMSB"
              << "cPlugLSB"
              << "cPlugVoice";
    for (const QString& name : names)
        form::child(m_frame, forKind(m_kind, name))->setCursor(Qt::ArrowCursor);
}

void PageLayout::addKeyboard()
{
    // Created directly and not through add(), so the name needs its own forKind().
    auto* keyboard = new CKeyboard(&m_frame, forKind(m_kind, "keyboardNormal"));
    // Starts 4 pixels below the cards that end at y 371. The Play Mode box goes on down to 408
    // from x 531, so the keyboard has the space to the left of it.
    keyboard->move(8, 375);
}

} // namespace

// The layout object is gone when this returns, while the widgets live on in the frame. The lamp
// connections capture only the two buttons they join, so they do not depend on it.
void layOutPage(QWidget& frame, VoiceKind kind)
{
    PageLayout(frame, kind).build();
}
