#include "core/library/converters/older_editor_converters.h"

#include "core/library/converters/older_effects.h"
#include "core/library/converters/older_voices.h"

#include <QByteArray>

using namespace w7e;

namespace {

constexpr std::uint8_t kCentre = 64;
constexpr std::uint8_t kFull = 127;
constexpr std::uint8_t kHalfNote = 11;

bool isFileOf(ByteView in, std::size_t size, const QByteArray& header)
{
    return in.size() == size && std::ranges::equal(in.first(header.size()), byteView(header));
}

/// The first editor's filters had half as many steps of resonance, and none that was quite off.
void rescaleResonance(std::uint8_t& resonance)
{
    resonance = static_cast<std::uint8_t>(std::min<int>(2 * resonance + 8, kFull));
}

/// The first editor counted the preset banks that a key can play from 1, and had 0 for no voice.
void translateKeyVoice(ByteSpan key)
{
    constexpr std::uint8_t kUserBank = 8;

    std::uint8_t& msb = key[kKeyVoiceMsb];
    std::uint8_t& lsb = key[kKeyVoiceLsb];
    if (lsb == 0)
        msb = 0;
    else if (lsb != kUserBank)
        --lsb;
    if (msb == 0 && lsb == 0) {
        msb = kNoVoiceMsb;
        lsb = kNoVoiceLsb;
    }
}

void translateFirstEditorKeys(ByteSpan, ByteSpan keys)
{
    constexpr std::size_t kResonance = 38;
    for (std::size_t i = 0; i < kKeyCount; ++i) {
        const ByteSpan key = keys.subspan(i * kKeySize, kKeySize);
        rescaleResonance(key[kResonance]);
        translateKeyVoice(key);
    }
}

void translateFirstEditorVoice(ByteSpan common, ByteSpan elements)
{
    constexpr std::size_t kResonance = 94;
    for (std::size_t i = 0; i < kElementCount; ++i)
        rescaleResonance(elements[i * kElementSize + kResonance]);
    translateFirstEditorEffects(common);
}

const OlderEditor& firstEditor()
{
    static const OlderRecord normal{
        .commonSize = kNormalCommonSize,
        .newInCommon =
            {
                {10, 1, 0},          // portamento time mode
                {13, 4, 0},          // reserved, tuning root, legato slope
                {18, 3, 0},          // reserved
                {93, 1, 0},          // chorus to reverb
                {192, 1, 0},         // LFO phase
                {195, 1, kHalfNote}, // LFO tempo speed
                {196, 1, 0},         // LFO tempo sync
                {199, 1, kFull},     // LFO hold time
                {200, 1, kCentre},   // LFO fade-out time
                {205, 8, 0},         // LFO destinations 2 and 3; steps and slope of the user wave
                {213, 16, kCentre},  // the user wave's values
                {229, 1, 0},         // random speed
            },
        .partCount = kElementCount,
        .partSize = kElementSize,
        .newInPart =
            {
                {18, 1, 0},         // key-on delay tempo sync
                {28, 1, kHalfNote}, // key-on delay length
                {88, 1, kCentre},   // fine scaling
                {155, 1, 0},        // common LFO phase
                {156, 3, kFull},    // common LFO depths
            },
        .translate = translateFirstEditorVoice,
    };
    // Drum and plug-in voices have gained an insertion routing, a chorus-to-reverb send and insertion B.
    static const OlderRecord drum{
        kDrumCommonSize,         {{9, 1, 0}, {84, 1, 0}, {119, 34, 0}}, kKeyCount, kKeySize, {},
        translateFirstEditorKeys};
    static const OlderRecord plugin{
        kPluginCommonSize, {{10, 1, 0}, {85, 1, 0}, {120, 34, 0}}, 1, kPluginElementSize, {}};

    static const OlderEditor editor{
        .banks =
            {
                {26400, 880, 128, &normal, kNormal1},
                {139584, 5024, 16, &drum, kDrum},
                {226144, 304, 64, &plugin, kPlugin1},
                {245600, 304, 64, &plugin, kPlugin2},
                {265056, 304, 64, &plugin, kPlugin3},
            },
        .droppedAfterCommon = 0,
        .arpeggioBanks = {0, 418},
    };
    return editor;
}

const OlderEditor& secondEditor()
{
    static const OlderRecord normal{
        .commonSize = kNormalCommonSize,
        .newInCommon = {{15, 2, 0}}, // tuning root, legato slope
        .partCount = kElementCount,
        .partSize = kElementSize,
        .newInPart = {{155, 1, 0}, {156, 3, kFull}}, // common LFO phase and depths
        .translate = [](ByteSpan common, ByteSpan) { translateSecondEditorEffects(common); },
    };
    static const OlderRecord drum{kDrumCommonSize, {}, kKeyCount, kKeySize, {}};
    static const OlderRecord plugin{kPluginCommonSize, {}, 1, kPluginElementSize, {}};

    static const OlderEditor editor{
        .banks =
            {
                {5632, 918, 128, &normal, kNormal1},
                {123136, 918, 128, &normal, kNormal2},
                {240640, 3903, 32, &drum, kDrum},
                {365536, 337, 64, &plugin, kPlugin1},
                {387104, 337, 64, &plugin, kPlugin2},
            },
        .droppedAfterCommon = 4, // audition settings
        .arpeggioBanks = {0, 640},
    };
    return editor;
}

} // namespace

bool CW2EToW7EConverter::convert(ByteView in, ByteSpan out) const
{
    constexpr std::size_t kFileSize = 284544;
    static const QByteArray header = QByteArray("Z0636 VCE EDITORVer 01.00").leftJustified(32, ' ') +
                                     QByteArray(16, '\xFF') + "ZOLT" + QByteArray(76, '\xFF');

    if (out.size() != kImageSize || !isFileOf(in, kFileSize, header))
        return false;
    convertVoices(firstEditor(), in, out);
    return true;
}

int CW2EToW7EConverter::count(unsigned bankType) const
{
    return countIn(std::array{128, 0, 16, 64, 64, 64}, bankType);
}

bool CW6EToW7EConverter::convert(ByteView in, ByteSpan out) const
{
    constexpr std::size_t kFileSize = 409088;
    static const QByteArray header = QByteArray("Z0728 VCE V1.00") + '\0';

    if (out.size() != kImageSize || !isFileOf(in, kFileSize, header))
        return false;
    convertVoices(secondEditor(), in, out);
    return true;
}

int CW6EToW7EConverter::count(unsigned bankType) const
{
    return countIn(std::array{128, 128, 32, 64, 64}, bankType);
}
