#include "core/definition/styles/disp_style.h"

#include "core/definition/boards/plug_in_board_blk.h"
#include "core/definition/reader/ini_file_job.h"

namespace {

constexpr std::string_view kStyleList = "DispStyleList";

/// The built-in kinds that are more than a factor and an offset.
enum SpecialKind {
    FourNibbles = 1,
    TwoNibbles = 2,
    PaddedFromOne = 3,
    Padded = 4,
    PaddedAlternative = 5,
    Tenths = 6,
    Hundredths = 7,
};

struct LinearKind {
    int kind;
    int factor;
    int offset;
};

constexpr LinearKind kLinearKinds[] = {
    {8, 1, -64},      {9, 1, -128},     {10, 1, -256},     {11, 3, -192},   {12, 1, -100},   {13, 1, -200},
    {14, 2, 0},       {15, 3, 0},       {16, 1, 64},       {17, 1, 128},    {18, 1, 256},    {19, 3, 192},
    {20, 1, 100},     {21, 1, 200},     {22, 1, 1},        {23, -1, 0},     {24, 1, -512},   {25, 1, -1024},
    {26, 1, -2048},   {27, 1, -4096},   {28, 1, -8192},    {29, 1, -16384}, {30, 1, -32768}, {31, 1, -65536},
    {33, 1, -262144}, {34, 1, -524288}, {35, 1, -1048576}, {36, 10, 0},     {37, 100, 0},
};

/// The number that has one hexadecimal digit in each of `digits` bytes, less `centre`.
std::optional<QString> nibbleText(ByteView value, std::size_t digits, int centre)
{
    if (value.size() < digits)
        return std::nullopt;
    int number = 0;
    for (const std::uint8_t byte : value.first(digits))
        number = number * 16 + byte;
    return QString::number(number - centre);
}

std::optional<QString> paddedText(ByteView value, int offset)
{
    constexpr int kWidth = 3;
    return value.empty() ? std::nullopt
                         : std::optional(QString::number(value[0] + offset).rightJustified(kWidth));
}

/// A board's file keeps the first text of a key, the main file the last.
enum class Duplicates { FirstWins, LastWins };

DSOBJ readTable(const CIniFileJob& job, std::string_view name, int entryCount, Duplicates duplicates)
{
    DSOBJ table{definitionText(name), static_cast<std::uint8_t>(job.requireInt("szPrm")), {}};
    table.texts.reserve(entryCount);
    for (int entry = 0; entry < entryCount; ++entry) {
        TokenWalk tokens = job.requireTokens(entry);
        table.texts.push_back({tokens.nextToken(), tokens.nextToken()});
    }
    // Tables are long, and nearly always written in order already.
    if (std::ranges::adjacent_find(table.texts, std::greater_equal(), &DSOBJ::Entry::first) !=
        table.texts.end()) {
        if (duplicates == Duplicates::LastWins)
            std::ranges::reverse(table.texts);
        std::ranges::stable_sort(table.texts, {}, &DSOBJ::Entry::first);
    }
    return table;
}

/// Which of a board's texts the table of that name lists; null for an ordinary table.
QString PLUGIN_BOARD_INFO::*boardTextOf(std::string_view name)
{
    if (name == "PlugInBoardName")
        return &PLUGIN_BOARD_INFO::Name;
    return name == "PlugInVoiceFileName" ? &PLUGIN_BOARD_INFO::VoiceFile : nullptr;
}

DSOBJ readMainTable(const CIniFileJob& job, std::string_view name, const CPlugInBoardBlk& boards)
{
    const int entryCount = job.requireCount();
    const auto boardText = boardTextOf(name);
    if (!boardText)
        return readTable(job, name, entryCount, Duplicates::LastWins);

    // The file gives only the entry for "no board".
    DSOBJ table = readTable(job, name, std::min(entryCount + boards.count(), 1), Duplicates::LastWins);
    for (const PLUGIN_BOARD_DATA& board : boards.all())
        table.boardTexts[hexKey(board.identityBytes())] = board.*boardText;
    return table;
}

} // namespace

std::optional<QString> DSOBJ::textOf(ByteView value) const
{
    if (keyWidth != 0 && keyWidth < std::ssize(value))
        value = value.last(keyWidth);
    const std::string key = hexKey(value);
    if (const auto board = boardTexts.find(key); board != boardTexts.end())
        return board->second;
    const auto found = std::ranges::lower_bound(texts, std::string_view(key), {}, &Entry::first);
    if (found == texts.end() || found->first != key)
        return std::nullopt;
    return definitionText(found->second);
}

std::vector<DSOBJ> readBoardDispStyles(CIniFileJob& job)
{
    std::vector<DSOBJ> tables;
    for (const std::string_view name : job.requireList(kStyleList)) {
        job.requireSection(name);
        tables.push_back(readTable(job, name, job.requireCount(), Duplicates::FirstWins));
    }
    return tables;
}

bool CDispStyle::load(const QString& file, const CPlugInBoardBlk& boards)
{
    m_tables.clear();
    return tryLoad([&] {
        CIniFileJob job(file);
        for (const std::string_view name : job.requireList(kStyleList)) {
            job.requireSection(name, kStyleList);
            m_tables.push_back(readMainTable(job, name, boards));
        }
    });
}

std::optional<QString> CDispStyle::text(int style, ByteView value, const CPlugInBoardBlk* boards) const
{
    return style >= kFirstTableStyle ? tableText(style, value, boards) : builtinText(style, value);
}

std::optional<QString> CDispStyle::builtinText(int kind, ByteView value)
{
    const std::uint32_t number = bytesValue(value);
    switch (kind) {
    case FourNibbles:
        return nibbleText(value, 4, 1024);
    case TwoNibbles:
        return nibbleText(value, 2, 128);
    case PaddedFromOne:
        return paddedText(value, 1);
    case Padded:
    case PaddedAlternative:
        return paddedText(value, 0);
    case Tenths:
        return QString::number(number / 10.0, 'f', 1);
    case Hundredths:
        return QString::number(number / 100.0, 'f', 2);
    default:
        break;
    }
    const auto linear = std::ranges::find(kLinearKinds, kind, &LinearKind::kind);
    if (linear == std::end(kLinearKinds))
        return std::nullopt;
    return QString::number(static_cast<std::int32_t>(std::int64_t{number} * linear->factor + linear->offset));
}

std::optional<QString> CDispStyle::tableText(int style, ByteView value, const CPlugInBoardBlk* boards) const
{
    const DSOBJ* found = table(style - kFirstTableStyle);
    if (!found && boards)
        found = boards->currentDispStyle(style - kFirstBoardStyle);
    return found ? found->textOf(value) : std::nullopt;
}

std::uint32_t CDispStyle::bytesValue(ByteView value)
{
    return static_cast<std::uint32_t>(bytesToInt(clippedSpan(value, 0, sizeof(std::uint32_t))));
}
