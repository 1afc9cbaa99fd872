#pragma once

#include "definitions/module.h"

#include <string>
#include <vector>

namespace zeph {

inline constexpr int kEffectParameterCount = 16;

struct EffectType {
    /// The two bytes that stand for the type in a voice: family and variation. Stored voices rely on them.
    int family = 0;
    int variation = 0;
    std::string name{};
    /// The unit's remaining rows are unused.
    std::vector<Spec> parameters{};
};
using EffectTypes = std::vector<EffectType>;

// Each list starts with the type that does nothing.
const EffectTypes& reverbTypes();
const EffectTypes& chorusTypes();
const EffectTypes& insertionTypes();

} // namespace zeph
