/*
 * Builds the card of controller sets for each voice kind, and small pieces that the windows reuse.
 * addControllerSets asks layoutOf for the places and sizes of the kind, then gives each row its
 * number, source buttons, depth controls and destination pop-up, and lets the caller append to it
 * through finishRow. The number of rows in the layout decides both how many sets there are and how
 * high the card is. Sets count from 1, while the vector of rows counts from 0.
 */
#include "addons/lfo/controller_sets.h"

namespace {

using form::Kind;
using form::Side;

struct Source {
    const char* legend;
    int value;
    const char* name;
};

// The order is that of the buttons from left to right. The value is what the parameter holds and
// does not follow that order: FS comes first but stands for 5. No button stands for 2, 10 or 11.
constexpr Source kSources[] = {
    {"FS", 5, "Foot switch"},         {"FC1", 4, "Foot controller 1"},
    {"FC2", 12, "Foot controller 2"}, {"BC", 7, "Breath controller"},
    {"AT", 3, "Aftertouch"},          {"PB", 0, "Pitch bend"},
    {"MW", 1, "Modulation wheel"},    {"RB", 6, "Ribbon"},
    {"AS1", 8, "Assignable 1"},       {"AS2", 9, "Assignable 2"},
};

constexpr int kCardTop = 4;
constexpr int kFirstRowTop = 42;
constexpr int kRowPitch = 30;
constexpr int kCardEndBelowLastRow = 24;
constexpr int kSourcesLeft = 30;
constexpr int kSourcePitch = 24;
// Ten buttons at a pitch of 24 make 240; the one-pixel gap after the last is left out, which gives
// 239.
constexpr int kSourcesWidth = kSourcePitch * int(std::size(kSources)) - 1;
constexpr int kDestinationWidth = 69;
constexpr int kRowNumberWidth = 14;

struct RowPlaces {
    int fieldLeft;
    QPoint knob;
    int destinationLeft;
};

/// How the sets of the voice kinds differ.
struct Layout {
    std::vector<RowPlaces> rows;
    int wellHeight;
    int destinationColumns;
    bool knobToolTip = false;
    bool numbersFirstSet = false; ///< in the object names of its value field and pop-up
    Qt::FocusPolicy sourceFocus = Qt::StrongFocus;
};

Layout layoutOf(VoiceKind kind)
{
    if (kind == kNormalVoice) {
        return {.rows = {{279, {309, 34}, 344},
                         {279, {309, 64}, 343},
                         {280, {308, 93}, 344},
                         {280, {309, 125}, 342},
                         {280, {309, 153}, 341},
                         {279, {308, 184}, 343}},
                .wellHeight = 13,
                .destinationColumns = 7,
                .knobToolTip = true};
    }
    Layout layout{.rows = {{279, {309, 34}, 343},
                           {279, {309, 64}, 343},
                           {279, {308, 93}, 343},
                           {279, {309, 125}, 343},
                           {279, {309, 153}, 343},
                           {279, {309, 184}, 343}},
                  .wellHeight = 12,
                  .destinationColumns = 6};
    // resize keeps the first two of the six rows, and the card shrinks with them.
    if (kind == kPluginVoice) {
        layout.rows.resize(2);
        layout.numbersFirstSet = true;
        layout.sourceFocus = Qt::ClickFocus;
    }
    return layout;
}

constexpr int rowTop(int set)
{
    // Set 1 lies at 42 and set 6 at 42 + 30 * 5 = 192.
    return kFirstRowTop + kRowPitch * (set - 1);
}

QString setAddress(VoiceKind kind, const char* parameter, int set)
{
    // forKind adapts the prefix of the normal voice to the kind; the parameter and the set number
    // are then appended, as in Src3.
    return forKind(kind, "FEkNormalCommonController/kNrmComCtrl") + parameter + QString::number(set);
}

void addSources(form::Builder& builder, VoiceKind kind, const Layout& layout, int set)
{
    const QString group = QStringLiteral("buttonGroupCSet%1").arg(set);
    const QString caption = QStringLiteral("Set %1 source").arg(set);
    builder.add({Kind::Container,
                 group,
                 {},
                 {kSourcesLeft, rowTop(set), kSourcesWidth, kRowHeight},
                 caption,
                 Side::None});

    // The buttons are children of the container, so their rectangles start at its corner and not
    // at kSourcesLeft. All ten share one address, and each stands for its own value.
    QRect rect(0, 0, kSourcePitch - 1, kRowHeight);
    for (const Source& source : kSources) {
        QWidget* button = builder.add(
            {Kind::Radio,
             QStringLiteral("CSet%1_%2").arg(source.legend).arg(set),
             setAddress(kind, "Src", set),
             rect,
             caption + ": " + source.name,
             Side::None,
             {.legend = source.legend, .onValue = source.value, .toolTip = source.name, .parent = group}});
        button->setFocusPolicy(layout.sourceFocus);
        rect.translate(kSourcePitch, 0);
    }
}

void addDepthAndDestination(form::Builder& builder, VoiceKind kind, const Layout& layout, int set)
{
    // at() throws if a set has no row in the layout, where [] would read past the end.
    const RowPlaces& places = layout.rows.at(set - 1);
    const auto name = [&](const QString& stem) {
        // Set 1 gives CCtrlDepth, or CCtrlDepth_1 for a plug-in voice; set 2 gives CCtrlDepth_2
        // for every kind.
        return layout.numbersFirstSet ? stem + '_' + QString::number(set) : familyName(stem, set);
    };
    // The object name of the knob gains a "_2" with each further set: cDial1, cDial1_2,
    // cDial1_2_2.
    addDepth(builder,
             {name("CCtrlDepth"),
              {places.fieldLeft, rowTop(set), kValueFieldWidth, layout.wellHeight},
              "cDial1" + QStringLiteral("_2").repeated(set - 1),
              places.knob,
              layout.knobToolTip},
             setAddress(kind, "Depth", set), QStringLiteral("Set %1 depth").arg(set));
    builder.add({Kind::Popup,
                 name("cPullDownMenu1"),
                 setAddress(kind, "Dest", set),
                 {places.destinationLeft, rowTop(set), kDestinationWidth, layout.wellHeight},
                 QStringLiteral("Set %1 destination").arg(set),
                 Side::None,
                 {.columns = layout.destinationColumns}});
}

} // namespace

