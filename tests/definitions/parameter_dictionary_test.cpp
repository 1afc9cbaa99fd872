/*
 * Checks that a parameter's address is found by block and parameter name, and that the list of
 * parameters keeps its order. The first test pairs lookups that must succeed with near misses that
 * must give nothing. The second walks the list itself.
 */
#include "core/api/binding/parameter_dictionary.h"

#include <gtest/gtest.h>

namespace {

TEST(ParameterDictionary, LooksNamesUpExactly)
{
    using Address = DictionaryAddress;
    EXPECT_EQ(lookupParameterAddress("kNormalCommonChorus", "kNrmChoPan"), (Address{0x4002, 0x23}));
    EXPECT_EQ(lookupParameterAddress("kPluginCommonInsB", "kPlgInsBParam16"), (Address{0x4C04, 0x20}));
    EXPECT_EQ(lookupParameterAddress("kNormalElementLFO", "kNrmElmLFODepth3"), (Address{0x0044, 0x53}));
    EXPECT_EQ(lookupParameterAddress("kNormalCommon"), (Address{0x4000, 0x01}));

    // A parameter is found only under its own block and in its exact case. An empty parameter name
    // fails too, although leaving the name out, as above, gives an address for the block.
    EXPECT_FALSE(lookupParameterAddress("kNormalCommon", "kNrmChoType"));
    EXPECT_FALSE(lookupParameterAddress("kNormalCommon", "knrmcomvolume"));
    EXPECT_FALSE(lookupParameterAddress("kNormalCommon", ""));
    EXPECT_FALSE(lookupParameterAddress("kDrumCommonExtra", "kDrmComReleaseTime"));
    EXPECT_FALSE(lookupParameterAddress("kNormal"));
}

TEST(ParameterDictionary, ListsEachBlockInAddressOrder)
{
    std::vector<std::string> controller;
    for (const auto& [block, name, address] : parameterDictionary()) {
        if (block == "kNormalCommonController" && controller.size() < 4)
            controller.push_back(name);
    }
    EXPECT_EQ(controller, (std::vector<std::string>{"kNrmComCtrlSrc1", "kNrmComCtrlDest1",
                                                    "kNrmComCtrlDepth1", "kNrmComCtrlSrc2"}));

    const auto& entries = parameterDictionary();
    for (std::size_t i = 1; i < entries.size(); ++i) {
        if (entries[i].block == entries[i - 1].block) {
            // Strictly less, so two neighbours of one block with the same low byte fail as well.
            EXPECT_LT(entries[i - 1].address.low, entries[i].address.low) << entries[i].parameter;
        }
    }
}

} // namespace
