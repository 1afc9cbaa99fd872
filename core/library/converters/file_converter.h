#pragma once

#include "core/definition/bytes.h"

#include <span>
#include <vector>

/// Turns a whole file of an older layout into an image of a newer one. A converter recognises its
/// input by length and header, and the wanted layout by the length of the output.
///
/// Each converter exists once, enters the registry when it is constructed and lives until the
/// library is unloaded. Converters keep no state, so any thread may use them.
class CVantoFileConverter {
public:
    CVantoFileConverter(const CVantoFileConverter&) = delete;
    CVantoFileConverter& operator=(const CVantoFileConverter&) = delete;
    virtual ~CVantoFileConverter() = default;

    /// True when the input was recognised and `out` was written.
    [[nodiscard]] virtual bool convert(ByteView in, ByteSpan out) const = 0;

    /// The number of voices that the output holds for a bank type.
    virtual int count(unsigned bankType) const = 0;

    /// Creates the converters, in the order in which they are asked. Later calls change nothing.
    static void registerAll();

    static const std::vector<const CVantoFileConverter*>& registry();

    /// Offers the input to each converter in turn and returns the first that accepts it, or null.
    /// After a refusal the content of `out` is undefined. Converters chain by calling this.
    [[nodiscard]] static const CVantoFileConverter* find(ByteView in, ByteSpan out);

protected:
    CVantoFileConverter();

    /// The entry of a table by bank type; 0 beyond it.
    static int countIn(std::span<const int> counts, unsigned bankType);
};
