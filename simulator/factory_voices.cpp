#include "simulator/factory_voices.h"

#include <algorithm>
#include <random>
#include <string_view>

namespace zeph {
namespace {

constexpr std::array<std::string_view, 24> kAdjectives{"Amber", "Misty", "Bold",  "Dusky", "Polar", "Rusty",
                                                       "Silky", "Noble", "Lunar", "Wild",  "Warm",  "Crisp",
                                                       "Deep",  "Hazy",  "Royal", "Slow",  "Tidal", "Vivid",
                                                       "Young", "Ivory", "Jade",  "Quiet", "Solar", "Urban"};

/// Four for each main category from 1 up.
constexpr std::array<std::array<std::string_view, 4>, 16> kNouns{{
    {"Keys", "Felt", "Hall", "Rag"},
    {"Tine", "Reed", "Clav", "EP"},
    {"Nave", "Pipe", "Bars", "Perc"},
    {"Fret", "Lute", "Pick", "Amp"},
    {"Bass", "Sub", "Slap", "Low"},
    {"Bow", "Arco", "Viol", "Pizz"},
    {"Horn", "Tuba", "Mute", "Bone"},
    {"Sax", "Oboe", "Fife", "Wind"},
    {"Lead", "Solo", "Sync", "Edge"},
    {"Pad", "Veil", "Glow", "Aura"},
    {"Stab", "Poly", "Comp", "Chop"},
    {"Bell", "Vibe", "Gong", "Toll"},
    {"Tom", "Skin", "Clap", "Rim"},
    {"Rain", "Gear", "Void", "Surf"},
    {"Rise", "Hit", "Loop", "Fall"},
    {"Duo", "Trio", "Band", "Mix"},
}};
constexpr std::array<std::string_view, 4> kDrumNouns{"Kit", "Set", "Rig", "Box"};

constexpr int kCategoryCount = kNouns.size();

/// One parameter in so many differs from the initial voice.
constexpr unsigned kVariedOneIn = 4;

/// A range this long is a list of waves or phrases, not an amount.
constexpr int kLongList = 256;

/// How many of a bank's voices share a category. They lie side by side.
int runLength(const Bank& bank)
{
    return bank.kind == Kind::Drum ? bank.voiceCount : std::max(1, bank.voiceCount / kCategoryCount);
}

/// The voice's place among all the voices that draw on the same nouns.
int ordinal(const Bank& bank, int number)
{
    int before = 0;
    for (const Bank& earlier : std::span(theModule().banks).first(bank.category)) {
        if ((earlier.kind == Kind::Drum) == (bank.kind == Kind::Drum))
            before += runLength(earlier);
    }
    return before + number % runLength(bank);
}

std::string nameOf(const Bank& bank, int number)
{
    const int category = number / runLength(bank);
    const auto& nouns = bank.kind == Kind::Drum ? kDrumNouns : kNouns.at(category);
    const std::size_t place = ordinal(bank, number);

    // Each round through the adjectives shifts the nouns by one, so no pair comes twice.
    const std::string_view adjective = kAdjectives[(place + 7 * category) % kAdjectives.size()];
    const std::string_view noun = nouns[(place + place / kAdjectives.size()) % nouns.size()];
    return std::string(adjective) + ' ' + std::string(noun);
}

/// An amount stays near its initial value; a choice of wave or type may be any.
int variedValue(const Spec& spec, std::minstd_rand& random)
{
    const Scale& scale = spec.scale;
    const int span = scale.maximum - scale.minimum + 1;
    if (span > kLongList || !scale.codes.empty())
        return scale.minimum + static_cast<int>(random() % span);
    const int reach = std::max(1, span / 4);
    return std::clamp(spec.initial - reach + static_cast<int>(random() % (2 * reach + 1)), scale.minimum,
                      scale.maximum);
}

void vary(Voice& voice, std::minstd_rand& random)
{
    const Address heading = theModule().layout(voice.kind()).categoryAddress();
    for (const Address address : voice.addresses()) {
        const bool identifies = (address.mid == heading.mid && address.low <= heading.low) ||
                                address == kBoardIdentityAddress || address == kBoardBankMsbAddress ||
                                address == kBoardBankLsbAddress || address == kBoardProgramAddress;
        if (identifies || random() % kVariedOneIn != 0)
            continue;
        // A value that a sparse scale lacks is refused, which leaves the initial one.
        if (const Spec* spec = voice.spec(address); spec->available)
            voice.setValue(address, variedValue(*spec, random));
    }
}

} // namespace

Voice factoryVoice(const Bank& bank, int number)
{
    Voice voice(bank.kind);
    if (bank.role == BankRole::EditBuffer)
        return voice;

    if (bank.kind != Kind::Drum)
        voice.setValue(theModule().layout(bank.kind).categoryAddress(), 1 + number / runLength(bank));
    if (bank.kind == Kind::PlugIn) {
        const std::vector<Board>& boards = theModule().boards;
        const Board& board = boards[number % boards.size()];
        voice.setBoard(board);
        voice.setValue(kBoardProgramAddress, number % static_cast<int>(board.banks.front().voices.size()));
    }
    voice.setName(nameOf(bank, number));

    std::seed_seq seed{bank.category, number};
    std::minstd_rand random(seed);
    vary(voice, random);
    return voice;
}

} // namespace zeph
