/*
 * Checks the conversion of two older editors' files into a current library image. Files are built
 * in memory from zeros, noise or the module's initial voice, passed through the converter lookup,
 * and compared at fixed offsets of the result. For whole voices the image is read back through the
 * module's own layout, and each parameter is held against its scale. The older initial voices are
 * made by cutting out of a current record the bytes which the older formats lack.
 */
#include "core/library/converters/file_converter.h"
#include "core/library/converters/older_effect_tables.h"
#include "definitions/voice.h"
#include "tests/core/library/older_files.h"

#include <gtest/gtest.h>

#include <set>

using w7e::EffectUnit;
using zeph::Kind;

namespace {

// The first normal voice of the first editor: its record, effect units and first controller destination.
constexpr std::size_t kOldVoice = 26400;
// The distance to the current offsets is the number of bytes the old record lacks before each
// unit: 24 for the first two and 25 for the others, as one more byte is missing between the second
// and third unit (115 + 24 = 139, 151 + 25 = 176).
constexpr std::array<std::size_t, 4> kOldUnits{kOldVoice + 79, kOldVoice + 115, kOldVoice + 151,
                                               kOldVoice + 185};
constexpr std::size_t kOldDestination = kOldVoice + 220;

// The same in the current image.
constexpr std::size_t kVoice = 8192;
constexpr std::array<std::size_t, 4> kUnits{kVoice + 103, kVoice + 139, kVoice + 176, kVoice + 210};
constexpr std::size_t kDestination = kVoice + 245;

// The lookup also does the work: it picks the converter by the file's content and fills the image.
// The image size selects the target layout, either kW9eSize or the smaller kW7eSize, whose offsets
// differ.
Bytes converted(const Bytes& file, std::size_t size = kW9eSize)
{
    Bytes image(size);
    EXPECT_NE(CVantoFileConverter::find(file, image), nullptr);
    return image;
}

zeph::Voice voiceAt(const Bytes& image, std::size_t offset, Kind kind)
{
    zeph::Voice voice(kind);
    // The voice is filled message by message, as a dump would do it. A message that the voice does
    // not take fails the test at once.
    for (const zeph::DumpMessage& message : zeph::theModule().layout(kind).dumpMessages())
        EXPECT_TRUE(voice.storeDump(message.address, slice(image, offset + message.offset, message.size)));
    return voice;
}

void expectInRange(const zeph::Voice& voice)
{
    constexpr int kNoArpeggio = 16383;
    for (const zeph::Address address : voice.addresses()) {
        const zeph::Spec& spec = *voice.spec(address);
        // A missing value turns into -1, so it goes through the same range check and appears in
        // the failure text.
        const int value = voice.value(address).value_or(-1);
        // Only arpeggio sub functions may lie outside their scale, and only with this one value.
        const bool unsetSubFunction = spec.name.starts_with("Arp SF") && value == kNoArpeggio;
        EXPECT_TRUE(unsetSubFunction || spec.scale.contains(value))
            << spec.name << " is " << value << " at " << std::hex << address.high << ' ' << address.mid << ' '
            << address.low;
    }
}

/// Cuts runs, given as start and length in ascending order, out of a current record.
Bytes without(Bytes record, const std::vector<std::pair<int, int>>& runs)
{
    // Cutting from the back keeps the earlier starts valid. With {27, 2} cut first, the run meant
    // for 31 would have moved to 29.
    for (auto run = runs.rbegin(); run != runs.rend(); ++run)
        record.erase(record.begin() + run->first, record.begin() + run->first + run->second);
    return record;
}

/// The module's initial voice as an older editor would have saved it.
Bytes olderRecord(Kind kind, bool firstEditor)
{
    // Both older formats lack these 16 bytes, for each kind of voice. Runs added below must keep
    // the order ascending, because the cutting relies on it.
    std::vector<std::pair<int, int>> runs{{27, 2}, {31, 2}, {38, 2}, {44, 8}, {80, 2}};
    const auto add = [&](int base, std::initializer_list<std::pair<int, int>> more) {
        for (const auto& [start, length] : more)
            runs.emplace_back(base + start, length);
    };
    // For the second editor this gives 16 + 2 + 4 * 4 = 34 missing bytes, so a record has 952 - 34
    // = 918. That fits its file, where 128 voices lie between 5632 and 123136.
    if (kind == Kind::Normal) {
        if (firstEditor)
            add(82, {{10, 1}, {13, 4}, {18, 3}, {93, 1}, {192, 1}, {195, 2}, {199, 2}, {205, 29}});
        else
            add(82, {{15, 2}});
        // Visits the four elements at 316, 475, 634 and 793; the last one ends with the record at
        // 952.
        for (int element = 316; element < 952; element += 159) {
            if (firstEditor)
                add(element, {{18, 1}, {28, 1}, {88, 1}});
            add(element, {{155, 4}});
        }
    } else if (firstEditor && kind == Kind::Drum) {
        // A drum record of the first editor lacks 16 + 40 = 56 bytes. For the second editor
        // neither branch applies, so just the 16 common bytes go, and 3919 becomes 3903.
        add(82, {{9, 1}, {84, 1}, {119, 34}, {183, 4}});
    } else if (firstEditor) {
        add(82, {{10, 1}, {85, 1}, {120, 34}, {164, 4}});
    }
    return without(zeph::Voice(kind).record(), runs);
}

void putBytes(Bytes& file, std::size_t at, const Bytes& bytes)
{
    std::ranges::copy(bytes, file.begin() + static_cast<std::ptrdiff_t>(at));
}

/// 1 is a valid value of every effect parameter.
void putEffect(Bytes& file, std::size_t unit, int type, std::size_t parameters = 16)
{
    // The type takes two bytes, high byte first, followed by 16 parameters of two bytes. All 34
    // bytes are written, so nothing of an earlier effect remains.
    putBytes(file, unit, {static_cast<uint8_t>(type >> 8), static_cast<uint8_t>(type)});
    for (std::size_t i = 0; i < 16; ++i)
        putHex(file, unit + 2 + 2 * i, i < parameters ? "00 01" : "00 00");
}

/// With its effects switched off: their old parameters are not the current ones.
Bytes firstEditorInitialVoice()
{
    Bytes file = firstEditorFile();
    putBytes(file, kOldVoice, olderRecord(Kind::Normal, true));
    for (const std::size_t unit : kOldUnits)
        putEffect(file, unit, 0);
    return file;
}

} // namespace

