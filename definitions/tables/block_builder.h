#pragma once

#include "definitions/module.h"

#include <functional>
#include <string>
#include <vector>

namespace zeph {

/// A parameter as the tables write it.
struct Row {
    int low = 0;
    std::string name{};
    Scale scale{};
    int initial = 0;
    /// 0: one byte, or two when the scale needs them.
    int size = 0;
};
using Rows = std::vector<Row>;

/// `count` copies of a row, `step` addresses apart, whose names end in 1, 2 and so on.
Rows numbered(int count, int step, const Row& first);
/// The rows of several lists, which may interleave.
Rows joined(std::initializer_list<Rows> lists);
/// `count` low address bytes, `step` apart.
std::vector<int> lows(int first, int count, int step = 1);

/// Lays a block out area by area.
class BlockBuilder {
public:
    /// Changes the meaning of the target at `low` to suit the source's value.
    using Redefine = std::function<void(int value, int low, Spec& spec)>;
    enum class Values { Keep, Reset };

    explicit BlockBuilder(std::string name, int repeats = 1);

    /// Appends `length` consecutive addresses; those without a row are reserved.
    BlockBuilder& area(Address first, int length, Rows rows);
    /// Links parameters that have the high and middle bytes of the latest area.
    BlockBuilder& link(int source, std::vector<int> targets, Values values, const Redefine& redefine);
    /// A link that only decides which targets are available.
    BlockBuilder& gate(int source, std::vector<int> targets,
                       const std::function<bool(int value, int low)>& used);

    Block build() const { return m_block; }

private:
    void append(Address address, int size, Spec spec);
    Parameter& neighbour(int low);

    Block m_block;
};

} // namespace zeph
