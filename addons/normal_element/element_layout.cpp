/*
 * Builds the fixed-size window for an element of a normal voice: build() frames the sections, then
 * fills them through one form::Builder. Plain controls are described to the builder by name,
 * address and place, while the graphs are created as children of the window and handed over with
 * adopt(). The loop that ends build() looks for the value fields in the window, so it has to stay
 * after the steps that add them.
 */
#include "addons/normal_element/element_layout.h"

#include "addons/common/forms/form_builder.h"
#include "addons/common/graphs/envelope_edit.h"
#include "addons/common/graphs/eq_edit.h"
#include "addons/common/graphs/filter_edit.h"
#include "addons/common/graphs/note_velo_limit.h"
#include "platform/widgets/controls/text_slider.h"

namespace element_layout {
namespace {

using form::Kind;
using form::Side;

constexpr QSize kSize(487, 359);
constexpr QSize kGraphSize = CGraphEdit::kStandardSize;
constexpr int kTextHeight = 11;

// Only the end of the address varies: "Speed" gives FEkNormalElementLFO/kNrmElmLFOSpeed.
QString lfo(const char* parameter)
{
    return QStringLiteral("FEkNormalElementLFO/kNrmElmLFO") + parameter;
}

void addBackdrop(form::Builder& form)
{
    // Three rows of frames, 3 pixels apart. Each row ends at x 483, which leaves 4 of the 487
    // pixels on the right, as on the left, so a wider frame needs a narrower neighbour.
    form.addGroups({
        {"LFO", {4, 30, 379, 91}},
        {"More", {386, 30, 97, 91}},
        {"Oscillator", {4, 124, 156, 119}},
        {"Filter", {163, 124, 158, 119}},
        {"EQ", {324, 124, 159, 119}},
        {"Pitch EG", {4, 246, 156, 108}},
        {"Filter EG", {163, 246, 158, 108}},
        {"Amplitude EG", {324, 246, 159, 108}},
    });
    // Starts empty; the object name lets the text be found and filled later.
    form.addText({}, {10, 6, 200, 18}, Qt::AlignLeft, theme::Font::Heading)->setObjectName(kHeading);
    form.addText("Normal Voice", {277, 6, 200, 18}, Qt::AlignRight, theme::Font::Title);
}

/// A value field and, right of it, a knob for the same depth, under one caption.
void addDepth(form::Builder& form, const QString& name, const QString& address, int fieldX, int knobX,
              const QString& caption)
{
    // The filter's field ends 24 pixels after 232, at 256, and its knob starts at 258. Both
    // positions are passed in because the gap varies: it is 3 pixels for the amplitude.
    const QRect field(fieldX, 69, 24, 13);
    const QRect knob({knobX, 63}, form::kKnobSize);
    const QString spoken = caption + " Depth";
    form.add({Kind::TextSlider, name + "Display", address, field, spoken, Side::None});
    // Knob and field share one address, so both stand for the same depth. The anchor joins their
    // rectangles to place the caption under the pair instead of under the knob alone.
    form.add({Kind::Dial,
              name + "Dial",
              address,
              knob,
              caption,
              Side::Below,
              {.numberToolTip = false, .accessibleName = spoken, .captionAnchor = field.united(knob)}});
}

void addLFO(form::Builder& form)
{
    form.add({
        {Kind::Popup,
         "waveTypePulldown",
         lfo("Wave"),
         {92, 47, 38, 14},
         "Wave",
         Side::Left,
         {.accessibleName = "LFO Wave"}},
        {Kind::TextSlider, "lfoSpeedSlider", lfo("Speed"), {93, 65, 38, 14}, "Speed", Side::Left},
        {Kind::Popup, "keysyncPulldown", lfo("KeyOnSync"), {92, 83, 38, 14}, "Key On Sync", Side::Left},
        {Kind::TextSlider,
         "keyOnDelaySlider",
         lfo("KeyOnDelayTime"),
         {92, 101, 38, 14},
         "Key On Delay",
         Side::Left},
    });
    form.addText("Modulation Depth", {150, 44, 217, kTextHeight});
    // The wire ends at 366, the last pixel of a text box that starts at 150 and is 217 wide.
    form.addWire(QPolygon{QPoint{150, 56}, {366, 56}}, theme::kOutline);
    addDepth(form, "pitch", lfo("PModDepth"), 150, 176, "Pitch");
    addDepth(form, "filter", lfo("FModDepth"), 232, 258, "Filter");
    addDepth(form, "amplitude", lfo("AModDepth"), 314, 341, "Amplitude");
}

void addDetail(form::Builder& form)
{
    form.addText("Tuning, level, pan,\nvelocity response\nand key scaling", {392, 47, 87, 33}, Qt::AlignLeft);
    form.add(form::detailButton(kDetailButton, {436, 106}, "Element"));
}

void addOscillator(form::Builder& form, QWidget& window)
{
    form.add({Kind::Hotspot, kWaveLabel, {}, {38, 151, 114, 19}, "Wave", Side::Left});
    form.adopt(new CNoteVeloLimit(&window, "note_vel_limit"), {39, 177, 112, 51}, "Note and Velocity Limits");
    form.addText("Vel.\nLimit", {8, 192, 27, 21}, Qt::AlignRight);
    form.addText("Note Limit", {39, 229, 112, kTextHeight});
}

void addResponse(form::Builder& form, CGraphEdit* graph, const QString& subject, const QString& popup,
                 const QString& typeAddress, int x, int popupLeft)
{
    const QRect area({x, 152}, kGraphSize);
    // Both type pop-ups show the bare caption "Type", so the accessible name adds the subject, as
    // in "Filter Type" and "EQ Type".
    form.add({Kind::Popup,
              popup,
              typeAddress,
              {popupLeft, 132, 65, 14},
              "Type",
              Side::Left,
              {.accessibleName = subject + " Type"}});
    form.adopt(graph, area, subject + " Response");
    form.addText("Frequency", {x, 229, area.width(), kTextHeight});
}

void addEnvelope(form::Builder& form, CEnvelopeEdit* graph, const QString& subject, const QString& stages,
                 int x)
{
    // The stage names take y 260 to 270, which leaves one free pixel above the graph at 272.
    form.addText(stages, {x, 260, kGraphSize.width(), kTextHeight}, Qt::AlignLeft);
    form.adopt(graph, {{x, 272}, kGraphSize}, subject + " Envelope");
}

} // namespace

// The fields of the window never go higher, whatever a definition allows.
constexpr int kFieldMaximum = 127;
// Chosen by object name in build(), so "lfoSpeedSlider" must read the same there and in addLFO();
// otherwise the field would get 127.
constexpr int kLFOSpeedMaximum = 63;

void build(QWidget& window)
{
    window.setFixedSize(kSize);
    form::Builder form(window, "NormalElement");
    addBackdrop(form);
    addLFO(form);
    addDetail(form);
    addOscillator(form, window);

    addResponse(form, new CFilterEdit(&window, kFilterGraph), "Filter", "filterTypePulldown", kFilterType,
                171, 247);
    // Created before the call because the type pop-up takes its address from the graph.
    auto* eq = new CEQEdit(CEQEdit::NormalElement, &window, kEQGraph);
    addResponse(form, eq, "EQ", "eqTypePulldown", eq->namedAddress(), 332, 409);

    const QString fiveStages = "Hold, Attack, Decays, Release";
    addEnvelope(form, new CEnvelopeEdit(CEnvelopeEdit::Pitch, &window, "pitch_env_edit"), "Pitch", fiveStages,
                11);
    addEnvelope(form, new CEnvelopeEdit(CEnvelopeEdit::Filter, &window, "filter_env_edit"), "Filter",
                fiveStages, 171);
    addEnvelope(form, new CEnvelopeEdit(CEnvelopeEdit::Amplitude, &window, "amp_env_edit"), "Amplitude",
                "Start, Attack, Decays, Release", 332);

    // The search covers every level below the window. A field added after this loop would keep the
    // maximum it was made with.
    for (CTextSlider* field : window.findChildren<CTextSlider*>())
        field->setMaxValue(field->objectName() == "lfoSpeedSlider" ? kLFOSpeedMaximum : kFieldMaximum);
}

} // namespace element_layout
