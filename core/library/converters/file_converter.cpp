/*
 * Keeps the converters in a list and offers them a file one by one. A converter adds itself when
 * it is constructed, and registry builds the static instances before it returns the list, so find
 * never walks an empty one.
 */
#include "core/library/converters/file_converter.h"

#include "core/library/converters/image_converters.h"
#include "core/library/converters/older_editor_converters.h"

namespace {

std::vector<const CVantoFileConverter*>& converters()
{
    static std::vector<const CVantoFileConverter*> list;
    return list;
}

} // namespace

CVantoFileConverter::CVantoFileConverter()
{
    converters().push_back(this);
}

void CVantoFileConverter::registerAll()
{
    // Members are constructed in declaration order, so this is also the order in which find asks
    // them.
    static const struct {
        CM2EToM3EConverter m2e;
        CW7EToW9EConverter w7e;
        CW2EToW7EConverter w2e;
        CW6EToW7EConverter w6e;
    } instances{};
}

const std::vector<const CVantoFileConverter*>& CVantoFileConverter::registry()
{
    registerAll();
    return converters();
}

const CVantoFileConverter* CVantoFileConverter::find(ByteView in, ByteSpan out)
{
    for (const CVantoFileConverter* converter : registry()) {
        if (converter->convert(in, out))
            return converter;
    }
    return nullptr;
}

int CVantoFileConverter::countIn(std::span<const int> counts, unsigned bankType)
{
    return bankType < counts.size() ? counts[bankType] : 0;
}
