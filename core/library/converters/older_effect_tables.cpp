/*
 * Tells what becomes of the effects and destinations in files of older editors. effectRows gives,
 * for each unit, the defaults of the new parameters and the new place of each old one; successorOf
 * reduces a variation to the type that now stands for it; delayTime and newDestination translate
 * single values. The rearrangement lists cover types whose parameters changed order, one list per
 * editor. The rows and lists are built on the first call and stay unchanged, so the returned
 * references remain valid.
 */
#include "core/library/converters/older_effect_tables.h"

#include <algorithm>
#include <numeric>

namespace w7e {
namespace {

/// The first editor had several consecutive variations of most types. They differed only in their initial
/// values, and the first of them stands for all of them now.
struct Variations {
    // Covers the variations from first to first + count - 1 of one family: {2, 80, 3} stands for
    // 80, 81 and 82.
    int family;
    int first;
    int count = 1;
};

// clang-format off
constexpr Variations kKnownTypes[] = {
    {0, 0},
    {1, 0}, {1, 1}, {1, 16}, {1, 17}, {1, 18}, {1, 32}, {1, 33}, {1, 48}, {1, 64}, {1, 65}, {1, 66}, {1, 67},
    {2, 0, 3}, {2, 16}, {2, 24}, {2, 64}, {2, 72}, {2, 80, 3}, {2, 96, 3}, {2, 104, 2},
    {3, 0, 4}, {3, 16, 3}, {3, 32, 2},
    {5, 0, 4}, {5, 8, 2}, {5, 16, 2}, {5, 32},
    {6, 0, 3}, {6, 8}, {6, 16, 2},
    {7, 0, 3}, {7, 8}, {7, 16, 2},
    {8, 0, 3}, {8, 16, 2}, {8, 32, 3},
    {9, 0, 3}, {9, 16, 3},
    {10, 0}, {10, 8}, {10, 16, 4}, {10, 32, 3}, {10, 40, 4}, {10, 48, 3},
    {11, 0, 3}, {11, 16, 2}, {11, 32, 2},
    {12, 0, 3}, {12, 16, 3}, {12, 32, 2}, {12, 48, 2},
    {13, 0, 3}, {13, 16, 2}, {13, 32, 3},
    {14, 0, 4}, {14, 16, 4}, {14, 80},
    {15, 0, 3}, {15, 16}, {15, 24}, {15, 32, 2},
};
// clang-format on

static_assert(std::accumulate(std::begin(kKnownTypes), std::end(kKnownTypes), 0,
                              [](int sum, const Variations& types) { return sum + types.count; }) == 129);

// Encodes each variation with effectType, the same numbers that successorOf compares.
std::vector<int> types(int family, std::initializer_list<int> variations)
{
    std::vector<int> list;
    for (const int variation : variations)
        list.push_back(effectType(family, variation));
    return list;
}

// Stands in a list of moves for an old parameter that has no new place.
constexpr std::uint8_t X = kDropped;

// Each row: the types, the new parameters' defaults, and where each old parameter goes.

std::vector<EffectRow> reverbRows()
{
    // The position in the list is the old parameter, the value its new place: old 1 goes to 3, old
    // 9 to 4, and old 8 is dropped. Places that no move names, here 1, 5, 6, 7 and 13, are left to
    // the defaults.
    const std::vector<std::uint8_t> spaceMoves{0, 3, 2, 8, 9, 10, 11, 12, X, 4};
    return {
        {types(1, {0, 1, 16, 17, 18, 32, 33, 48}),
         {22, 75, 20, 80, 70, 35, 63, 100, 12, 52},
         {0, 3, 2, 8, 9, X, X, 4, 6, 5}},
        {types(1, {64, 65}), {18, 60, 10, 80, 70, 35, 70, 100, 12, 52, 8, 5, 30, 3}, spaceMoves},
        {types(1, {66}), {42, 90, 10, 80, 70, 35, 55, 100, 12, 52, 60, 25, 90, 2}, spaceMoves},
        {types(1, {67}), {26, 40, 10, 80, 70, 20, 80, 100, 12, 52, 4, 30, 6, 3}, spaceMoves},
    };
}

// These two vectors are filled during static initialisation, and the rows copy them on the first
// call of effectRows. That call must therefore not come from a static initialiser that may run
// earlier.
const std::vector<std::uint8_t> kChorusMoves{0, 1, X, 3, X, 5, 6, 7, 8, 9};
const std::vector<std::uint8_t> kFlangerMoves{0, 1, 4, 3, X, 6, 7, 8, 9, 10};

/// The chorus unit has no dry/wet balance, which is the tenth parameter of an insertion.
std::vector<std::uint8_t> withoutBalance(const std::vector<std::uint8_t>& moves)
{
    // Drops the last move. For the chorus that is old parameter 9 going to place 9, which the nine
    // defaults of its rows, places 0 to 8, do not have.
    return {moves.begin(), moves.end() - 1};
}

std::vector<EffectRow> chorusRows()
{
    const auto chorusMoves = withoutBalance(kChorusMoves);
    const auto flangerMoves = withoutBalance(kFlangerMoves);
    // Both names are scales for delayTime, not parameter values; they mark places that take a
    // delay time. In the last row old parameter 1 goes to place 2, on the first scale, and old 2
    // to place 1, on the second.
    constexpr int kFirst = kFromFirstScale;
    constexpr int kSecond = kFromSecondScale;
    return {
        {types(5, {0, 1, 2, 3}), {12, 35, 0, 60, 80, 20, 12, 50, 12}, chorusMoves},
        {types(5, {8, 9}), {5, 60, 0, 100, 80, 20, 12, 50, 12}, chorusMoves},
        {types(6, {0, 1, 2}), {4, 60, 1, 8, 154, 60, 20, 12, 50, 12}, flangerMoves},
        {types(6, {8}), {2, 90, 1, 8, 14, 60, 20, 12, 50, 12}, flangerMoves},
        {types(7, {0, 1, 2}), {8, 70, 0, 32, 144, 1, 60}, {0, 1, 3, 4, 5}},
        {types(7, {8}), {3, 85, 0, 32, 144, 3, 60}, {0, 1, 3, 4, 5}},
        {types(2, {16, 24}), {kFirst, kSecond, 129, 25, 10, 56}, {0, 1, 2, 3}},
        {types(2, {64}), {129, kFirst, kFirst, 25, 10, 56}, {1, 2, 0, 3}},
        {types(2, {0, 1, 2}), {kSecond, 134, 25, 10, 56}, {0, 1, 2}},
        {types(5, {16, 17}), {16, 50, 0, 40, 80, 20, 12, 50, 12, 120, 25}, chorusMoves},
        {types(5, {32}), {41, 59, 50}, {0, 1, 2}},
        {types(2, {80, 81, 82}), {kFirst, kSecond, kFirst, 124, 25, 10, 54}, {0, 2, 1, 3, 4}},
    };
}

// Each row has ten moves, and the tenth, the balance, goes to the last new place. The X entries
// before it keep it in tenth position, so they cannot be left out.
std::vector<EffectRow> insertionARows()
{
    return {
        {types(5, {0, 1, 2, 3}), {12, 35, 0, 60, 80, 20, 12, 50, 12, 64}, kChorusMoves},
        {types(6, {0, 1, 2}), {4, 60, 1, 8, 154, 60, 20, 12, 50, 12, 64}, kFlangerMoves},
        {types(8, {0, 1, 2}), {100, 55, 0, 127}, {0, 1, X, X, X, X, X, X, X, 3}},
        {types(8, {16, 17}), {20, 80, 0, 127}, {0, 1, 2, X, X, X, X, X, X, 3}},
        {types(7, {0, 1, 2}), {8, 70, 0, 32, 144, 1, 60, 64}, {0, 1, 3, 4, 5, X, X, X, X, 7}},
        {types(9, {0, 1, 2}), {0, 15, 130, 50, 32, 60, 0, 90, 127}, {0, 1, 2, 3, 6, X, X, X, X, 8}},
        {types(15, {16, 24}), {12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 127}, {2, 4, 6, 8, 0, X, X, X, X, 10}},
        {types(10, {0, 8}), {70, 12, 51, 9, 34, 14, 2, 127}, {0, 2, 3, 4, 5, X, X, X, X, 7}},
        {types(10, {32, 33, 34}), {30, 2, 12, 12, 12, 14, 9, 127}, {0, 1, 4, 6, X, X, X, X, X, 7}},
        {types(11, {0, 1, 2}), {42, 3, 50, 120, 15, 127}, {2, 3, 0, 1, 4, X, X, X, X, 5}},
    };
}

/// This unit kept its dry/wet balance in front of the other parameters.
std::vector<EffectRow> insertionBRows()
{
    // The first move of each row is therefore the last new place: with eight defaults it is 7. The
    // moves after it belong to old parameters 1 and up. Each row names one type, the first of its
    // group in kKnownTypes.
    return {
        {types(2, {80}), {250, 500, 375, 124, 25, 10, 54, 40}, {7, 0, 2, 1, 3, 4}},
        {types(2, {0}), {350, 134, 25, 10, 56, 40}, {5, 0, 1, 2}},
        {types(2, {96}), {420, 144, 25, 10, 46, 20, 30, 40}, {7, 0, 1, 2, 5}},
        {types(3, {0}), {120, 0, 5, 75, 14, 53, 40}, {6, 0, 2, 3, 4, 5}},
        {types(3, {16}), {280, 1, 5, 75, 14, 53, 40}, {6, 0, 2, 3, 4, 5}},
        {types(5, {0}), {12, 35, 0, 60, 80, 20, 12, 50, 12, 64}, {9, 0, 1, 3, X, 5, 6, 7, 8}},
        {types(6, {0}), {4, 60, 1, 8, 154, 60, 20, 12, 50, 12, 64}, {10, 0, 1, 4, 3, 6, 7, 8, 9}},
        {types(7, {0}), {8, 70, 0, 32, 144, 1, 60, 64}, {7, 0, 1, 3, 4, 5}},
        {types(8, {0}), {100, 55, 0, 127}, {3, 0, 1}},
        {types(11, {0}), {42, 3, 50, 120, 15, 127}, {5, 2, 3, 0, 1, 4}},
        {types(12, {0}), {30, 80, 0, 25, 42, 60, 127}, {6, 0, 1, 3, 5}},
        {types(12, {16}), {55, 40, 180, 25, 42, 60, 127}, {6, 0, 3, 5, 2}},
        {types(14, {80}), {60, 2, 34, 14, 9, 12, 51, 320, 124, 30, 127}, {10, 7, 8, 9, 0, 4}},
        {types(13, {0}), {3, 3, 10, 127}, {3, 0, 1}},
        {types(13, {16}), {27, 10, 0, 0, 127}, {4, 0, 1, 2}},
    };
}

} // namespace

const std::vector<EffectRow>& effectRows(EffectUnit unit)
{
    // The unit is used as the index, so the builders have to stand in the order of EffectUnit's
    // values.
    static const std::array rows{reverbRows(), chorusRows(), insertionARows(), insertionBRows()};
    return rows[static_cast<std::size_t>(unit)];
}

// Variation 81 of family 2 lies in {2, 80, 3} and gives the type of variation 80; variation 83
// lies in no group and gives nothing. The range test relies on effectType numbering neighbouring
// variations consecutively.
std::optional<int> successorOf(int type)
{
    for (const Variations& known : kKnownTypes) {
        const int first = effectType(known.family, known.first);
        if (type >= first && type < first + known.count)
            return first;
    }
    return std::nullopt;
}

// Turns a position of an old delay table into milliseconds. Positions 0 to 13 are read from
// kShortTimes, and later ones add 10 ms each, so 14 gives 110 and 127 gives 1240 on the first
// scale. Positions above 127 count as 127; a negative one must not be passed, as it would index in
// front of the table.
int delayTime(int scale, int position)
{
    constexpr int kLastPosition = 127;
    constexpr std::array kShortTimes{1, 2, 5, 10, 15, 20, 30, 40, 50, 60, 70, 80, 90, 100};
    constexpr int kStep = 10;
    constexpr int kDoubleSteps = 20; // with which the second scale goes on to 500 ms

    const int beyond = std::min(position, kLastPosition) - static_cast<int>(kShortTimes.size() - 1);
    if (beyond <= 0)
        return kShortTimes[position];
    // On the second scale the first 20 steps past the table count double: position 14 gives 120,
    // 33 gives 100 + 40 * 10 = 500, and 34 gives 510.
    const int extraSteps = scale == kFromSecondScale ? std::min(beyond, kDoubleSteps) : 0;
    return kShortTimes.back() + (beyond + extraSteps) * kStep;
}

// Shifts a destination by the run it lies in: 35 becomes 40 + 35 - 33 = 42. Numbers outside the
// runs become 0.
int newDestination(int destination)
{
    struct Run {
        int first;
        int last;
        int newFirst;
    };
    // Old 62 moves to 39, the number left free between the second run, which ends at 38, and the
    // third.
    constexpr Run kRuns[] = {{0, 13, 0}, {14, 32, 20}, {33, 61, 40}, {62, 62, 39}};

    for (const Run& run : kRuns) {
        if (destination >= run.first && destination <= run.last)
            return run.newFirst + destination - run.first;
    }
    return 0;
}

// An entry holds the old type, the type it becomes and the new order of its parameters. Only the
// first entry changes the type. Each order names every place from 0 up exactly once, so no
// parameter is lost or doubled.
const Rearrangements& firstEditorRearrangements()
{
    static const Rearrangements list{
        {effectType(2, 64), effectType(2, 16), {1, 2, 0}},
        {effectType(2, 72), effectType(2, 72), {2, 3, 4, 5, 6, 7, 0, 1}},
        {effectType(10, 8), effectType(10, 8), {0, 6, 4, 5, 3, 1, 2}},
        {effectType(15, 24), effectType(15, 24), {1, 2, 3, 4, 5, 6, 7, 8, 9, 0}},
    };
    return list;
}

// The same types as for the first editor, but only the last entry has the same order, so the two
// lists cannot be exchanged.
const Rearrangements& secondEditorRearrangements()
{
    static const Rearrangements list{
        {effectType(2, 64), effectType(2, 16), {0, 1, 3, 2}},
        {effectType(2, 72), effectType(2, 72), {0, 1, 2, 3, 6, 7, 4, 5}},
        {effectType(10, 8), effectType(10, 8), {0, 1, 4, 5, 6, 2, 3}},
        {effectType(15, 24), effectType(15, 24), {1, 2, 3, 4, 5, 6, 7, 8, 9, 0}},
    };
    return list;
}

} // namespace w7e
