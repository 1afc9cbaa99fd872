/*
 * Lays the voices of a w7e image out anew, with audition settings put into each record, and
 * carries a multi over behind them. For a multi library, CM2EToM3EConverter has find convert the
 * voices, which leads to CW7EToW9EConverter, and then copies the multi itself. CW7EToW9EConverter
 * calls find too when its input is not yet a w7e image. The chain ends because each step asks for
 * another output length: 553476, then 551424, then kImageSize.
 */
#include "core/library/converters/image_converters.h"

#include "core/library/converters/w7e_layout.h"

#include <algorithm>
#include <array>

using namespace w7e;

namespace {

constexpr std::size_t kW9eSize = 551424;
constexpr std::size_t kM3eSize = 553476;
constexpr std::array<std::size_t, 3> kM2eSizes{524672, 524676, 524750};
// Indexed by bank type. The counts other than 0 are those of kSections in the same order.
constexpr std::array kVoiceCounts{128, 128, 0, 32, 64, 64};

/// A multi library of the previous editor: a w7e image, then its multi.
bool isMultiLibrary(ByteView in)
{
    return std::ranges::find(kM2eSizes, in.size()) != kM2eSizes.end();
}

// The first 14 bytes of each record are repeated in a table in front of all records. The 128
// entries from offset 128 end at 128 + 128 * 14 = 1920, where the next bank's entries begin.
constexpr std::size_t kEntrySize = 14;

/// The audition settings are new in the current layout: first phrase, no note or velocity shift.
constexpr std::array<std::uint8_t, 4> kAudition{0x00, 0x00, 0x40, 0x40};

/// The user arpeggios of an older library do not come along, so references to them are dropped.
void dropUserArpeggios(ByteSpan shared)
{
    constexpr int kLastPreset = 1786;
    constexpr int kNone = 16383;
    constexpr std::array<std::size_t, 5> kSubFunctionTypes{42, 44, 46, 48, 50};

    // The main type falls back to arpeggio 0, while the sub functions below get kNone. 1786 is
    // kept and 1787 is replaced; a sub function that already holds kNone is written back
    // unchanged.
    if (read14(shared, kArpeggioType) > kLastPreset)
        write14(shared, kArpeggioType, 0);
    for (const std::size_t at : kSubFunctionTypes) {
        if (read14(shared, at) > kLastPreset)
            write14(shared, at, kNone);
    }
}

/// Nor do its user waves: such an element falls back to the first preset wave.
void mendElements(ByteSpan elements)
{
    constexpr std::uint8_t kUserWave = 1;
    for (std::size_t i = 0; i < kElementCount; ++i) {
        const ByteSpan element = elements.subspan(i * kElementSize, kElementSize);
        if (element[kElementWaveSource] == kUserWave) {
            element[kElementWaveSource] = 0;
            write14(element, kElementWaveNumber, 0);
        }
    }
}

void mendKeys(ByteSpan keys)
{
    // Keys mark a user wave with 2, where elements use 1.
    constexpr std::uint8_t kUserWave = 2;
    for (std::size_t i = 0; i < kKeyCount; ++i) {
        const ByteSpan key = keys.subspan(i * kKeySize, kKeySize);
        if (key[kKeyWaveType] == kUserWave) {
            key[kKeyWaveType] = 0;
            write14(key, kKeyWaveNumber, 0);
        }
        // The new layout writes a key without a voice as 0, 0. Both bytes have to match before the
        // pair is replaced.
        if (key[kKeyVoiceMsb] == kNoVoiceMsb && key[kKeyVoiceLsb] == kNoVoiceLsb) {
            key[kKeyVoiceMsb] = 0;
            key[kKeyVoiceLsb] = 0;
        }
    }
}

/// A voice record is its head, the audition settings and its tail.
struct RecordShape {
    std::size_t head;
    std::size_t tail;
    // Null when the tail needs no mending, as for plug-in voices.
    void (*mendTail)(ByteSpan);

