#include "core/definition/blocks/init_link.h"

#include "core/definition/blocks/editor_blk.h"
#include "core/definition/midi/midi_format.h"
#include "core/definition/reader/ini_file_job.h"

namespace {

using ValueMap = std::unordered_map<std::string_view, int>;

INITADRS readAddressList(const CIniFileJob& job, const CMidiFormat& formats)
{
    return job.requireEntries([&](TokenWalk& tokens) {
        auto [midiType, bits] = formats.requireAddress(job, tokens);
        Bytes mask = tokens.nextTokenBytes(static_cast<int>(bits.size()));
        return INITADRS_DATA{midiType, std::move(bits), std::move(mask)};
    });
}

void readItemByte(TokenWalk& tokens, INITDATAITEM& item, int byte)
{
    for (Bytes* column : {&item.minimum, &item.maximum, &item.initial})
        (*column)[byte] = static_cast<std::uint8_t>(tokens.nextTokenHex());
}

/// Reads the item that begins at `line`, which takes one line for each of its bytes.
INITDATAITEM readItem(const CIniFileJob& job, int line)
{
    TokenWalk tokens = job.requireTokens(line);
    INITDATAITEM item;
    item.size = static_cast<std::uint8_t>(tokens.nextTokenHex());
    if (item.size == 0)
        return item;
    item.minimum = item.maximum = item.initial = Bytes(item.size);
    readItemByte(tokens, item, 0);
    item.assignStyle = static_cast<std::int16_t>(tokens.nextTokenInt());
    item.displayStyle = static_cast<std::int16_t>(tokens.nextTokenInt());
    item.name = tokens.nextTokenString();
    for (int byte = 1; byte < item.size; ++byte) {
        if (auto further = job.getTokens(line + byte)) {
            further->nextToken();
            readItemByte(*further, item, byte);
        }
    }
    return item;
}

INITDATA readSet(const CIniFileJob& job)
{
    TokenWalk counts = job.requireTokens("prmSize");
    const int itemCount = job.checkedCount(counts.nextTokenInt());
    INITDATA set;
    set.send = counts.nextTokenInt() != 0;
    const int lineCount = job.requireCount();
    set.items.reserve(std::min(itemCount, lineCount));
    // An item of size 0 takes no line of its own: the next one is read from the same line.
    for (int line = 0; std::ssize(set.items) < itemCount && line < lineCount;)
        line += set.items.emplace_back(readItem(job, line)).size;
    return set;
}

ValueMap readValueMap(const CIniFileJob& job)
{
    const auto entries = job.requireEntries([](TokenWalk& tokens) {
        return ValueMap::value_type{tokens.nextToken(), tokens.nextTokenInt()};
    });
    return {entries.begin(), entries.end()};
}

} // namespace

Bytes INITADRS_DATA::targetOf(ByteView source) const
{
    Bytes target = bits;
    for (std::size_t i = 0; i < std::min(target.size(), source.size()); ++i)
        target[i] |= source[i] & mask[i];
    return target;
}

bool CinitLink::load(const QString& file, const CMidiFormat& formats)
{
    *this = {};
    return tryLoad([&] {
        CIniFileJob job(file);
        job.requireSection("InitLinkList");
        m_links = job.requireEntries([](TokenWalk& tokens) {
            return INITLINK{tokens.nextTokenInt(), tokens.nextTokenInt()};
        });
        m_addressLists = job.requireSections("Init adrs", [&] { return readAddressList(job, formats); });
        m_sets = job.requireSections("Init data", [&] { return readSet(job); });
        m_valueMaps = job.requireSections("InitDataMapList", [&] { return readValueMap(job); });
    });
}

const INITADRS* CinitLink::targetsOf(int link) const
{
    const INITLINK* entry = elementAt(m_links, link);
    return entry ? elementAt(m_addressLists, entry->addressList) : nullptr;
}

std::optional<CinitLink::Match> CinitLink::find(CEditorBlk& blocks, int midiType, ByteView address,
                                                ByteView value, int link) const
{
    const INITLINK* entry = elementAt(m_links, link);
    const INITADRS* targets = entry ? elementAt(m_addressLists, entry->addressList) : nullptr;
    const ValueMap* map = entry ? elementAt(m_valueMaps, entry->valueMap) : nullptr;
    if (!targets || !map)
        return std::nullopt;

    auto found = map->find(hexKey(value));
    if (found == map->end()) {
        const Bytes shifted = blocks.readParamData(midiType, address, -1);
        if (!shifted.empty())
            found = map->find(hexKey(ByteView(shifted).first(1)) +
                              hexKey(value.first(std::min<std::size_t>(value.size(), 1))));
    }
    const INITDATA* set = found != map->end() ? elementAt(m_sets, found->second) : nullptr;
    return set ? std::optional(Match{*targets, *set}) : std::nullopt;
}
