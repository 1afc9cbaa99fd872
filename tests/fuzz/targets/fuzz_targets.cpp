/*
 * Splits an input into choice bytes and the rest, and keeps the one table of targets that lookups
 * by name search.
 */
#include "tests/fuzz/targets/fuzz_target.h"

#include <algorithm>

// `head` is declared before `rest` and so set first; `rest` starts where it ends. An empty input
// with a count of 1 leaves both empty.
Choices::Choices(std::span<const uint8_t> input, std::size_t count)
    : head(input.first(std::min(count, input.size()))),
      rest(reinterpret_cast<const char*>(input.data()) + head.size(), qsizetype(input.size() - head.size()))
{}

const std::vector<FuzzTarget>& fuzzTargets()
{
    // Built on the first call and never changed, so pointers from findFuzzTarget stay valid until
    // exit.
    static const std::vector<FuzzTarget> targets{libraryTarget(),    chunkedTarget(), projectTarget(),
                                                 definitionTarget(), midiTarget(),    surfaceTarget(),
                                                 clipboardTarget(),  dropTarget()};
    return targets;
}

const FuzzTarget* findFuzzTarget(std::string_view name)
{
    const auto& targets = fuzzTargets();
    const auto found = std::ranges::find(targets, name, &FuzzTarget::name);
    return found == targets.end() ? nullptr : &*found;
}
