/*
 * Checks how a route of child numbers leads through the window tree to a page, and how keys move
 * along it. The first two tests call findPage() and steppedRoute() directly on the tables and need
 * no core. The others press keys on an active surface and identify the page by the number it
 * shows, by its enter and leave messages, or by the window requests collected in m_windows.
 */
#include "core/api/surface/page_tree.h"
#include "tests/core/api/surface/surface_fixture.h"

namespace {

using namespace SurfaceKey;
using namespace testing;

/// Each top window has two groups: three pages with the last as home, and two pages without a home.
/// A page shows its number, 10 × top window + 0 to 4.
class Pages : public SurfaceFixture {
protected:
    Pages()
    {
        m_tables.windows.clear();
        // The decimal number is placed where hex digits are read, so page 13 sends B0 70 13 when
        // it is entered and B0 71 13 when it is left.
        for (int number = 0; number < 40; ++number) {
            StripPage page;
            page.sets[0].labels = {{.text = QString::number(number)}};
            m_tables.windows.push_back({"",
                                        page,
                                        {QString::asprintf("3,B070%02d", number)},
                                        {QString::asprintf("3,B071%02d", number)}});
        }
        const auto tree = [](int first) {
            const auto leaf = [first](int n) { return windowTreeStruct{.window = first + n}; };
            return std::vector<windowTreeStruct>{{.subtree = {leaf(0), leaf(1), leaf(2)}, .homeChild = 2},
                                                 {.subtree = {leaf(3), leaf(4)}}};
        };
        m_tables.topWindows = {{.root = tree(0), .strip = 0, .bank = 0, .display = 0},
                               {.root = tree(10), .strip = 1, .bank = 0, .display = 1},
                               {.root = tree(20), .form = 1, .strip = kMasterStrip, .display = 2},
                               {.root = tree(30), .form = 1, .layer = true, .display = 3}};
        // One starting route for each form. The second begins in group 1 at its second page, so
        // top window 2 first shows 20 + 3 + 1 = 24.
        m_tables.forms = {{{0, 0, 0}}, {{2, 1, 1}}};
        m_tables.homeRoute = {0, 0, 0};
    }
};

TEST_F(Pages, ARouteMustEndAtAPage)
{
    // Entries after the page are ignored, as the 9 is here, but a route of sixteen entries is
    // refused although its first three lead to page 0.
    EXPECT_EQ(findPage(m_tables, {1, 1, 0, 9}), &m_tables.windows[13]);
    for (const TreeRoute& route : {TreeRoute{}, {4, 0, 0}, {0, 0}, {0, 2, 0}, {0, 1, 2}, TreeRoute(16, 0)})
        EXPECT_EQ(findPage(m_tables, route), nullptr) << toHex(route);
}

TEST_F(Pages, AStepCrossesToTheParentsSiblingsAndGoesRound)
{
    // A step climbs one level at most: {0, 1, 1} goes round to {0, 0, 0} within its top window,
    // while {3, 1} goes on to {0, 0}. By home, a forward step stops at the home page only if it is
    // still ahead; a newly entered group starts at its near end.
    const struct {
        TreeRoute from;
        bool forward;
        bool byHome;
        std::optional<TreeRoute> to;
    } cases[] = {
        {{0, 0, 0}, true, false, {{0, 0, 1}}},  {{0, 0, 2}, true, false, {{0, 1, 0}}},
        {{0, 1, 1}, true, false, {{0, 0, 0}}},  {{0, 1, 1}, false, false, {{0, 1, 0}}},
        {{0, 0, 0}, false, false, {{0, 1, 1}}}, {{0, 0, 0}, true, true, {{0, 0, 2}}},
        {{0, 0, 2}, true, true, {{0, 1, 0}}},   {{0, 0, 1}, false, true, {{0, 1, 1}}},
        {{0, 1, 1}, true, true, {{0, 0, 0}}},   {{3, 1}, true, false, {{0, 0}}},
        {{0}, true, false, std::nullopt},       {{0, 2, 0}, true, false, std::nullopt},
    };
    for (const auto& step : cases)
        EXPECT_EQ(steppedRoute(m_tables, step.from, step.forward, step.byHome), step.to) << toHex(step.from);
}

TEST_F(Pages, ThePageFollowsTheSelectionAndEachFormKeepsItsPlace)
{
    startActive();
    press(kNextPage);
    EXPECT_THAT(takeSent(), ElementsAre("B0 71 00", "B0 70 01", StartsWith("F0"), StartsWith("F0")));

    // Key 2 has no top window, so page 11 stays. The layer key swaps 24 and 34 because both
    // windows share a form, and key 0 returns to the place the first form had.
    const std::pair<int, const char*> moves[] = {{1, "11"},      {2, "11"},      {kSelectMaster, "24"},
                                                 {kLayer, "34"}, {kLayer, "24"}, {0, "1"}};
    for (const auto& [key, page] : moves) {
        press(key);
        EXPECT_EQ(line(1), page) << key;
    }
    // A request holds the new window's display, the group, and the display it came from. That last
    // number is -1 for a step inside a window and for a selection with the modifier.
    hold(kModifier);
    press(1);
    EXPECT_THAT(m_windows, ElementsAre(Triple{0, 0, -1}, Triple{1, 0, 0}, Triple{2, 1, 1}, Triple{3, 1, 2},
                                       Triple{2, 1, 3}, Triple{0, 0, 2}, Triple{1, 0, -1}));
}

TEST_F(Pages, AKeyJumpsWhenItsConditionsHold)
{
    // The first jump needs key 30 held and the layer off, the second the layer on. Page 31 belongs
    // to the layer window, so the first jump makes the second one possible.
    m_tables.jumps = {{.layer = 0, .key = kBankDown, .heldKey = 30, .route = {3, 0, 1}},
                      {.layer = 1, .key = 31, .route = {1, 1, 0}}};
    startActive();
    press(kBankDown);
    press(31);
    EXPECT_THAT(takeSent(), IsEmpty());

    hold(30);
    press(kBankDown);
    EXPECT_THAT(takeSent(), ElementsAre("B0 71 00", "B0 70 31", _, _, led(kLayer, true)));
    press(31);
    EXPECT_EQ(takeSent().back(), led(kLayer, false));
    press(kNextPage);
    EXPECT_EQ(line(1), "14");
    EXPECT_THAT(m_windows, ElementsAre(Triple{3, 0, 0}, Triple{1, 1, 3}, Triple{1, 1, -1}));
}

} // namespace
