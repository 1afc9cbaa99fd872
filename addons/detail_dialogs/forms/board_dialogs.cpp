/*
 * Builds the native parameter dialogs of seven expansion boards from tables and keeps an open one
 * in step with the board in use. For each model a function returns a Board; completedPages() fills
 * in what follows from its suffix, and the base constructor hands the result to DetailDialog. Once
 * connected, a change of board type starts a timer whose check closes a visible dialog of another
 * model. Showing a dialog registers it with the voice data as the current editor, and closing it
 * is reported there too, both under the model's name.
 */
#include "addons/detail_dialogs/forms/board_dialogs.h"

#include "addons/common/forms/form_helpers.h"
#include "contracts/core_signatures.h"
#include "contracts/ivanto_voice_data.h"
#include "platform/memapi/simple_notifier.h"

using namespace detail;

/// The first page gets its name and title from the model, and every run its address prefix.
struct NativeParameterDialog::Board {
    QString suffix;
    QSize size;
    std::vector<Page> pages;

    // closeUnlessCurrent() compares this text with that of the board type's value, so the
    // spelling, as in "XBD300-KQ", has to agree with it to the letter.
    QString model() const { return "XBD300-" + suffix; }
};

namespace {

using Board = NativeParameterDialog::Board;

constexpr char kBoardType[] = "00kPluginNative/kPlgNtvPluginBoardType";

constexpr QSize kNarrow(487, 339);
constexpr QSize kWide(647, 339);
constexpr CardGrid kGrid(kNarrow);
/// For the longer names; the column to the right leaves room.
constexpr int kWideLabel = 150;
constexpr int kWiderLabel = 180;

// The title stays empty here, since completedPages() writes the one with the model name.
Page firstPage(const std::vector<form::Group>& cards, const std::vector<RowRun>& runs)
{
    return {"tab0", {}, cards, {}, runs};
}

Page secondPage(const QString& title, const std::vector<form::Group>& cards, const std::vector<RowRun>& runs)
{
    return {"tab0_2", title, cards, {}, runs};
}

RowRun column(int index, Numbering numbering, const std::vector<Row>& rows, int line = 0)
{
    return {slotAt(index, line), numbering, {}, rows};
}

/// For rows whose label, text slider and fader have three numbers in a row.
constexpr Numbering rowByRow(int label)
{
    // rowByRow(18) gives the first row label 18, text slider 19 and fader 20, and the second row
    // 21 to 23. Two send rows thus use up 18 to 23, and the run after them begins at 24.
    return {label + 1, label, 3, 3};
}

std::vector<Page> completedPages(const Board& board)
{
    // Changes a copy, as the board is const. There must be at least one page, because front() is
    // undefined on an empty vector.
    std::vector<Page> pages = board.pages;
    pages.front().title = board.model() + " NATIVE PARAMETER";
    for (Page& page : pages) {
        // arg() replaces both occurrences of %1, so the KQ's prefix is
        // "FEkPluginNativeKQ/kPlgNtvKQ" and its rows need to name just the last part of an
        // address.
        for (RowRun& run : page.runs)
            run.addressPrefix = QStringLiteral("FEkPluginNative%1/kPlgNtv%1").arg(board.suffix);
    }
    return pages;
}

// clang-format off
Board boardKQ()
{
    // Each pair of numbers is the first widget and the first label of a run. A row takes two
    // widget numbers and one label number; an empty row takes a line but no number. The first
    // column has seven lines but six parameters, hence widgets 0 to 11 and labels 42 to 47, and
    // the next column starts at 12 and 48. An added row shifts the numbers of the runs behind it.
    return {"KQ", kNarrow, {
        firstPage({beforeLine(3, kGrid.card("Switches", 0)), fromLine(3, kGrid.card("Modulation", 0)),
                   kGrid.card("Oscillators", 1), kGrid.card("Mixer and Controller", 2)}, {
            column(0, {0, 42}, {
                {"Unison Switch", "UnisonSw"},
                {"Arpeggio/StepSEQ Switch", "ArpStepSw"},
                {},
                {"Tempo", "Tempo"},
                {"LFO2 Speed", "LFO2Speed"},
                {"Sync Pitch", "SyncPitch"},
                {"FM Depth", "FMDepth"}}),
            column(1, {12, 48}, {
                {"VCO Detune", "VCODetune"},
                {"VCO1 Edge", "VCO1Edge"},
                {"VCO1 Pulse Width", "VCO1PulseWidth"},
                {"VCO1 PWM Depth", "VCO1PWMDepth"},
                {"VCO2 Edge", "VCO2Edge"},
                {"VCO2 Pulse Width", "VCO2PulseWidth"},
                {"VCO2 PWM Depth", "VCO2PWMDepth"}}),
            column(2, {26, 55}, {
                {"Mixer VCO1 Level", "MixerVCO1Level"},
                {"Mixer VCO2 Level", "MixerVCO2Level"}}),
            column(2, {30, 60}, {
                {"Mixer Ring Modulator", "MixerRingMod"},
                {"Mixer Noise Level", "MixerNoiseLevel"},
                {"Mixer Feedback Level", "MixerFeedbackLevel"}}, 2),
            column(2, {36, 57}, {
                {"Distortion Drive", "DistortionDrive"},
                {"AC1 Control Destination Param", "AC1Destination", kWideLabel},
                {"AC1 Control Depth", "AC1Depth"}}, 5)}),
        secondPage("EG", {kGrid.card("Filter", 0), kGrid.card("Amplifier", 1, 2)}, {
            column(0, {63, 85}, {
                {"VCF Filter  Mod Depth", "VCFFilterMod"},
                {},
                {},
                {"Filter  EG Depth", "FilterEGDepth"},
                {"Filter EG Attack Time", "FilterEGAttackTime"},
                {"Filter EG Decay Time", "FilterEGDecayTime"},
                {"Filter EG Sustain Level", "FilterEGSustainLevel"},
                {"Filter EG Release Time", "FilterEGReleaseTime"}}),
            column(1, {75, 91}, {{"VCA Amp Mod Depth", "VCAAmpModDepth"}}),
            column(1, {77, 92}, {
                {"AMP EG Attack Time", "AMPEGAttackTime"},
                {"AMP EG Decay Time", "AMPEGDecayTime"},
                {"AMP EG Sustain Level", "AMPEGSustainLevel"},
                {"AMP EG Release Time", "AMPEGReleaseTIme"}}, 4)})}};
}

// The KW and the KM have these rows in common, but spell a few of the parameters differently.

std::vector<Row> modeAndEQRows(const QString& mode)
{
    return {{"KM Mode", mode},
            {"Sustain Curve", "SustainCurve"},
            {},
            {"EQ Lo Frequency", "EQLoFreq"},
            {"EQ Lo Gain", "EQLoGain"},
            {"EQ Hi Frequency", "EQHiFreq"},
            {"EQ Hi Gain", "EQHiGain"}};
}

std::vector<Row> sendRows()
{
    return {{"Reverb Send", "RevSend"}, {"Chorus Send", "ChoSend"}};
}

std::vector<Row> insertionRows(const QString& feedback, const QString& dryWet)
{
    return {{"INS LFO Frequency", "InsLFOFreq"},
            {"INS LFO Depth", "InsLFODepth"},
            {"INS Feedback Level", feedback},
            {"INS Dry Wet Level", dryWet},
            {"INS Offset", "InsOffset"},
            {"INS Drive", "InsDrive"},
            {"INS Clip Curve", "InsClipCurve"},
            {"INS Delay Time", "InsDelayTime"}};
}

Board boardKW()
{
    return {"KW", kNarrow, {
        firstPage({beforeLine(3, kGrid.card("Mode", 0)), fromLine(3, kGrid.card("EQ", 0)),
                   kGrid.card("Effect Sends", 1), kGrid.card("Insertion Effect", 2)}, {
            column(0, {0, 12}, modeAndEQRows("KMMode")),
            column(1, rowByRow(18), sendRows()),
            column(2, rowByRow(24), insertionRows("InsFeedbackLevel", "InsDryWetLevel"))})}};
}

Board boardKM()
{
    // The first page numbers its 14 parameters with widgets 0 to 27 and labels 28 to 41, which is
    // why the second page goes on at 42.
    return {"KM", kNarrow, {
        firstPage({beforeLine(3, kGrid.card("Mode", 0)), fromLine(3, kGrid.card("EQ", 0)),
                   kGrid.card("Element Levels", 1), kGrid.card("Controller", 2)}, {
            column(0, {0, 28}, modeAndEQRows("Mode")),
            column(1, {12, 34}, {
                {"EL1 Level 1", "EL1Level"},
                {"EL2 Level 2", "EL2Level"},
                {"EL3 Level 3", "EL3Level"},
                {"EL4 Level 4", "EL4Level"}}),
            column(2, {20, 38}, {
                {"AC1 EL1 Level 1", "AC1EL1"},
                {"AC1 EL2 Level 2", "AC2EL2"},
                {"AC1 EL3 Level 3", "AC3EL3"},
                {"AC1 EL4 Level 4", "AC4EL4"}})}),
        secondPage("EFFECT", {kGrid.card("Effect Sends", 0), kGrid.card("Insertion Effect", 1, 2)}, {
            column(0, rowByRow(42), sendRows()),
            column(1, rowByRow(48), insertionRows("InsFeedback", "InsDryWet"))})}};
}

/// The KY and the KH.
Board noteSelectBoard(const QString& suffix)
{
    constexpr CardGrid grid(kWide);
    constexpr int kNotes = 4;
    // Counts the rows that carry a parameter; the empty row takes no numbers and is left out.
    constexpr int kRowsPerNote = 6;
    Page notes = firstPage({}, {});
    for (int index = 0; index < kNotes; ++index) {
        const QString number = QString::number(index + 1);
        const QString caption = "Note Select " + number;
        const QString parameter = "NoteSel" + number;
        notes.cards.push_back(grid.card("Note " + number, index));
        // With 24 rows in all, widgets fill 0 to 47 and labels 48 to 71. The second note (index 1)
        // starts at widget 12 and label 54, the last at 36 and 66.
        notes.runs.push_back(column(index, {2 * kRowsPerNote * index, 48 + kRowsPerNote * index}, {
            {caption, parameter},
            {},
            {caption + " Tune", parameter + "Tune"},
            {caption + " Level", parameter + "Level"},
            {caption + " Pan", parameter + "Pan", index + 1 == kNotes ? kWideLabel : 0},
            {caption + " Insertion Effect", parameter + "Ins", kWideLabel},
            {caption + (index + 1 == kNotes ? "  Rev Send" : " Rev Send"), parameter + "Rev"}}));
    }
    // The effect rows go on after the notes' last label, 71. Eight rows take widgets 72 to 87, so
    // their labels begin at 88.
    return {suffix, kWide, {notes,
        secondPage("INSERTION EFFECT", {grid.wholePage("Insertion Effect")}, {
            {slotAt(0, 0), {72, 88}, {}, {
                {"Insertion Effect Low EQ Frequency", "InsLowEQFreq"},
                {"Insertion Effect Low EQ Gain", "InsLowEQGain"},
                {"Insertion Effect High EQ Frequency", "InsHighEQFreq"},
                {"Insertion Effect High EQ Gain", "InsHighEQGain"},
                {"Insertion Effect LFO Frequency", "InsLFOFreq"},
                {"Insertion Effect LFO Depth", "InsLFODepth"},
                {"Insertion Effect Drive", "InsDrive"},
                {"Insertion Effect Dry / Wet", "InsDryWet"}}, {.width = kWiderLabel}}})}};
}

Board boardKZ()
{
    // Both operator columns have this many rows, so a change of the count moves the numbers that
    // follow: widgets 0 to 11 and 12 to 23, labels 40 to 45 and 46 to 51.
    constexpr int kOperators = 6;
    return {"KZ", kNarrow, {
        firstPage({kGrid.card("Carriers", 0), kGrid.card("Modulators", 1), kGrid.card("Common", 2)}, {
            column(0, {0, 40}, numberedRows(kOperators, "Carrier Level ", "Carrier")),
            column(1, {12, 46}, numberedRows(kOperators, "Modulator Level ", "Mod")),
            column(2, {24, 52}, {
                {"Feed Back Level", "FeedBack"},
                {"Portamento Mode", "PortamentoMode"},
                {"Portamento Step", "PortamentoStep"},
                {"Pitch Bend Step", "PitchBendStep"},
                {"AC4 Controller", "AC4Controller"},
                {"AC4 Parameter Select", "AC4ParamSelect"},
                {"AC4  Parameter Depth", "AC4ParamDepth"},
                {"Rcv Kz Sys Ex", "RcvKzSysEx"}})})}};
}

Board boardKT()
{
    return {"KT", kNarrow, {
        firstPage({kGrid.wholePage("Filter and Controllers")}, {
            column(0, {0, 44}, {
                {"FILTER EG Depth", "FilterEQDepth"},
                {},
                {"Pressure Control No.", "PressureNo"},
                {"Pressure Control Depth", "PressureDepth"},
                {"Embouchure Control No.", "EmbouchureNo"},
                {"Embouchure Control Depth", "EmbouchureDepth"},
                {"Tonguing Control No.", "TonguingNo"},
                {"Tonguing Control Depth", "TonguingDepth"}}),
            column(1, {14, 51}, {
                {"Scream Control No.", "ScreamNo"},
                {"Scream Control Depth", "ScreamDepth"},
                {"Breath Noise Control No.", "BreathNoiseNo"},
                {"Breath Noise Control Depth", "BreathNoiseDepth"},
                {"Growl Control No.", "GrowlNo"},
                {"Growl Control Depth", "GrowlDepth"},
                {"Throat Formant Control No.", "ThroatNo"},
                {"Throat Formant Control Depth", "ThroutDepth", kWideLabel}}),
            column(2, {30, 59}, {
                {"Harmonic Enhancer Control No.", "HarmonicNo", kWideLabel},
                {"Harmonic Enhancer Ctrl Depth", "HarmonicDepth", kWideLabel},
                {"Damping Control No.", "DampingNo"},
                {"Damping Control Depth", "DampingDepth"},
                {"Absorption Control No.", "AbsorptionNo"},
                {"Absorption Control Depth", "AbsorptionDepth"},
                {},
                {"Breath Mode", "BreathMode"}})})}};
}
// clang-format on

} // namespace

