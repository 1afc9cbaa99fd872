#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

/// What the effects of the older editors have become. The newer side of these tables follows the effect
/// types of the shipped definition.
namespace w7e {

constexpr int kEffectParameterCount = 16;
using EffectParameters = std::array<int, kEffectParameterCount>;

constexpr int effectType(int family, int variation)
{
    return family * 256 + variation;
}

enum class EffectUnit { Reverb, Chorus, InsertionA, InsertionB };

/// In a list of moves: the parameter has no successor.
constexpr std::uint8_t kDropped = 255;

/// In a list of defaults: the moved value is a position in the first or second scale of delay times.
constexpr int kFromFirstScale = 0xFF00;
constexpr int kFromSecondScale = 0xFF01;

/// How the first editor's parameters of some types become the newer ones.
struct EffectRow {
    std::vector<int> types;
    EffectParameters defaults;
    std::vector<std::uint8_t> moves;

    /// The new position of an old parameter, or `kDropped`.
    int move(int parameter) const { return parameter < std::ssize(moves) ? moves[parameter] : kDropped; }
};

const std::vector<EffectRow>& effectRows(EffectUnit unit);

/// The type that a type of the first editor is now; none for a type that editor did not have.
std::optional<int> successorOf(int type);

/// Milliseconds; `scale` is one of the two markers. A position past the end gives the longest time.
int delayTime(int scale, int position);

/// The new number of one of the first editor's controller destinations; 0, which is off, for an unknown one.
int newDestination(int destination);

/// A type whose parameters changed their order with the w7e layout.
struct Rearrangement {
    int type;
    int newType;
    std::vector<std::uint8_t> sources; ///< the old position of each leading parameter; the others stay
};
using Rearrangements = std::vector<Rearrangement>;

const Rearrangements& firstEditorRearrangements();
const Rearrangements& secondEditorRearrangements();

} // namespace w7e