TEST(OlderEditors, OnlyTheExactHeaderAndLengthAreAccepted)
{
    Bytes image(kW9eSize, 0xAA);
    for (const auto& [file, headerSize] :
         {std::pair(firstEditorFile(), 128), std::pair(secondEditorFile(), 16)}) {
        // Flips one bit in each header byte in turn, so a comparison that skips any position would
        // accept one of these files.
        for (int i = 0; i < headerSize; ++i) {
            Bytes changed = file;
            changed[i] ^= 0x20;
            EXPECT_EQ(CVantoFileConverter::find(changed, image), nullptr) << i;
        }
        EXPECT_EQ(CVantoFileConverter::find(slice(file, 0, file.size() - 1), image), nullptr);
    }
    // Each call above got the same image; a refused file must not have written into it.
    EXPECT_TRUE(isFilledWith(image, 0xAA));
    CVantoFileConverter::registerAll();
    // The exact number also catches a converter that is registered twice.
    EXPECT_EQ(CVantoFileConverter::registry().size(), 4U);
}

TEST(OlderEditors, EveryBankArrivesInItsPlaceWhateverTheVoicesHold)
{
    using Places = std::vector<std::pair<std::size_t, std::size_t>>;
    // Each pair gives an offset in the old file and the one expected in the image, mostly for the
    // first or last voice of a bank. The last normal voice of the first editor moves from 26400 +
    // 127 * 880 to 8192 + 127 * 952 = 129096.
    const std::pair<Bytes, Places> editors[] = {
        {firstEditorFile(),
         {{26400, 8192}, {26400 + 127 * 880, 129096}, {139584, 373760}, {226144, 506176}, {245600, 528768}}},
        {secondEditorFile(),
         {{5632, 8192},
          {123136, 130048},
          {240640 + 31 * 3903, 502038},
          {365536, 506176},
          {387104 + 63 * 337, 551007}}},
    };
    for (const auto& [empty, places] : editors) {
        Bytes file = noise(empty.size(), 255);
        std::copy_n(empty.begin(), 128, file.begin());
        const Bytes image = converted(file);
        // Ten bytes are the length of a voice name, which conversion leaves alone even when it is
        // noise.
        for (const auto& [from, to] : places)
            EXPECT_EQ(slice(image, to, 10), slice(file, from, 10)) << from;
        // In the smaller image the first normal voice starts at 608 instead of 8192.
        EXPECT_EQ(slice(converted(file, kW7eSize), 608, 10), slice(file, places[0].first, 10));
    }
}

