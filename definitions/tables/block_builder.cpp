/*
 * Builds a block from table rows. area turns rows into parameters in address order, and append
 * gives each one the block's size so far as its offset, so the record has no gaps. link and gate
 * then work on parameters that are already there: they find them through the last one appended, so
 * the area has to come first.
 */
#include "definitions/tables/block_builder.h"

#include "definitions/tables/scales.h"

#include <algorithm>
#include <stdexcept>

namespace zeph {

Rows numbered(int count, int step, const Row& first)
{
    Rows rows(count, first);
    for (int i = 0; i < count; ++i) {
        rows[i].low += i * step;
        rows[i].name += " " + std::to_string(i + 1);
    }
    return rows;
}

Rows joined(std::initializer_list<Rows> lists)
{
    Rows rows;
    for (const Rows& list : lists)
        rows.insert(rows.end(), list.begin(), list.end());
    return rows;
}

std::vector<int> lows(int first, int count, int step)
{
    std::vector<int> result;
    for (int i = 0; i < count; ++i)
        result.push_back(first + i * step);
    return result;
}

BlockBuilder::BlockBuilder(std::string name, int repeats) : m_block{std::move(name), repeats} {}

BlockBuilder& BlockBuilder::area(Address first, int length, Rows rows)
{
    int next = first.low;
    // `next` is the first address not yet filled, so this closes the gap before a row and, after
    // the last row, the rest of the area.
    const auto reserveUpTo = [&](int end) {
        for (; next < end; ++next)
            append({first.high, first.mid, next}, 1, {"Reserved", bare(0, kDataMax), 0, false});
    };
    std::ranges::sort(rows, {}, &Row::low);
    for (Row& row : rows) {
        reserveUpTo(row.low);
        // A tempo scale that runs to 261, for example, needs two bytes, and the next row has to
        // leave room for them.
        const int size = row.size > 0 ? row.size : row.scale.maximum > kDataMax ? 2 : 1;
        append({first.high, first.mid, row.low}, size,
               {std::move(row.name), std::move(row.scale), row.initial});
        next = row.low + size;
    }
    reserveUpTo(first.low + length);
    return *this;
}

BlockBuilder& BlockBuilder::link(int source, std::vector<int> targets, Values values,
                                 const Redefine& redefine)
{
    auto link = std::make_shared<Link>(Link{std::move(targets), {}, values == Values::Keep});
    const Spec& sourceSpec = neighbour(source).spec;
    for (int value = sourceSpec.scale.minimum; value <= sourceSpec.scale.maximum; ++value) {
        // Each case starts from a copy of the target's present spec, so `redefine` sets just what
        // differs. The specs stand in the order of the targets.
        for (const int low : link->targets)
            redefine(value, low, link->cases[value].emplace_back(neighbour(low).spec));
    }
    // The initial voice has to agree with the source's initial value.
    for (std::size_t i = 0; i < link->targets.size(); ++i)
        neighbour(link->targets[i]).spec = link->cases.at(sourceSpec.initial)[i];
    // A parameter holds one link: a second one from the same source would replace the first.
    neighbour(source).link = std::move(link);
    return *this;
}

BlockBuilder& BlockBuilder::gate(int source, std::vector<int> targets,
                                 const std::function<bool(int value, int low)>& used)
{
    return link(source, std::move(targets), Values::Keep,
                [&](int value, int low, Spec& spec) { spec.available = used(value, low); });
}

void BlockBuilder::append(Address address, int size, Spec spec)
{
    m_block.parameters.push_back({address, m_block.size(), size, std::move(spec)});
}

Parameter& BlockBuilder::neighbour(int low)
{
    // The const lookup yields a position, which is turned into a reference that can be changed. It
    // is good until the next append, which may move the parameters.
    const Parameter* found = m_block.neighbour(m_block.parameters.back(), low);
    if (!found)
        throw std::logic_error(m_block.name + ": a link names an address without a parameter");
    return m_block.parameters[found - m_block.parameters.data()];
}

} // namespace zeph
