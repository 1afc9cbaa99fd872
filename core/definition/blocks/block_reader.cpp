#include "core/definition/blocks/block_reader.h"

#include "core/definition/midi/midi_format.h"
#include "core/definition/reader/ini_file_job.h"

#include <exception>
#include <iterator>
#include <thread>

namespace {

constexpr int kMaxRepeats = 4096;
/// What the blocks of one list may take in all: the images of four blocks of the largest size, and the
/// repeats of sixteen parameters of the most repeats each. A list may name a block many times over, and a
/// small block may have many parameters of many repeats each, so that a few bytes of a list could otherwise
/// ask for more memory than any machine has.
constexpr int kMaxImageSizeInAll = 4 * kMaxImageSize;
constexpr int kMaxRepeatsInAll = 16 * kMaxRepeats;

/// What the blocks read so far have taken of what a list may take.
struct ListBudget {
    int imageSize = 0;
    int repeats = 0;

    void takeImage(const CIniFileJob& job, int size)
    {
        imageSize += size;
        if (imageSize > kMaxImageSizeInAll)
            job.fail("the blocks of the list are too large in all");
    }

    void takeRepeats(const CIniFileJob& job, int count)
    {
        repeats += count;
        if (repeats > kMaxRepeatsInAll)
            job.fail("the parameters of the list have too many repeats in all");
    }

    /// What two halves of a list take together.
    void take(const CIniFileJob& job, const ListBudget& other)
    {
        takeImage(job, other.imageSize);
        takeRepeats(job, other.repeats);
    }
};

/// Address, info index, offset and size, which only a parameter's first line needs.
constexpr int kPlacementColumns = 4;

int nextByteNumber(TokenWalk& tokens)
{
    return static_cast<std::uint8_t>(tokens.nextTokenInt());
}

int nextShortNumber(TokenWalk& tokens)
{
    return static_cast<std::int16_t>(tokens.nextTokenInt());
}

int requireByteNumber(const CIniFileJob& job, std::string_view key)
{
    TokenWalk tokens = job.requireTokens(key);
    return nextByteNumber(tokens);
}

int repeatCount(const CIniFileJob& job, const BLKADRINFO& info)
{
    int count = 1;
    for (std::size_t i = 0; i < info.low.size(); ++i) {
        count *= info.high[i] - info.low[i] + 1;
        if (count <= 0 || count > kMaxRepeats)
            job.fail("an address info has no possible number of repeats");
    }
    return count;
}

/// Takes one byte's minimum, maximum and initial value from a line.
void appendByteColumns(TokenWalk& tokens, ParamRepeat& repeat, Bytes& initial)
{
    for (Bytes* column : {&repeat.minimum, &repeat.maximum, &initial})
        column->push_back(tokens.nextTokenBytes(1).front());
}

/// Reads the parameter that begins at `line`, which takes one line for each of its bytes.
BLKPRM readParameter(const CIniFileJob& job, BLK& block, int addressLength, int line, ListBudget& budget)
{
    TokenWalk tokens = job.requireTokens(line);
    BLKPRM param;
    param.address = tokens.nextTokenBytes(addressLength);
    param.infoIndex = nextByteNumber(tokens);
    param.offset = nextShortNumber(tokens);
    param.size = param.loadedSize = nextByteNumber(tokens);

    const BLKADRINFO* info = elementAt(block.addressInfos, param.infoIndex);
    if (!info || !info->isDefined())
        job.fail("line " + std::to_string(line) + " names a missing address info");
    const int repeats = repeatCount(job, *info);
    if (param.size == 0 || param.offset < 0 ||
        param.offset + (repeats - 1) * info->stride + param.size > block.MemSize)
        job.fail("line " + std::to_string(line) + " does not lie inside the image");
    budget.takeRepeats(job, repeats);

    ParamRepeat repeat;
    Bytes initial;
    appendByteColumns(tokens, repeat, initial);
    repeat.assignStyle = nextShortNumber(tokens);
    repeat.displayStyle = nextShortNumber(tokens);
    param.link = nextShortNumber(tokens);
    repeat.name = tokens.nextTokenString();
    for (int byte = 1; byte < param.size; ++byte) {
        tokens = job.requireTokens(line + byte);
        for (int column = 0; column < kPlacementColumns; ++column)
            tokens.nextToken();
        appendByteColumns(tokens, repeat, initial);
    }

    param.repeats.assign(repeats, repeat);
    for (int i = 0; i < repeats; ++i)
        std::ranges::copy(initial, block.editImage.begin() + param.offset + i * info->stride);
    return param;
}

std::vector<BLKADRINFO> readAddressInfos(const CIniFileJob& job, int addressLength)
{
    std::vector<BLKADRINFO> infos(requireByteNumber(job, "adrsInfoSize"));
    for (std::size_t i = 0; i < infos.size(); ++i) {
        if (auto tokens = job.getTokens("info" + std::to_string(i))) {
            infos[i] = readAddressInfo(*tokens, addressLength);
            infos[i].stride = static_cast<std::uint8_t>(infos[i].stride);
        }
    }
    return infos;
}

BLK readBlock(const CIniFileJob& job, const CMidiFormat& formats, ListBudget& budget)
{
    BLK block;
    block.MemSize = job.requireInt("MemSize");
    if (block.MemSize < 0 || block.MemSize > kMaxImageSize)
        job.fail("MemSize is no possible size");
    budget.takeImage(job, block.MemSize);
    block.midiType = requireByteNumber(job, "midi");
    const int addressLength = formats.requireDataLength(job, block.midiType);
    block.messageFormat = job.getInt("midiformat").value_or(block.midiType);
    block.addressInfos = readAddressInfos(job, addressLength);
    block.Name = definitionText(job.requireString("Name"));
    const int parameterCount = requireByteNumber(job, "BlkPrmSize");
    block.lineCount = job.requireCount();

    block.editImage.resize(block.MemSize);
    block.parameters.reserve(parameterCount);
    for (int index = 0, line = 0; index < parameterCount && line < block.lineCount; ++index) {
        const BLKPRM& param =
            block.parameters.emplace_back(readParameter(job, block, addressLength, line, budget));
        block.parameterByAddress.try_emplace(param.address, index);
        line += param.size;
    }
    block.compareImage = block.thirdImage = block.editImage;
    return block;
}

} // namespace