// The form's meta object is passed in because metaObject() would still give the base class's while
// a base constructor runs. The board is a temporary of the derived constructor, so the model name,
// which is needed later, is copied.
NativeParameterDialog::NativeParameterDialog(const QMetaObject& form, const Board& board)
    : DetailDialog(form, board.model() + " Native Parameter", board.size, completedPages(board)),
      m_model(board.model())
{
    // A timer runs after queued calls, which gives the voice edit window the first turn.
    m_boardCheck.setSingleShot(true);
    // Starting a running timer begins its wait anew, so several changes of board in quick
    // succession end in one check.
    connect(&m_boardCheck, &QTimer::timeout, this, &NativeParameterDialog::closeUnlessCurrent);
}

// The board type has to be watched first, as OnEditBufferLoaded() uses m_boardType without a test
// for null. The base class comes last, when the board of the loaded voice has been selected.
void NativeParameterDialog::connectMemAPI()
{
    m_boardType = CSimpleNotifier::watch(*memAPI(), this, kBoardType, 0, [this] { m_boardCheck.start(); });
    memAPI()->MAPI_signalSlot(CoreSignal::kEditBufferLoaded, this, SLOT(OnEditBufferLoaded(short, short)));
    const short missed = missedLoadAnnouncement(*memAPI());
    // Runs the slot once by hand, since the connection above brings later loads only.
    OnEditBufferLoaded(missed, missed);
    DetailDialog::connectMemAPI();
}

