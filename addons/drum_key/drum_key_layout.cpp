/*
 * Fills the drum key window from tables of fixed pixel positions. build sizes the window and
 * passes one form builder through a function for each group of controls. A table entry ties an
 * object name to a parameter address; one with an empty address is bound to no parameter here. The
 * three graphs belong to the caller and are only placed and captioned, but eq must already have
 * its named address, because the EQ type pop-up takes it over.
 */
#include "addons/drum_key/drum_key_layout.h"

#include "addons/common/forms/form_builder.h"
#include "addons/common/forms/keyboard.h"
#include "addons/common/graphs/envelope_edit.h"
#include "addons/common/graphs/eq_edit.h"
#include "addons/common/graphs/filter_edit.h"
#include "platform/widgets/images.h"

#include <QLabel>

namespace drum_key_layout {
namespace {

using form::Kind;
using form::knob;
using form::Side;

constexpr QSize kSize(638, 372);
constexpr QRect kHotSpot(0, 0, 82, 34);

// Each of these is the front of an address, the node and the start of the parameter name, and an
// entry adds the rest: kPitch + "FineTune" gives FEkDrumKeyPitch/kDrmKeyFineTune.
const QString kKey = QStringLiteral("FEkDrumKey/kDrmKey");
const QString kPitch = QStringLiteral("FEkDrumKeyPitch/kDrmKey");
const QString kFilter = QStringLiteral("FEkDrumKeyFilter/kDrmKey");
const QString kAmplitude = QStringLiteral("FEkDrumKeyAmplitude/kDrmKey");

void addBackdrop(form::Builder& form)
{
    // Neighbouring cards are 3 pixels apart, so after the first card of the second row the next
    // starts at 6 + 151 + 3 = 160. The rows end at 632, except the last: its card stops at 526 to
    // leave room for the two title lines.
    form.addGroups({
        {"Key", {6, 4, 626, 66}},
        {"Oscillator", {6, 73, 151, 95}},
        {"Pitch", {160, 73, 128, 95}},
        {"Filter", {291, 73, 112, 95}},
        {"Amplitude", {406, 73, 120, 95}},
        {"More", {529, 73, 103, 95}},
        {"Playing", {6, 171, 151, 119}},
        {"Filter Response", {160, 171, 153, 119}},
        {"Amplitude EG", {316, 171, 158, 119}},
        {"EQ", {477, 171, 155, 119}},
        {"Level, Output and Effects", {6, 293, 520, 73}},
    });
    form.addText("Drum Key", {532, 316, 96, 18}, Qt::AlignRight, theme::Font::Heading);
    form.addText("Drum Voice", {532, 334, 96, 11}, Qt::AlignRight, theme::Font::Title);
}

void addKeyboard(form::Builder& form, QWidget& window)
{
    QWidget* note = form.add({Kind::Display, kNoteLabel, {}, {32, 39, 28, 14}, "Note", Side::Above});
    // The cast is unchecked, so Kind::Display must go on making a QLabel.
    static_cast<QLabel*>(note)->setAlignment(Qt::AlignCenter);
    setTextColor(*note, theme::kFocus);

    auto* keyboard = new CKeyboard(&window, kKeyboard);
    keyboard->setFocusPolicy(Qt::StrongFocus);
    // The keyboard brings its own size, so its rectangle and the width of the hint below are read
    // from it and follow if it changes.
    form.adopt(keyboard, {{76, 30}, keyboard->size()}, "Drum Keys");
    form.addText("Play a key from C 0 to C 6 to hear and edit it.", {76, 16, keyboard->width(), 11},
                 Qt::AlignLeft);
}

// clang-format off
void addOscillator(form::Builder& form)
{
    // The wave and voice fields have an empty address and are reached by their object names, which
    // the header shares with the window.
    form.add({
        {Kind::Switch, "cOnOffButtonDrumKeySw", kKey + "Assign", {131, 80, 22, 11}, "Key", Side::Left,
         {.accessibleName = "Key Switch"}},
        {Kind::Popup, "CPullDownMenuDrumKeyWaveType", kWaveType, {44, 96, 107, 15}, "Type", Side::Left,
         {.accessibleName = "Wave Type"}},
        {Kind::Hotspot, kWaveLabel, {}, {44, 115, 107, 15}, "Wave", Side::Left, {.hotSpot = kHotSpot}},
        {Kind::Hotspot, kVoiceLabel, {}, {44, 135, 107, 25}, "Voice", Side::Left, {.hotSpot = kHotSpot}},
    });
}

void addSoundKnobs(form::Builder& form)
{
    // "Velocity" stands in three cards, so those knobs also pass the name of their card to tell
    // them apart. Within a card the knobs are 46 pixels apart across and 37 down.
    form.add({
        knob("DrumKeyPitchVelocity",     kPitch + "VeloPitchSens",         {191, 88},  "Velocity", "Pitch"),
        knob("DrumKeyPitchFine",         kPitch + "FineTune",              {237, 88},  "Fine", "Pitch"),
        knob("DrumKeyPitchCoarse",       kPitch + "CoarseTune",            {191, 125}, "Coarse", "Pitch"),
        knob("DrumKeyFilterVelocity",    kFilter + "FilterCutoffVeloSens", {311, 88},  "Velocity", "Filter"),
        knob("DrumKeyFilterReso",        kFilter + "FilterResonance",      {357, 88},  "Resonance"),
        knob("DrumKeyFilterCutOff",      kFilter + "FilterCutoffFreq",     {311, 125}, "Cutoff"),
        knob("DrumKeyFilterHPF",         kFilter + "HPFCutoffFreq",        {357, 125}, "High Pass"),
        knob("DrumKeyAmplitudeVelocity", kAmplitude + "LevelVeloSens",     {453, 88},  "Velocity", "Amplitude"),
        form::detailButton(kDetailButton, {586, 150}, "Drum Key"),
    });
    form.addText("Every setting\nof this key,\nin numbers", {535, 90, 91, 33}, Qt::AlignLeft);
}

void addPlaying(form::Builder& form)
{
    form.add({
        {Kind::Popup, "CPullDownMenuDrumKeyRcvNote", kKey + "RcvNoteOff", {92, 203, 40, 14},
         "Receive Note Off", Side::Left},
        {Kind::Popup, "CPullDownMenuDrumKeyKeyAssign", kKey + "AssignMode", {92, 226, 40, 14},
         "Key Assign", Side::Left},
        {Kind::TextSlider, "cTextSliderDrumKeyAlternateGroup", kKey + "AlternateGroup", {95, 248, 33, 15},
         "Alternate Group", Side::Left},
    });
}

void addOutput(form::Builder& form)
{
    const QString group = "buttonGroupInsEfSw";
    // The three radio buttons share one parameter, kInsertionSwitch, and differ in the value: 1
    // for A, 2 for B, 0 for THRU. Their positions count from the corner of the group, not of the
    // window, and three widths of 35 fill its 105 pixels. The group is added first because they
    // name it as their parent.
    form.add({
        knob("DrumKeyLevel",     kAmplitude + "Level",  {37, 318},  "Level"),
        knob("DrumKeyPan",       kKey + "Pan",          {83, 318},  "Pan"),
        knob("DrumKeyRandomPan", kKey + "RandomPan",    {129, 318}, "Random\nPan"),
        knob("DrumKeyAlterPan",  kKey + "AlternatePan", {173, 318}, "Alternate\nPan"),
        {Kind::Popup, kOutputPopup, kOutputSelect, {213, 324, 42, 14}, "Output", Side::Above},
        {Kind::Picture, kRoutingPicture, {}, {260, 320, 26, 39}, "Signal Path", Side::None,
         {.image = images::kDrumKeyRouting}},
        {Kind::Container, group, {}, {286, 324, 105, 13}, "Insertion Effect", Side::Above},
        {Kind::Radio, "InsEffA", kInsertionSwitch, {0, 0, 35, 13}, "Insertion Effect A", Side::None,
         {.legend = "INS A", .onValue = 1, .parent = group}},
        {Kind::Radio, "InsEffB", kInsertionSwitch, {35, 0, 35, 13}, "Insertion Effect B", Side::None,
         {.legend = "INS B", .onValue = 2, .accent = theme::kSecondAccent, .parent = group}},
        {Kind::Radio, "InsEffThru", kInsertionSwitch, {70, 0, 35, 13}, "No Insertion Effect", Side::None,
         {.legend = "THRU", .onValue = 0, .parent = group}},
        knob(kReverbSend, kKey + "ReverbSend", {436, 318}, "Reverb\nSend"),
        knob(kChorusSend, kKey + "ChorusSend", {482, 318}, "Chorus\nSend"),
    });
}
// clang-format on

void addGraph(form::Builder& form, CGraphEdit* graph, int x, const QString& name, const QString& caption)
{
    // QRect::bottom() is the last pixel row inside the rectangle, so the + 3 for the caption
    // leaves two blank rows under the graph.
    const QRect area({x, 200}, CGraphEdit::kStandardSize);
    form.adopt(graph, area, name);
    form.addText(caption, {x, area.bottom() + 3, area.width(), 11});
}

void addGraphs(form::Builder& form, CFilterEdit& filter, CEnvelopeEdit& envelope, CEQEdit& eq)
{
    addGraph(form, &filter, 164, "Filter Response", "High Pass, Cutoff");
    addGraph(form, &envelope, 324, "Amplitude Envelope", "Attack, Decay 1, Decay 2");
    // The address comes from the graph itself, so the pop-up and the graph cannot end up on
    // different parameters.
    form.add({Kind::Popup,
              "CPullDownMenuDrumEQType",
              eq.namedAddress(),
              {562, 177, 60, 15},
              "Type",
              Side::Left,
              {.accessibleName = "EQ Type"}});
    addGraph(form, &eq, 484, "EQ Response", "Frequency");
}

} // namespace

void build(QWidget& window, CFilterEdit& filter, CEnvelopeEdit& envelope, CEQEdit& eq)
{
    window.setFixedSize(kSize);
    form::Builder form(window, "DrumKey");
    // The controls are added card by card from the top down, and the tab order follows the order
    // of adding.
    addBackdrop(form);
    addKeyboard(form, window);
    addOscillator(form);
    addSoundKnobs(form);
    addPlaying(form);
    addGraphs(form, filter, envelope, eq);
    addOutput(form);
}

} // namespace drum_key_layout
