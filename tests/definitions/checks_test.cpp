/*
 * Checks the fault finder for the module tables, the generator's refusal of modules it cannot
 * write, and number texts under a foreign locale. The fault cases work on copies of the real
 * module: the untouched one must give no fault, and each copy is spoiled in one place and must
 * yield the matching message.
 */
#include "definitions/generator/checks.h"
#include "definitions/generator/definition_files.h"
#include "definitions/tables/scales.h"

#include <gmock/gmock.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <unistd.h>

namespace {

using zeph::Module;

zeph::Parameter& normalParameter(Module& module, zeph::Address address)
{
    // Only the first layout is searched. The reference points into the given module, so changes
    // reach that copy and end with it.
    for (zeph::Block& block : module.layouts.front().blocks) {
        for (zeph::Parameter& parameter : block.parameters) {
            if (parameter.address == address)
                return parameter;
        }
    }
    // Ends the test with a clear message if the tables no longer have the address, since a
    // reference cannot say "none".
    throw std::out_of_range("no such parameter");
}

zeph::Spec& volume(Module& module)
{
    return normalParameter(module, {0x40, 0x00, 0x01}).spec;
}

/// The first of the filter type's targets is the two-byte cutoff.
zeph::Link& filterLink(Module& module)
{
    zeph::Parameter& type = normalParameter(module, {0x43, 0x00, 0x00});
    // Copies of a module share their links through the pointer. Changing the link in place would
    // spoil the real module and every later case, so this copy gets a link of its own.
    const auto copy = std::make_shared<zeph::Link>(*type.link);
    type.link = copy;
    return *copy;
}

TEST(TableChecks, NameEachKindOfFault)
{
    const std::pair<const char*, std::function<void(Module&)>> cases[] = {
        {"cannot hold the text", [](Module& m) { volume(m).name = "Level, left"; }},
        {"cannot hold the text", [](Module& m) { volume(m).scale = zeph::numbers(0, 127, ";"); }},
        {"initial value is out of range", [](Module& m) { volume(m).initial = 128; }},
        {"does not fit the bytes", [](Module& m) { volume(m).scale = zeph::numbers(0, 200); }},
        {"a value has no text",
         [](Module& m) {
             // The scale runs to 127 but has texts for 0 to 99 only, which leaves 100 to 127
             // without one.
             volume(m).scale = {0, 127, zeph::numbers(0, 99).texts};
         }},
        {"overlaps another",
         [](Module& m) {
             normalParameter(m, {0x40, 0x00, 0x01}).address.low = 0x02;
         }},
        {"wrong size", [](Module& m) { m.layouts[1].blocks.back().repeats = 72; }},
        {"used twice",
         [](Module& m) {
             normalParameter(m, {0x40, 0x01, 0x00}).spec.scale.codes[2] = 0;
         }},
        {"no link case", [](Module& m) { filterLink(m).cases.erase(3); }},
        {"target is no parameter", [](Module& m) { filterLink(m).targets[0] = 0x02; }},
        {"kept value can fall out", [](Module& m) { filterLink(m).cases[3][0].scale.maximum = 210; }},
        {"another kind", [](Module& m) { m.banks[3].name = "Kits"; }},
        {"first four letters", [](Module& m) { m.banks[6].name = "Preset Normal"; }},
        {"header is ambiguous", [](Module& m) { m.banks[7].mid = m.banks[6].mid; }},
        {"identity is ambiguous", [](Module& m) { m.boards[1].identity = m.boards[0].identity; }},
        {"stands in for none", [](Module& m) { m.boards[0].native.parameters.pop_back(); }},
    };
    EXPECT_THAT(zeph::findFaults(zeph::theModule()), testing::IsEmpty());
    for (const auto& [fault, spoil] : cases) {
        // A fresh copy for each case keeps one fault from hiding or causing another.
        Module module = zeph::theModule();
        spoil(module);
        // One change may break several rules, so further messages beside the expected one are
        // allowed.
        EXPECT_THAT(zeph::findFaults(module), testing::Contains(testing::HasSubstr(fault)));
    }
}

TEST(TableChecks, NoFilesForAModuleThatTheyCannotHold)
{
    Module twinBlocks = zeph::theModule();
    twinBlocks.layouts[1].blocks[0].name = twinBlocks.layouts[0].blocks[0].name;
    EXPECT_THROW(zeph::definitionFiles(twinBlocks), std::logic_error);

    Module overfull = zeph::theModule();
    // One voice more than the 32 of the drum bank.
    overfull.banks[3].voiceCount = 33;
    EXPECT_THROW(zeph::definitionFiles(overfull), std::logic_error);
}

/// Sets a locale with a decimal comma for numbers: an installed one, or else one made with the system's
/// locale compiler into `folder`, where the C library then looks for locales.
bool useCommaLocale(const std::filesystem::path& folder)
{
    // The same locale can be listed under either spelling of the encoding, depending on the
    // system.
    static constexpr const char* kInstalled[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"};
    for (const char* name : kInstalled) {
        if (std::setlocale(LC_NUMERIC, name) != nullptr)
            return true;
    }
    std::filesystem::create_directories(folder);
    const std::string made = (folder / "de_DE.UTF-8").string();
    const std::string command = "localedef -i de_DE -f UTF-8 '" + made + "' >/dev/null 2>&1";
    // The result is judged by the file that should now exist, and not by the compiler's exit
    // status. Only -1, when no process could be started, counts directly.
    if (std::system(command.c_str()) == -1 || !std::filesystem::exists(made + "/LC_NUMERIC"))
        return false;
    // The C library reads this variable when it looks for a locale, so it must be set before the
    // next call.
    setenv("LOCPATH", folder.c_str(), 1);
    return std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
}

/// A desktop with a decimal comma must not change what the tables read: the tests and the simulator run as Qt
/// programs, which take the user's locale.
TEST(TableScales, ReadWithAPointInALocaleOfDecimalCommas)
{
    // Kept as a string of its own, because a later setlocale call may overwrite the text behind
    // the returned pointer.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    // The process number keeps test programs that run at the same time out of each other's folder.
    const auto folder =
        std::filesystem::temp_directory_path() / ("vanto-locales-" + std::to_string(getpid()));
    const bool commaLocale = useCommaLocale(folder);
    // Both texts are made while the comma is in force: 5 * 0.1 must read "0.5 s" and not "0,5 s".
    const std::string time = zeph::decimals(0, 127, 0.1, 1, " s").text(5);
    const std::string frequency = zeph::frequencies(127).text(0);
    // The locale, variable and folder are put back before the skip, which leaves the function, and
    // before any check, so that later tests start unchanged.
    std::setlocale(LC_NUMERIC, before.c_str());
    unsetenv("LOCPATH");
    std::filesystem::remove_all(folder);
    if (!commaLocale)
        GTEST_SKIP() << "no locale with a decimal comma here, and none could be made";
    EXPECT_EQ(time, "0.5 s");
    EXPECT_EQ(frequency, "20.0Hz");
}

} // namespace