BLKADRINFO readAddressInfo(TokenWalk& tokens, int addressLength)
{
    const auto bytes = [&] { return tokens.nextTokenBytes(addressLength); };
    return {bytes(), bytes(), bytes(), bytes(), tokens.nextTokenInt()};
}

std::vector<BLK> readBlockList(CIniFileJob& job, const CMidiFormat& formats, bool halfAside)
{
    ListBudget budget;
    if (!halfAside)
        return job.requireSections("block_list", [&] { return readBlock(job, formats, budget); });

    const std::vector<std::string_view> names = job.requireList("block_list");
    const std::size_t half = names.size() / 2;
    // The blocks are read independently of each other; a failure of the later half counts only when the
    // earlier half is sound, as if they had been read one after another.
    std::vector<BLK> later;
    ListBudget laterBudget;
    std::exception_ptr laterFailure;
    std::jthread reader([&] {
        try {
            CIniFileJob own(job.fileName());
            for (std::size_t index = half; index < names.size(); ++index) {
                own.requireSection(names[index]);
                later.push_back(readBlock(own, formats, laterBudget));
            }
        } catch (...) {
            laterFailure = std::current_exception();
        }
    });
    std::vector<BLK> blocks;
    blocks.reserve(names.size());
    for (std::size_t index = 0; index < half; ++index) {
        job.requireSection(names[index]);
        blocks.push_back(readBlock(job, formats, budget));
    }
    reader.join();
    if (laterFailure)
        std::rethrow_exception(laterFailure);
    budget.take(job, laterBudget);
    blocks.insert(blocks.end(), std::make_move_iterator(later.begin()), std::make_move_iterator(later.end()));
    return blocks;
}
