/*
 * Builds the blocks for the system and insertion effect units from the lists of effect types.
 * addUnit lays a unit out as a two-byte type, sixteen two-byte rows and its one-byte outputs, then
 * links the rows to the type, so that choosing a type redefines them. The type's value is a
 * position in the list, and typeScale pairs that position with the type's code.
 */
#include "definitions/tables/block_builder.h"
#include "definitions/tables/effect_types.h"
#include "definitions/tables/tables.h"

#include <stdexcept>

namespace zeph {
namespace {

constexpr int kTypeLow = 0x00;
constexpr int kFirstRowLow = 0x02;
/// Of the type and of every row, whatever the range.
constexpr int kRowSize = 2;
// 2 + 16 * 2 = 34, the low address just past the last row. Outputs start here, one byte each, so
// the chorus unit with its three outputs spans 37 bytes.
constexpr int kRowsEnd = kFirstRowLow + kEffectParameterCount * kRowSize;

Scale typeScale(const EffectTypes& types)
{
    Scale names = scale(0, static_cast<int>(types.size()) - 1, [&](int type) { return types[type].name; });
    for (const EffectType& type : types) {
        if (std::ssize(type.parameters) > kEffectParameterCount)
            throw std::logic_error(type.name + " has more parameters than an effect unit has rows");
        // Codes go in list order, so that code i belongs to value i: family 1, variation 16 gives
        // 0x0110.
        names.codes.push_back(type.family << 8 | type.variation);
    }
    return names;
}

/// An effect unit is its type, the rows that the type defines, and the one-byte `outputs` after them.
void addUnit(BlockBuilder& builder, Address first, const std::string& name, const EffectTypes& types,
             int initialType, const Rows& outputs = {})
{
    builder.area(
        first, kRowsEnd + static_cast<int>(outputs.size()),
        joined({{{kTypeLow, name + " Type", typeScale(types), initialType, kRowSize}},
                numbered(kEffectParameterCount, kRowSize, {kFirstRowLow, "Parameter", {}, 0, kRowSize}),
                outputs}));
    // The lambda holds `types` by reference; the lists passed here are function statics, so the
    // reference stays valid.
    builder.link(kTypeLow, lows(kFirstRowLow, kEffectParameterCount, kRowSize), BlockBuilder::Values::Reset,
                 [&](int type, int low, Spec& spec) {
                     const std::vector<Spec>& rows = types[type].parameters;
                     // Low 8 is row (8 - 2) / 2 = 3, which a type with three rows leaves unused.
                     const int row = (low - kFirstRowLow) / kRowSize;
                     spec = row < std::ssize(rows) ? rows[row] : Spec{"Unused", {}, 0, false};
                 });
}

Rows returnRows(const std::string& name)
{
    return {{kRowsEnd, name + " Return", scales().level, 64},
            {kRowsEnd + 1, name + " Pan", scales().pan, kCentre}};
}

} // namespace

Block systemEffectsBlock(Kind kind)
{
    BlockBuilder builder(kindName(kind) + " System Effects");
    addUnit(builder, {commonHigh(kind), 0x01, 0x00}, "Reverb", reverbTypes(), 1, returnRows("Reverb"));
    addUnit(builder, {commonHigh(kind), 0x02, 0x00}, "Chorus", chorusTypes(), 1,
            joined({returnRows("Chorus"), {{kRowsEnd + 2, "Chorus To Reverb", scales().level}}}));
    return builder.build();
}

Block insertionEffectsBlock(Kind kind)
{
    BlockBuilder builder(kindName(kind) + " Insertion Effects");
    addUnit(builder, {commonHigh(kind), 0x03, 0x00}, "Insertion A", insertionTypes(), 0);
    addUnit(builder, {commonHigh(kind), 0x04, 0x00}, "Insertion B", insertionTypes(), 0);
    return builder.build();
}

} // namespace zeph
