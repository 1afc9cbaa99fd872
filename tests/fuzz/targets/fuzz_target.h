#pragma once

#include "tests/fuzz/mutator.h"

#include <QByteArray>

#include <span>
#include <string_view>
#include <vector>

/// One door of the editor, fed with one input at a time, in a process of its own. A target keeps what it
/// needs (a core, the whole editor) from one input to the next, and puts back what an accepted input
/// changed, so that an input does the same whatever came before it.
///
/// A target checks what it can, with the test framework's checks: a refused input must leave everything as
/// it was. Failures end the process, as crashes and the sanitizers' findings do.
struct FuzzTarget {
    const char* name;
    /// Feeds one input.
    void (*feed)(std::span<const uint8_t> input);
    /// Sound inputs, which the editor's own code writes: the seed corpus.
    std::vector<QByteArray> (*seeds)();
    /// Damages an input the way that its format invites, so that most of it still gets past the first checks.
    void (*damage)(QByteArray& input, Mutator& mutator);
};

FuzzTarget libraryTarget();
FuzzTarget chunkedTarget();
FuzzTarget projectTarget();
FuzzTarget definitionTarget();
FuzzTarget midiTarget();
FuzzTarget surfaceTarget();
FuzzTarget clipboardTarget();
FuzzTarget dropTarget();

const std::vector<FuzzTarget>& fuzzTargets();
/// Null when there is no target of that name.
const FuzzTarget* findFuzzTarget(std::string_view name);

/// The input without its first `count` bytes, which choose what to do with the rest; 0 stands for each that
/// is missing.
struct Choices {
    Choices(std::span<const uint8_t> input, std::size_t count);
    uint8_t operator[](std::size_t index) const { return index < head.size() ? head[index] : 0; }

    std::span<const uint8_t> head;
    QByteArray rest;
};
