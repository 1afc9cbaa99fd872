#include "core/definition/boards/plug_in_board_blk.h"

#include "core/definition/blocks/block_reader.h"
#include "core/definition/reader/ini_file_job.h"

#include <QDir>

namespace {

constexpr QLatin1StringView kBoardSuffix(".tpm");

/// The order of the files is the order of the board numbers.
QFileInfoList boardFiles(const QDir& folder)
{
    // A suffix test rather than the name filter "*.tpm", which QDir would turn into a regular expression.
    QFileInfoList files = folder.entryInfoList(QDir::Files, QDir::Unsorted);
    files.removeIf(
        [](const QFileInfo& file) { return !file.fileName().endsWith(kBoardSuffix, Qt::CaseInsensitive); });
    std::ranges::sort(files, [](const QFileInfo& a, const QFileInfo& b) {
        return a.size() != b.size() ? a.size() > b.size() : a.fileName() < b.fileName();
    });
    return files;
}

PLUGIN_BOARD_DATA loadBoard(const QFileInfo& file, const CMidiFormat& formats)
{
    PLUGIN_BOARD_DATA board;
    board.filePath = file.filePath();
    CIniFileJob job(board.filePath);
    job.requireSection("PlugInBorad");
    board.Name = definitionText(job.requireString("Name"));
    board.MSB = static_cast<std::uint8_t>(job.requireInt("MSB"));
    board.LSB = static_cast<std::uint8_t>(job.requireInt("LSB"));
    board.ProductNo = static_cast<std::uint8_t>(job.requireInt("ProductNo"));
    board.VoiceFile = definitionText(job.requireString("VoiceFile"));
    board.blocks = readBlockList(job, formats);
    board.displayStyles = readBoardDispStyles(job);
    board.assignStyles = readBoardAssignStyles(job);
    board.voiceList = loadVoiceList(file.path() + u'/' + board.VoiceFile);
    return board;
}

/// The position of the first element whose `key` is `value`; the list's length when there is none.
template <typename Element>
int positionOf(std::span<const Element> list, int Element::*key, int value)
{
    return static_cast<int>(std::ranges::find(list, value, key) - list.begin());
}

template <typename Element>
int positionOrZero(std::span<const Element> list, int Element::*key, int value)
{
    const int position = positionOf(list, key, value);
    return elementAt(list, position) ? position : 0;
}

template <typename Element>
int keyAt(std::span<const Element> list, int Element::*key, int position)
{
    const Element* element = elementAt(list, position);
    return element ? element->*key : 0;
}

} // namespace

void CPlugInBoardBlk::loadAll(const QString& definitionFolder, const CMidiFormat& formats)
{
    clear();
    for (const QFileInfo& file : boardFiles(QDir(definitionFolder + QStringLiteral("PlugIn"))))
        tryLoad([&] { m_boards.push_back(loadBoard(file, formats)); });
    setCurrent(m_current);
}

std::optional<PLUGIN_BOARD_INFO> CPlugInBoardBlk::boardInfo(int index) const
{
    const PLUGIN_BOARD_INFO* info = board(index);
    return info ? std::optional(*info) : std::nullopt;
}

int CPlugInBoardBlk::findById(int identity) const
{
    const auto found = std::ranges::find(m_boards, identity, &PLUGIN_BOARD_INFO::identity);
    return found == m_boards.end() ? 0 : static_cast<int>(found - m_boards.begin()) + 1;
}

std::span<BLK> CPlugInBoardBlk::boardBlocks(int index)
{
    PLUGIN_BOARD_DATA* data = elementAt(m_boards, index);
    return data ? data->blocks : std::span<BLK>();
}

BLK& CPlugInBoardBlk::substituteBlock(BLK& block)
{
    const std::span<BLK> blocks = boardBlocks(m_current);
    const auto found = std::ranges::find(blocks, block.Name, &BLK::Name);
    return found == blocks.end() ? block : *found;
}

const DSOBJ* CPlugInBoardBlk::currentDispStyle(int table) const
{
    const PLUGIN_BOARD_DATA* data = board(m_current);
    return data ? elementAt(data->displayStyles, table) : nullptr;
}

std::span<const PLUG_VOICE_MSB> CPlugInBoardBlk::msbList(int index) const
{
    const PLUGIN_BOARD_DATA* data = board(index);
    return data ? data->voiceList : std::span<const PLUG_VOICE_MSB>();
}

std::span<const PLUG_VOICE_LSB> CPlugInBoardBlk::lsbList(int index, int msb) const
{
    const auto lists = msbList(index);
    const PLUG_VOICE_MSB* list = elementAt(lists, positionOf(lists, &PLUG_VOICE_MSB::msb, msb));
    return list ? list->banks : std::span<const PLUG_VOICE_LSB>();
}

int CPlugInBoardBlk::bankMsbCount(int index) const
{
    return static_cast<int>(msbList(index).size());
}

int CPlugInBoardBlk::bankMsb(int index, int position) const
{
    return keyAt(msbList(index), &PLUG_VOICE_MSB::msb, position);
}

int CPlugInBoardBlk::bankMsbIndex(int index, int msb) const
{
    return positionOrZero(msbList(index), &PLUG_VOICE_MSB::msb, msb);
}

int CPlugInBoardBlk::bankLsbCount(int index, int msb) const
{
    return static_cast<int>(lsbList(index, msb).size());
}

int CPlugInBoardBlk::bankLsb(int index, int msb, int position) const
{
    return keyAt(lsbList(index, msb), &PLUG_VOICE_LSB::lsb, position);
}

int CPlugInBoardBlk::bankLsbIndex(int index, int msb, int lsb) const
{
    return positionOrZero(lsbList(index, msb), &PLUG_VOICE_LSB::lsb, lsb);
}

QString CPlugInBoardBlk::voiceName(int index, int msb, int lsb, int program) const
{
    const auto banks = lsbList(index, msb);
    const PLUG_VOICE_LSB* bank = elementAt(banks, positionOf(banks, &PLUG_VOICE_LSB::lsb, lsb));
    return bank ? bank->names.value(program) : QStringLiteral("Silent");
}

int CPlugInBoardBlk::blockDataSize() const
{
    int size = 0;
    for (const PLUGIN_BOARD_DATA& data : m_boards) {
        for (const BLK& block : data.blocks)
            size += block.MemSize;
    }
    return size;
}

Bytes CPlugInBoardBlk::blockDataToArray() const
{
    Bytes images;
    for (const PLUGIN_BOARD_DATA& data : m_boards) {
        for (const BLK& block : data.blocks)
            images.insert(images.end(), block.editImage.begin(), block.editImage.end());
    }
    return images;
}

bool CPlugInBoardBlk::arrayToBlockData(ByteView images)
{
    if (images.empty() || std::ssize(images) != blockDataSize())
        return false;
    for (PLUGIN_BOARD_DATA& data : m_boards) {
        for (BLK& block : data.blocks) {
            copyClipped(images, block.editImage);
            images = images.subspan(block.MemSize);
        }
    }
    return true;
}
