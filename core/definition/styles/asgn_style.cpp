#include "core/definition/styles/asgn_style.h"

#include "core/definition/boards/plug_in_board_blk.h"
#include "core/definition/reader/ini_file_job.h"

namespace {

constexpr std::string_view kDataList = "AssignStyleDataList";
constexpr std::uint8_t kDataMask = 0x7F;
constexpr std::uint8_t kLowNibble = 0x0F;
constexpr int kDataBits = 7;

enum PackingRule {
    FourNibbles = 1,
    TwoNibbles = 2,
    TenBits = 3,
    FourteenBits = 4,
    SevenBitBytes = 5,
    AllNibbles = 6,
    TwentyOneBits = 7,
    TwentyEightBits = 8,
};

/// Cut or filled with zeros at the end.
Bytes resized(ByteView bytes, std::size_t length)
{
    Bytes result(length);
    copyClipped(bytes, result);
    return result;
}

/// Cut or filled with zeros at the front.
Bytes rightAligned(ByteView bytes, std::size_t length)
{
    Bytes result(length);
    const std::size_t common = std::min(bytes.size(), length);
    copyClipped(bytes.last(common), ByteSpan(result).last(common));
    return result;
}

Bytes joinNibbles(ByteView device)
{
    Bytes value;
    for (std::size_t i = 0; i + 1 < device.size(); i += 2)
        value.push_back(static_cast<std::uint8_t>(device[i] << 4 | (device[i + 1] & kLowNibble)));
    return value;
}

Bytes splitNibbles(ByteView value)
{
    Bytes device;
    for (const std::uint8_t byte : value) {
        device.push_back(byte >> 4);
        device.push_back(byte & kLowNibble);
    }
    return device;
}

Bytes joinSevenBitBytes(ByteView device)
{
    int number = 0;
    for (const std::uint8_t byte : device)
        number = number << kDataBits | (byte & kDataMask);
    return intToBytes(static_cast<int>(device.size()), number);
}

Bytes splitIntoSevenBitBytes(ByteView value)
{
    int number = bytesToInt(value);
    Bytes device(value.size());
    for (auto byte = device.rbegin(); byte != device.rend(); ++byte, number >>= kDataBits)
        *byte = number & kDataMask;
    return device;
}

/// The rules that are the same in both directions, and the plain copy for a number that is no rule.
Bytes applySymmetricRule(int rule, ByteView input)
{
    Bytes output = toBytes(input);
    if (rule == SevenBitBytes) {
        for (std::uint8_t& byte : output)
            byte &= kDataMask;
    } else if (rule == TenBits) {
        const Bytes pair = resized(input, 2);
        const int number = (pair[0] << kDataBits | pair[1]) & 0x3FF;
        output = {static_cast<std::uint8_t>(number >> kDataBits),
                  static_cast<std::uint8_t>(number & kDataMask)};
    }
    return output;
}

Bytes unpack(int rule, ByteView device)
{
    switch (rule) {
    case FourNibbles:
        return joinNibbles(resized(device, 4));
    case TwoNibbles:
        return joinNibbles(resized(device, 2));
    case AllNibbles:
        return joinNibbles(device);
    case FourteenBits: {
        const Bytes pair = resized(device, 2);
        return intToBytes(2, (pair[0] << kDataBits | pair[1]) & 0x3FFF);
    }
    case TwentyOneBits:
        return joinSevenBitBytes(resized(device, 3));
    case TwentyEightBits:
        return joinSevenBitBytes(resized(device, 4));
    default:
        return applySymmetricRule(rule, device);
    }
}

Bytes pack(int rule, ByteView value)
{
    switch (rule) {
    case FourNibbles:
        return splitNibbles(resized(value, 2));
    case TwoNibbles:
        return splitNibbles(resized(value, 1));
    case AllNibbles:
        return splitNibbles(value.first(value.size() / 2));
    case FourteenBits:
        return splitIntoSevenBitBytes(resized(value, 2));
    case TwentyOneBits:
        return splitIntoSevenBitBytes(resized(value, 3));
    case TwentyEightBits:
        return splitIntoSevenBitBytes(resized(value, 4));
    default:
        return applySymmetricRule(rule, value);
    }
}

std::vector<AS_INFO> loadStyleList(CIniFileJob& job)
{
    job.requireSection("AssignStyleList");
    return job.requireEntries([](TokenWalk& tokens) {
        const auto number = [&] { return static_cast<std::int16_t>(tokens.nextTokenInt()); };
        return AS_INFO{number(), number(), number()};
    });
}

void appendCode(AS_DATA& data, ByteView code)
{
    const Bytes& stored = data.codes.emplace_back(resized(code, data.codeSize));
    data.numberOfCode.try_emplace(stored, static_cast<int>(data.codes.size()) - 1);
}

AS_DATA readCodes(const CIniFileJob& job, int count)
{
    AS_DATA data;
    data.codeSize = static_cast<std::uint8_t>(job.requireInt("prmSize"));
    for (int entry = 0; entry < count; ++entry)
        appendCode(data, job.requireTokens(entry).nextTokenBytes(data.codeSize));
    return data;
}

/// The file gives only the code for "no board"; the boards' identities follow it.
AS_DATA readBoardCodes(const CIniFileJob& job, const CPlugInBoardBlk& boards)
{
    AS_DATA data = readCodes(job, std::min(job.requireCount() + boards.count(), 1));
    for (const PLUGIN_BOARD_DATA& board : boards.all())
        appendCode(data, board.identityBytes());
    return data;
}

std::vector<AS_DATA> loadDataList(CIniFileJob& job, const CPlugInBoardBlk& boards)
{
    std::vector<AS_DATA> lists;
    for (const std::string_view name : job.requireList(kDataList)) {
        job.requireSection(name, kDataList);
        lists.push_back(name == "PlugInBoardType" ? readBoardCodes(job, boards)
                                                  : readCodes(job, job.requireCount()));
    }
    return lists;
}

} // namespace

