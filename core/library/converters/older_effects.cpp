/*
 * Rewrites the effect units and controller destinations of a voice's common block in place. For
 * the first editor, each unit is read into an Effect, its parameters are carried to new positions
 * by the row of its type, and it is written back under an old type number. The destinations then
 * move by the same rows, and only afterwards do the units get their new order and type number. The
 * second editor needs just the rearranging. The block itself carries the state from one pass to
 * the next, so the passes cannot be swapped.
 */
#include "core/library/converters/older_effects.h"

#include "core/library/converters/older_effect_tables.h"
#include "core/library/converters/w7e_layout.h"

namespace w7e {
namespace {

using enum EffectUnit;

constexpr std::array kUnits{Reverb, Chorus, InsertionA, InsertionB};
constexpr int kNoEffect = 0;

struct Effect {
    int type = kNoEffect;
    EffectParameters parameters{};
};

/// A unit is two bytes of type, followed by its parameters as 14-bit numbers.
ByteSpan bytesOf(ByteSpan common, EffectUnit unit)
{
    // Indexed by the enumerator's value, so both must keep the same order. A unit takes 2 + 16 * 2
    // = 34 bytes: insertion A at 94 ends right before insertion B at 128.
    constexpr std::array<std::size_t, kUnits.size()> kOffsets{21, 57, 94, 128};
    return common.subspan(kOffsets[static_cast<std::size_t>(unit)]);
}

Effect readEffect(ByteSpan common, EffectUnit unit)
{
    const ByteView bytes = bytesOf(common, unit);
    Effect effect{effectType(bytes[0], bytes[1])};
    for (int i = 0; i < kEffectParameterCount; ++i)
        effect.parameters[i] = read14(bytes, 2 + 2 * i);
    return effect;
}

void writeEffect(ByteSpan common, EffectUnit unit, const Effect& effect)
{
    const ByteSpan bytes = bytesOf(common, unit);
    // The type uses whole bytes, unlike the parameters, of which write14 keeps only the low 14
    // bits.
    bytes[0] = static_cast<std::uint8_t>(effect.type >> 8);
    bytes[1] = static_cast<std::uint8_t>(effect.type);
    for (int i = 0; i < kEffectParameterCount; ++i)
        write14(bytes, 2 + 2 * i, effect.parameters[i]);
}

/// Null for a type of insertion B whose parameters are as they always were.
const EffectRow* rowOf(EffectUnit unit, int type)
{
    const std::vector<EffectRow>& rows = effectRows(unit);
    const auto row = std::ranges::find_if(
        rows, [type](const EffectRow& r) { return std::ranges::count(r.types, type) > 0; });
    if (row != rows.end())
        return &*row;
    // The other units fall back on their first row, so their tables must not be empty.
    return unit == InsertionB ? nullptr : &rows.front();
}

/// A few codes and one value meant something else in a particular unit.
void resolveUnitHabits(EffectUnit unit, Effect& effect)
{
    struct Alias {
        EffectUnit unit;
        int type;
        int meant;
    };
    constexpr Alias kAliases[] = {
        {Chorus, effectType(2, 16), effectType(2, 24)},
        {InsertionA, effectType(10, 0), effectType(10, 8)},
        {InsertionA, effectType(15, 16), effectType(15, 24)},
    };
    for (const Alias& alias : kAliases) {
        if (alias.unit == unit && alias.type == effect.type)
            effect.type = alias.meant;
    }

    constexpr int kDriveAndEcho = effectType(14, 80);
    constexpr int kEchoTime = 1; // in tenths of a millisecond
    constexpr int kLongestEcho = 1500;
    // A stored 12345 becomes 1234 ms; 16000 would give 1600 and is held at 1500.
    if (unit == InsertionB && effect.type == kDriveAndEcho)
        effect.parameters[kEchoTime] = std::min(effect.parameters[kEchoTime] / 10, kLongestEcho);
}

Effect converted(EffectUnit unit, Effect effect)
{
    resolveUnitHabits(unit, effect);
    // An unknown type leaves the unit without an effect and with all parameters zero.
    if (effect.type == kNoEffect || !successorOf(effect.type))
        return {};
    const EffectRow* row = rowOf(unit, effect.type);
    if (!row)
        return effect;

    // Parameters that no move reaches keep the row's default. The type stays the old one because
    // the later passes look it up.
    Effect result{effect.type, row->defaults};
    for (int i = 0; i < kEffectParameterCount; ++i) {
        if (int* target = elementAt(result.parameters, row->move(i))) {
            // The default has to be examined before it is overwritten. A row with a marker among
            // its defaults needs a move onto it, or the marker itself would be stored as a value.
            const bool scaled = *target == kFromFirstScale || *target == kFromSecondScale;
            *target = scaled ? delayTime(*target, effect.parameters[i]) : effect.parameters[i];
        }
    }
    return result;
}

/// A destination among the sixteen from `first` on follows its parameter, or is switched off with it.
int followMove(int destination, int first, const EffectRow* row)
{
    if (!row || destination < first || destination >= first + kEffectParameterCount)
        return destination;
    // With `first` 4, destination 7 means parameter 3; if that moved to 5, the result is 9.
    const int position = row->move(destination - first);
    return position == kDropped ? 0 : first + position;
}

void translateDestinations(ByteSpan common)
{
    constexpr std::size_t kFirstDestination = 163;
    constexpr std::size_t kSetSize = 5;
    constexpr std::size_t kSetCount = 6;
    constexpr int kFirstOfInsertionA = 4;
    constexpr int kFirstOfInsertionB = 20;

    const EffectRow* rowA = rowOf(InsertionA, readEffect(common, InsertionA).type);
    const EffectRow* rowB = rowOf(InsertionB, readEffect(common, InsertionB).type);
    for (std::size_t set = 0; set < kSetCount; ++set) {
        std::uint8_t& destination = common[kFirstDestination + set * kSetSize];
        // Insertion A owns 4 to 19 and insertion B 20 to 35, so a destination moved within A is
        // not moved again for B.
        const int afterA = followMove(newDestination(destination), kFirstOfInsertionA, rowA);
        destination = static_cast<std::uint8_t>(followMove(afterA, kFirstOfInsertionB, rowB));
    }
}

Effect rearranged(const Effect& effect, const Rearrangements& rearrangements)
{
    const auto rule = std::ranges::find(rearrangements, effect.type, &Rearrangement::type);
    if (rule == rearrangements.end())
        return effect;

    Effect result{rule->newType, effect.parameters};
    // Reads from the untouched original, so that positions can trade places: sources 2, 0, 1 turn
    // 10, 20, 30 into 30, 10, 20.
    std::ranges::transform(rule->sources, result.parameters.begin(),
                           [&](int source) { return effect.parameters[source]; });
    return result;
}

} // namespace

void translateFirstEditorEffects(ByteSpan common)
{
    for (const EffectUnit unit : kUnits)
        writeEffect(common, unit, converted(unit, readEffect(common, unit)));

    // The destinations go by the rows of the old types, so these are replaced last.
    translateDestinations(common);
    for (const EffectUnit unit : kUnits) {
        Effect effect = rearranged(readEffect(common, unit), firstEditorRearrangements());
        // Where a rearrangement applied, its `newType` is what gets looked up here, so it must be
        // a number that successorOf knows.
        effect.type = successorOf(effect.type).value_or(kNoEffect);
        writeEffect(common, unit, effect);
    }
}

void translateSecondEditorEffects(ByteSpan common)
{
    for (const EffectUnit unit : kUnits)
        writeEffect(common, unit, rearranged(readEffect(common, unit), secondEditorRearrangements()));
}

} // namespace w7e