TEST(OlderEditors, DrumKeysAndArpeggioNumbersAreTranslated)
{
    constexpr std::size_t kOldKey = 139797;
    // These targets are offsets in the smaller image, which is why the loop converts to kW7eSize.
    constexpr std::size_t kKey = 286528 + 265;
    constexpr std::size_t kArpeggio = 39712 + 19;
    const struct {
        std::size_t from;
        const char* before;
        std::size_t to;
        const char* after;
    } cases[] = {
        {kOldKey + 38, "0A", kKey + 38, "1C"},
        {kOldKey + 38, "7F", kKey + 38, "7F"},
        {kOldKey + 8, "3F 03", kKey + 8, "3F 02"},
        {kOldKey + 8, "3F 08", kKey + 8, "3F 08"},
        {kOldKey + 8, "3F 00", kKey + 8, "3F 10"},
        {kOldKey + 8, "00 00", kKey + 8, "3F 10"},
        {kOldVoice + 19, "55 00 03", kArpeggio, "00 00 03"},
        {kOldVoice + 20, "01 02", kArpeggio, "00 03 24"},
        {kOldVoice + 20, "02 C8", kArpeggio, "00 41 48"},
        {kOldVoice + 20, "FF FF", kArpeggio, "00 00 00"},
    };
    for (const auto& c : cases) {
        Bytes file = firstEditorFile();
        putHex(file, c.from, c.before);
        EXPECT_EQ(hexAt(converted(file, kW7eSize), c.to, fromHex(c.after).size()), c.after) << c.before;
    }
}

TEST(OlderEditors, EffectParametersMoveAndDelayTimesAreScaled)
{
    // Values are pairs of seven-bit bytes: 01 0C is 1 * 128 + 12 = 140. An entry beyond a scale
    // takes a fixed end value, so 7F 7F gives 09 58, which is 1240. A type without a successor
    // clears the type and the parameters.
    const struct {
        int unit;
        const char* before;
        const char* after;
    } cases[] = {
        {0, "04 00 00 05 00 06", "00 00 00 00 00 00"},             // an unknown type
        {0, "01 10 00 05 00 06", "01 10 00 05 00 4B 00 00 00 06"}, // moved around a default
        {1, "02 10 00 0E 00 0F", "02 18 00 6E 01 0C"},             // 110 and 140 ms
        {1, "02 10 7F 7F 7F 7F", "02 18 09 58 0B 20"},             // past the scales' ends
        {1, "02 40 00 02 00 03 00 63", "02 10 00 05 00 0A 00 63"},
        {2, "0A 00 00 21", "0A 08 00 21 00 02"},
        {3, "0C 22 00 09 00 08", "00 00 00 00 00 00"},
        {3, "0C 21 00 09 00 08", "0C 20 00 09 00 08"}, // no row: only the variation is folded
    };
    for (const auto& c : cases) {
        Bytes file = firstEditorFile();
        putHex(file, kOldUnits[c.unit], c.before);
        EXPECT_EQ(hexAt(converted(file), kUnits[c.unit], fromHex(c.after).size()), c.after) << c.before;
    }
}

TEST(OlderEditors, ControllerDestinationsFollowTheirParameters)
{
    // The last two units get fixed types first, because a destination that points at an effect
    // parameter depends on where that type's parameters went. A destination without a counterpart
    // becomes 0, as 63 and 200 do.
    Bytes file = firstEditorFile();
    putHex(file, kOldUnits[2], "06 00");
    putHex(file, kOldUnits[3], "02 50");
    const std::pair<uint8_t, int> cases[] = {{3, 3},   {6, 8},   {8, 0},   {14, 27}, {29, 0},
                                             {32, 38}, {61, 68}, {62, 39}, {63, 0},  {200, 0}};
    for (const auto& [before, after] : cases) {
        file[kOldDestination + 25] = before;
        EXPECT_EQ(converted(file)[kDestination + 25], after) << int{before};
    }
}