// The board is selected before the tabs are updated, so that the rows do not take their ranges and
// texts from the previous one. Without voice data the selection is skipped, but the tabs are still
// updated.
void NativeParameterDialog::OnEditBufferLoaded(short bank, short voice)
{
    if (IVantoVoiceData* data = voiceDataOf(memAPI()))
        selectBoardOfLoadedVoice(*data, m_boardType->getValue(), bank, voice);
    emit signalUpdateTabs();
}

// Runs from the timer. If the board type now reads "XBD300-KW", a visible KQ dialog closes, and
// closeEvent() tells the voice data. A hidden dialog is left alone and brought up to date by
// showEvent() when it is next shown.
void NativeParameterDialog::closeUnlessCurrent()
{
    if (!isHidden() && m_boardType->parameterText(m_boardType->getValue()) != m_model)
        close();
}

// The dialog must become current before the tabs are updated, or the rows would read from another
// board once more. Qt also sends this event when a minimised window is restored, so the
// registration may be repeated.
void NativeParameterDialog::showEvent(QShowEvent* event)
{
    if (IVantoVoiceData* data = voiceDataOf(memAPI())) {
        data->NP_setCurrentNativeParamsEditor(m_model, this);
        // While hidden, the rows took their ranges and texts from whichever board was current.
        emit signalUpdateTabs();
    }
    DetailDialog::showEvent(event);
}

// A plain hide() sends no close event, so the voice data is told of a close() but not of a hide().
void NativeParameterDialog::closeEvent(QCloseEvent* event)
{
    if (IVantoVoiceData* data = voiceDataOf(memAPI()))
        data->NP_editorClosing(m_model);
    DetailDialog::closeEvent(event);
}

// Each class passes its own staticMetaObject, which its Q_OBJECT macro declares. The KY and the KH
// share one table and differ in the suffix alone, hence in titles and addresses.
XBD300KQ::XBD300KQ() : NativeParameterDialog(staticMetaObject, boardKQ()) {}
XBD300KW::XBD300KW() : NativeParameterDialog(staticMetaObject, boardKW()) {}
XBD300KY::XBD300KY() : NativeParameterDialog(staticMetaObject, noteSelectBoard("KY")) {}
XBD300KZ::XBD300KZ() : NativeParameterDialog(staticMetaObject, boardKZ()) {}
XBD300KH::XBD300KH() : NativeParameterDialog(staticMetaObject, noteSelectBoard("KH")) {}
XBD300KM::XBD300KM() : NativeParameterDialog(staticMetaObject, boardKM()) {}
XBD300KT::XBD300KT() : NativeParameterDialog(staticMetaObject, boardKT()) {}