AssignTables readBoardAssignStyles(CIniFileJob& job)
{
    return {loadStyleList(job),
            job.requireSections(kDataList, [&] { return readCodes(job, job.requireCount()); })};
}

Bytes unpackDeviceBytes(int rule, ByteView device)
{
    return resized(unpack(rule, device), device.size());
}

Bytes packValueBytes(int rule, ByteView value)
{
    return resized(pack(rule, value), value.size());
}

bool CAsgnStyle::load(const QString& file, const CPlugInBoardBlk& boards)
{
    m_tables = {};
    return tryLoad([&] {
        CIniFileJob job(file);
        m_tables.styles = loadStyleList(job);
        m_tables.data = loadDataList(job, boards);
    });
}

std::optional<Bytes> CAsgnStyle::decode(int style, ByteView device) const
{
    return style < kFirstTableStyle ? unpackDeviceBytes(style, device)
                                    : tableDecode(style - kFirstTableStyle, device);
}

std::optional<Bytes> CAsgnStyle::encode(int style, ByteView value) const
{
    return style < kFirstTableStyle ? packValueBytes(style, value)
                                    : tableEncode(style - kFirstTableStyle, value);
}

std::optional<Bytes> CAsgnStyle::minBytes(int style, ByteView limit) const
{
    return limitBytes(style, limit, &AS_INFO::minimum);
}

std::optional<Bytes> CAsgnStyle::maxBytes(int style, ByteView limit) const
{
    return limitBytes(style, limit, &AS_INFO::maximum);
}

std::optional<Bytes> CAsgnStyle::limitBytes(int style, ByteView limit, int AS_INFO::*tableLimit) const
{
    if (style < kFirstTableStyle)
        return unpackDeviceBytes(style, limit);
    const AS_INFO* info = elementAt(m_tables.styles, style - kFirstTableStyle);
    return info ? std::optional(intToBytes(static_cast<int>(limit.size()), info->*tableLimit)) : std::nullopt;
}

const AS_DATA* CAsgnStyle::codesOf(int index) const
{
    const AS_INFO* info = elementAt(m_tables.styles, index);
    return info ? elementAt(m_tables.data, info->dataIndex) : nullptr;
}

std::optional<Bytes> CAsgnStyle::tableDecode(int index, ByteView device) const
{
    const AS_DATA* data = codesOf(index);
    if (!data)
        return std::nullopt;
    const auto found = data->numberOfCode.find(rightAligned(device, data->codeSize));
    if (found == data->numberOfCode.end())
        return std::nullopt;
    return intToBytes(static_cast<int>(device.size()), found->second);
}

std::optional<Bytes> CAsgnStyle::tableEncode(int index, ByteView value) const
{
    const AS_DATA* data = codesOf(index);
    const Bytes* code = data ? elementAt(data->codes, bytesToInt(value)) : nullptr;
    return code ? std::optional(rightAligned(*code, value.size())) : std::nullopt;
}
