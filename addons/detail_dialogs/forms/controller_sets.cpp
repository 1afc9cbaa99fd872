/*
 * Lays out two controller set forms from small tables and arithmetic on positions and numbers.
 * setsPage() and setsAndLFOPage() let the helpers fill a Page with controls, which the
 * constructors hand to DetailDialog. Widget numbers run on from one helper to the next and may be
 * shared by different kinds of widget; buttons that share one are told apart by a repeat count. A
 * change in the number of controls in one helper therefore shifts the numbers from which later
 * ones must start.
 */
#include "addons/detail_dialogs/forms/controller_sets.h"

#include <QPushButton>

// These two forms are drawn around rows of push buttons that carry fixed texts and do nothing.

namespace {

using namespace detail;
using form::Kind;
using form::Side;

constexpr QSize kSetsSize(565, 300);
constexpr QSize kSetsAndLFOSize(585, 450);

constexpr int kSourceButtons = 10;
constexpr int kElements = 4;
constexpr int kSetCount = 6;
constexpr int kLFODestinations = 3;
constexpr int kSetPitch = 30;
constexpr int kElementPitch = 38;

/// An object name; the second and later widgets that share a number have "_2" and so on behind it.
QString named(const char* kind, int number, int repeat = 1)
{
    const QString name = kind + QString::number(number);
    // named("pushButton", 107, 5) gives "pushButton107_5", while repeat 1 gives the bare
    // "pushButton107".
    return repeat == 1 ? name : name + '_' + QString::number(repeat);
}

// The address is left empty, so the button is tied to no parameter; its text serves as both
// caption and legend.
form::Control button(int number, int repeat, const QRect& rect, const QString& text)
{
    return {Kind::Button, named("pushButton", number, repeat), {}, rect, text, Side::None, {.legend = text}};
}

form::Control squareButton(int number, QPoint origin)
{
    return button(number, 1, {origin, QSize(26, 26)}, "203");
}

form::Control slider(int number, const QString& address, const QRect& rect, const QString& caption,
                     Side side = Side::Above)
{
    return {Kind::TextSlider, named("cTextSlider", number), address, rect, caption, side};
}

// Has the same parameter list as slider(), so that addLFOSettings() can choose between the two in
// one expression.
form::Control popup(int number, const QString& address, const QRect& rect, const QString& caption,
                    Side side = Side::AboveLeft)
{
    return {Kind::Popup, named("cPullDownMenu", number), address, rect, caption, side};
}

/// Where a depth and a destination stand, which differs a little between the two forms.
struct RoutingPlaces {
    QRect depth;
    QPoint square;
    QRect destination;
};

/// A depth, its square button and the destination, of a controller set or of the LFO. Both count from 1.
void addRouting(Page& page, int number, const QString& addressPrefix, int routing,
                const RoutingPlaces& places)
{
    const QString suffix = QString::number(routing);
    // The slider takes `number`, while the square button and the popup both take number + 1. Their
    // names still differ, as in "pushButton2376" and "cPullDownMenu2376".
    page.controls.push_back(
        slider(number, addressPrefix + "Depth" + suffix, places.depth, "Depth " + suffix));
    page.controls.push_back(squareButton(number + 1, places.square));
    page.controls.push_back(
        popup(number + 1, addressPrefix + "Dest" + suffix, places.destination, "Destination " + suffix));
}

// Sets count from 1: set 1 stands at 42 and set 6 at 192, above the second card, which begins at
// 226 on that page.
constexpr int setTop(int set)
{
    return 42 + kSetPitch * (set - 1);
}

void addControllerSet(Page& page, int set, int number, const RoutingPlaces& places, int firstRepeat = 1)
{
    // The ten buttons share one number and differ in the repeat count. From x = 30 they reach to
    // about 269, just left of the depth.
    for (int source = 0; source < kSourceButtons; ++source)
        page.controls.push_back(
            button(number, firstRepeat + source, {30 + 24 * source, setTop(set), 23, 13}, "4"));
    addRouting(page, number, "00kNormalCommonController/kNrmComCtrl", set, places);
}

/// Two cards that share the page, the second beginning at `y`.
std::vector<form::Group> cards(QSize size, int y, const QString& secondTitle)
{
    const CardGrid grid(size);
    return {above(y, grid.wholePage("Controller Sets")), from(y, grid.wholePage(secondTitle))};
}

void addElementDepths(Page& page)
{
    struct Depth {
        int column;
        int line;
        const char* parameter;
        const char* caption;
    };
    constexpr Depth kDepths[] = {
        {1, 0, "MWFilterCtrl", "MW Cutoff"}, {2, 0, "MWPM", "MW PMod"},     {3, 0, "MWFM", "MW FMod"},
        {4, 0, "MWAM", "MW AMod"},           {0, 1, "ATPitch", "AT Pitch"}, {1, 1, "ATCutoff", "AT Cutoff"},
        {2, 1, "ATPM", "AT PMod"},           {3, 1, "ATFM", "AT FMod"},     {4, 1, "ATAM", "AT AMod"},
        {1, 2, "AC1Cutoff", "AC1 Cutoff"},   {2, 2, "AC1PM", "AC1 PMod"},   {3, 2, "AC1FM", "AC1 FMod"},
        {4, 2, "AC1AM", "AC1 AMod"},
    };
    const QString prefix = "00kNormalElement/kNrmElm";
    int number = 2379;
    // The number goes up between a slider and its button: the first pair is slider 2379 and button
    // 2380, the next slider 2380 and button 2381. After 13 depths it stands at 2392, which the
    // popup then shares with the last button.
    for (const Depth& depth : kDepths) {
        const QPoint origin(116 + 91 * depth.column, 151 + 33 * depth.line);
        page.controls.push_back(
            slider(number, prefix + depth.parameter, {origin, QSize(24, 13)}, depth.caption));
        page.controls.push_back(squareButton(++number, origin + QPoint(33, -7)));
    }
    page.controls.push_back(popup(number, prefix + "AC1CtrlNo", {108, 220, 74, 13}, "AC1 Controller"));
}

Page setsPage()
{
    Page page{"tab0", "Sheet1", cards(kSetsSize, 112, "Element"), {}, {}};
    for (int set = 1; set <= 2; ++set) {
        const int y = setTop(set);
        // A set uses two numbers, 2375 and 2376 or 2377 and 2378, so the element depths can begin
        // at 2379.
        addControllerSet(page, set, 2375 + 2 * (set - 1), {{280, y, 24, 13}, {309, y - 8}, {342, y, 72, 13}});
    }
    addElementDepths(page);
    return page;
}

constexpr QRect elementButtonRect(int element, int y)
{
    return {424 + kElementPitch * element, y, 35, 13};
}

/// An element's value in the column under its buttons.
form::Control elementSlider(int number, int element, const QString& parameter, int y, const QString& caption)
{
    // Elements count from 0 in the address and from 1 in the caption: the fourth has
    // "03kNormalElementLFO" and "Phase 4". The zero before %1 is fixed, so the index must stay a
    // single digit.
    const QString address = QStringLiteral("0%1kNormalElementLFO/kNrmElmLFO").arg(element) + parameter;
    return slider(number, address, {431 + kElementPitch * element, y, 22, 12},
                  caption + ' ' + QString::number(element + 1), Side::Below);
}

void addLFOSettings(Page& page)
{
    struct Setting {
        bool isPopup;
        const char* parameter;
        const char* caption;
    };
    // Two lines where one would reach past the page's edge.
    constexpr Setting kSettings[] = {
        {true, "Wave", "Wave"},
        {false, "Speed", "Speed"},
        {true, "Phase", "Phase"},
        {true, "KeyOnReset", "Key On\nReset"},
        {true, "TempoSync", "Tempo\nSync"},
        {false, "TempoSpeed", "Tempo\nSpeed"},
        {false, "RandomSpeedDepth", "Random\nSpeed"},
    };
    int number = 117;
    QRect rect(51, 259, 41, 13);
    for (const Setting& setting : kSettings) {
        const QString address = QStringLiteral("00kNormalCommonLFO/kNrmComLFO") + setting.parameter;
        // The call goes through a function pointer, which carries no default arguments, so the
        // side has to be given for both kinds.
        page.controls.push_back(
            (setting.isPopup ? popup : slider)(number++, address, rect, setting.caption, Side::Left));
        rect.translate(0, 22);
    }
    // The seven settings used up 117 to 123. This button and the first element's slider take 124,
    // and the last slider takes 127, just before the first LFO destination.
    page.controls.push_back(button(number, 1, {101, 257, 57, 16}, "0"));
    for (int element = 0; element < kElements; ++element)
        page.controls.push_back(elementSlider(number + element, element, "PhaseOffset", 260, "Phase"));
}

void addLFODestination(Page& page, int destination)
{
    // A destination takes six numbers, two for the routing and four for the elements: the first
    // has 128 to 133, the second starts at 134 and the third ends at 145.
    const int number = 128 + 6 * (destination - 1);
    const int y = 291 + 42 * (destination - 1);
    addRouting(page, number, "00kNormalCommonLFO/kNrmComLFO", destination,
               {{282, y, 21, 12}, {309, y - 8}, {341, y, 72, 13}});
    for (int element = 0; element < kElements; ++element) {
        const int own = number + 2 + element;
        page.controls.push_back(button(own, 1, elementButtonRect(element, y - 1), "4"));
        page.controls.push_back(
            elementSlider(own, element, "Depth" + QString::number(destination), y + 17, "Elem"));
    }
}

Page setsAndLFOPage()
{
    Page page{"tab0", "CTRL SET", cards(kSetsAndLFOSize, 226, "Common LFO"), {}, {}};
    for (int set = 1; set <= kSetCount; ++set) {
        // A set's first buttons share their number with the element buttons of the set above.
        const int number = 105 + 2 * (set - 1);
        const int y = setTop(set);
        // Set 2 has number 107, of which the element buttons of set 1 already hold repeats 1 to 4,
        // so its source buttons run from "pushButton107_5" to "pushButton107_14". Set 1 has no set
        // above it and starts at 1.
        addControllerSet(page, set, number, {{282, y + 1, 21, 12}, {309, y - 8}, {343, y, 72, 13}},
                         set == 1 ? 1 : kElements + 1);
        for (int element = 0; element < kElements; ++element)
            page.controls.push_back(button(number + 2, element + 1, elementButtonRect(element, y - 1), "4"));
    }
    addLFOSettings(page);
    for (int destination = 1; destination <= kLFODestinations; ++destination)
        addLFODestination(page, destination);
    return page;
}

} // namespace

CtrlSet::CtrlSet() : DetailDialog(staticMetaObject, "CtrlSet", kSetsSize, {setsPage()}) {}

CtrlSetComLFO::CtrlSetComLFO()
    : DetailDialog(staticMetaObject, "CtrlSet/ComLFO", kSetsAndLFOSize, {setsAndLFOPage()})
{
    // The form ends its page with a button of no size, which is never seen and never takes the keys.
    auto* unseen = new QPushButton("0", pages().front());
    // The number follows that of the last destination's button, 145. The page is the parent and
    // deletes the button.
    unseen->setObjectName("pushButton146");
    unseen->setGeometry(0, 0, 0, 0);
    unseen->setFocusPolicy(Qt::NoFocus);
}