    // The size in the output; the input record lacks the four audition bytes.
    constexpr std::size_t size() const { return head + kAudition.size() + tail; }
};

constexpr RecordShape kNormalShape{kSharedSize + kNormalCommonSize, 636, mendElements};
constexpr RecordShape kDrumShape{kSharedSize + kDrumCommonSize, 3869, mendKeys};
constexpr RecordShape kPluginShape{kSharedSize + kPluginCommonSize, kPluginElementSize, nullptr};

// Where a bank lies in the w7e image, and where its entries and records go in the output. Records
// are packed, so data has to leave room for voices * shape.size() bytes.
struct Section {
    Bank from;
    std::size_t voices;
    std::size_t entries;
    std::size_t data;
    RecordShape shape;
};

constexpr std::array kSections{
    Section{kNormal1, 128, 128, 8192, kNormalShape},   Section{kNormal2, 128, 1920, 130048, kNormalShape},
    Section{kDrum, 32, 5504, 373760, kDrumShape},      Section{kPlugin1, 64, 5952, 506176, kPluginShape},
    Section{kPlugin2, 64, 6848, 528768, kPluginShape},
};

// Needs a target of exactly shape.size() bytes, because the tail is taken from its end. In the
// source the tail follows the head directly; here it moves back by the size of kAudition. The
// mending comes last since it works on the copied bytes.
void convertRecord(const RecordShape& shape, ByteView from, ByteSpan to)
{
    const ByteSpan tail = to.last(shape.tail);
    std::ranges::copy(from.first(shape.head), to.begin());
    std::ranges::copy(kAudition, to.subspan(shape.head).begin());
    std::ranges::copy(from.subspan(shape.head, shape.tail), tail.begin());

    dropUserArpeggios(to);
    if (shape.mendTail)
        shape.mendTail(tail);
}

void convertSection(const Section& section, ByteView in, ByteSpan out)
{
    const std::size_t size = section.shape.size();
    for (std::size_t i = 0; i < section.voices; ++i) {
        const ByteView record = in.subspan(section.from.records + i * section.from.stride);
        std::ranges::copy(record.first(kEntrySize), out.subspan(section.entries + i * kEntrySize).begin());
        convertRecord(section.shape, record, out.subspan(section.data + i * size, size));
    }
}

struct Range {
    std::size_t from;
    std::size_t to;
    std::size_t length;
};

// The pieces join without a gap in the output (551936 + 174 = 552110), while the source skips 68
// bytes after each of the first two. The last one ends at 524489, inside even the shortest m2e
// file.
constexpr std::size_t kMultiStart = 551936;
constexpr std::array kMultiRanges{
    Range{523136, kMultiStart, 174},
    Range{523378, 552110, 55},
    Range{523501, 552165, 928},
    Range{524429, 553093, 60},
};

} // namespace

bool CW7EToW9EConverter::convert(ByteView in, ByteSpan out) const
{
    if (out.size() != kW9eSize)
        return false;

    // Declared out here because `in` may view it until the sections are converted.
    Bytes intermediate;
    if (isMultiLibrary(in)) {
        // A library of the current layout has no room for the multi that follows the voices.
        in = in.first(kImageSize);
    } else if (in.size() != kImageSize) {
        intermediate.resize(kImageSize);
        if (!find(in, intermediate))
            return false;
        in = intermediate;
    }

    // Clears what no section writes, such as the gaps between the tables of entries and the
    // records.
    std::ranges::fill(out, 0);
    for (const Section& section : kSections)
        convertSection(section, in, out);
    return true;
}

int CW7EToW9EConverter::count(unsigned bankType) const
{
    return countIn(kVoiceCounts, bankType);
}

bool CM2EToM3EConverter::convert(ByteView in, ByteSpan out) const
{
    constexpr std::size_t kSwitches = 552032;
    constexpr std::uint8_t kKeptSwitches = 0xF4;

    if (out.size() != kM3eSize || !isMultiLibrary(in))
        return false;

    std::ranges::fill(out, 0);
    // The cut input has the length of a w7e image, so CW7EToW9EConverter takes it without another
    // conversion.
    if (!find(in.first(kImageSize), out.first(kW9eSize)))
        return false;

    for (const Range& range : kMultiRanges)
        std::ranges::copy(in.subspan(range.from, range.length), out.subspan(range.to).begin());
    // The multi holds its arpeggio types at the same offsets as a voice's shared part.
    dropUserArpeggios(out.subspan(kMultiStart));
    // Has to follow the copy, which brings this byte in with the first range. 0xF4 clears bits 0,
    // 1 and 3.
    out[kSwitches] &= kKeptSwitches;
    return true;
}

int CM2EToM3EConverter::count(unsigned bankType) const
{
    return countIn(kVoiceCounts, bankType);
}