TEST(OlderEditors, ConvertedVoicesHaveEveryParameterInRange)
{
    const struct {
        Kind kind;
        std::size_t inFirst, inSecond, inImage;
    } voices[] = {{Kind::Normal, kOldVoice, 5632, kVoice},
                  {Kind::Drum, 139584, 240640, 373760},
                  {Kind::PlugIn, 226144, 365536, 506176}};

    for (const auto& [kind, inFirst, inSecond, inImage] : voices) {
        Bytes first = firstEditorInitialVoice();
        // The file already contains the normal voice, so only the other two kinds have to be put
        // in.
        if (kind != Kind::Normal)
            putBytes(first, inFirst, olderRecord(kind, true));
        expectInRange(voiceAt(converted(first), inImage, kind));

        Bytes second = secondEditorFile();
        putBytes(second, inSecond, olderRecord(kind, false));
        const Bytes image = converted(second);
        expectInRange(voiceAt(image, inImage, kind));

        // The second editor's voices lack nothing that the initial voice uses, after its arpeggio settings.
        const Bytes initial = zeph::Voice(kind).record();
        // The comparison starts at 52, where the missing run {44, 8} ends. Bytes cut further back,
        // such as the two at 80, must return with the initial voice's values.
        EXPECT_EQ(slice(image, inImage + 52, initial.size() - 52), slice(initial, 52, initial.size() - 52));
    }
}

TEST(OlderEditors, EveryEffectOfTheFirstEditorArrivesInRange)
{
    const Bytes initial = firstEditorInitialVoice();
    // The counts keep the loops honest: an empty or shortened effect table would otherwise pass
    // without checking anything.
    const std::size_t expectedTypes[] = {12, 26, 28, 15};
    for (std::size_t unit = 0; unit < kOldUnits.size(); ++unit) {
        std::size_t types = 0;
        for (const w7e::EffectRow& row : w7e::effectRows(static_cast<EffectUnit>(unit))) {
            for (const int type : row.types) {
                SCOPED_TRACE(testing::Message()
                             << "unit " << unit << ", type " << type / 256 << '/' << type % 256);
                Bytes file = initial;
                putEffect(file, kOldUnits[unit], type);
                const Bytes image = converted(file);
                // Only the high byte of the type has to survive, since a successor may have
                // another low byte.
                EXPECT_EQ(image[kUnits[unit]], type / 256);
                expectInRange(voiceAt(image, kVoice, Kind::Normal));
                ++types;
            }
        }
        EXPECT_EQ(types, expectedTypes[unit]);
    }
}

TEST(OlderEditors, EveryKnownTypeHasASuccessorAndRearrangementsStayWithinTheUsedParameters)
{
    // Collects the type codes that the current module accepts in any of the four units.
    std::set<int> codes;
    for (int unit = 1; unit <= 4; ++unit)
        std::ranges::copy(zeph::Voice(Kind::Normal).spec({0x40, unit, 0x00})->scale.codes,
                          std::inserter(codes, codes.end()));
    // Tries every 16-bit type. Those without a successor are passed over, as they are switched
    // off.
    for (int type = 0; type <= 0xFFFF; ++type) {
        if (const auto successor = w7e::successorOf(type)) {
            EXPECT_TRUE(codes.contains(*successor)) << type;
        }
    }

    // The second number says how many parameters hold 1, with zeros behind them. If a
    // rearrangement fetched a parameter from beyond that number, its zero could fall out of range.
    for (const auto& [type, used] : {std::pair(576, 7), {584, 9}, {2568, 8}, {3864, 11}}) {
        Bytes first = firstEditorInitialVoice();
        putEffect(first, kOldUnits[3], type, used);
        expectInRange(voiceAt(converted(first), kVoice, Kind::Normal));

        Bytes second = secondEditorFile();
        putBytes(second, 5632, olderRecord(Kind::Normal, false));
        // 66 + 126 = 192 is the unit's offset in the second editor's record: 18 bytes are missing
        // before the current offset 210.
        putEffect(second, 5632 + 66 + 126, type, used);
        const Bytes image = converted(second);
        expectInRange(voiceAt(image, kVoice, Kind::Normal));
        // Type 576 is 02 40 and becomes 02 10, so its low byte is 16. The other three keep theirs.
        EXPECT_EQ(image[kUnits[3] + 1], type == 576 ? 16 : type % 256);
    }
}