QString familyName(const QString& stem, int number)
{
    return number == 1 ? stem : stem + '_' + QString::number(number);
}

void addDepth(form::Builder& builder, const DepthControls& controls, const QString& address,
              const QString& name)
{
    // The field and the knob get the same address, so both show and edit one value.
    builder.add({Kind::TextSlider, controls.fieldName, address, controls.field, name, Side::None});
    builder.add({Kind::Dial,
                 controls.knobName,
                 address,
                 {controls.knob, kKnobSize},
                 name,
                 Side::None,
                 {.numberToolTip = controls.knobToolTip}});
}

void addRowNumber(form::Builder& builder, int number, QPoint origin)
{
    builder.addText(QString::number(number), {origin, QSize(kRowNumberWidth, kRowHeight)}, Qt::AlignCenter,
                    theme::Font::Title);
}

void addControllerSets(form::Builder& builder, VoiceKind kind, int windowWidth,
                       const std::function<void(int, int)>& finishRow)
{
    const Layout layout = layoutOf(kind);
    const int sets = int(layout.rows.size());
    // Six sets make the card 192 + 24 - 4 = 212 pixels high, two make it 72 + 24 - 4 = 92.
    builder.addGroup({"Controller Sets",
                      {kWindowMargin, kCardTop, windowWidth - 2 * kWindowMargin,
                       rowTop(sets) + kCardEndBelowLastRow - kCardTop}});
    builder.addText("Set", {11, kSetHeadingsTop, 18, kCaptionHeight});
    builder.addText("Source", {kSourcesLeft, kSetHeadingsTop, kSourcesWidth, kCaptionHeight});
    builder.addText("Depth", {279, kSetHeadingsTop, 56, kCaptionHeight});
    builder.addText("Destination", {343, kSetHeadingsTop, kDestinationWidth, kCaptionHeight});

    for (int set = 1; set <= sets; ++set) {
        addRowNumber(builder, set, {13, rowTop(set)});
        addSources(builder, kind, layout, set);
        addDepthAndDestination(builder, kind, layout, set);
        // finishRow is empty by default, and calling an empty std::function throws.
        if (finishRow)
            finishRow(set, rowTop(set));
    }
}
