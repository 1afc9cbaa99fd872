/*
 * Turns a definition file into the tables by which dumps are requested, recognised, framed and
 * sent. One reader walks the file section by section and fills a single BulkTables; a definition
 * error in a required part gives up the whole load, while the preset part may fail by itself.
 * Reads act on the section selected last, so the order of calls matters throughout. The finished
 * tables then answer whether an address fits a range and which markers frame a bank.
 */
#include "core/api/transfer/engine/bulk_tables.h"

#include "core/definition/midi/midi_format.h"
#include "core/definition/reader/ini_file_job.h"

#include <string>

namespace {

// Keeps the low eight bits only: 257 becomes 1, and -1 becomes 255.
int nextByte(TokenWalk& tokens)
{
    return static_cast<std::uint8_t>(tokens.nextTokenInt());
}

const HEADERCTR* entryOf(const std::vector<std::optional<HEADERCTR>>& table, int bank)
{
    // Null covers two cases: a bank outside the table, and a bank whose slot is there but holds no
    // marker.
    const auto* entry = elementAt(table, bank);
    return entry && *entry ? &**entry : nullptr;
}

/// Throws `DefinitionError`.
class TableReader {
public:
    TableReader(const QString& file, const CMidiFormat& formats) : m_job(file), m_formats(formats) {}

    // Good for one call, since the result is moved out of the reader. readOutList() must precede
    // readMultipleControl(), which makes one marker slot for each out entry.
    BulkTables read()
    {
        m_tables.headers = readMarkers("header");
        m_tables.hooters = readMarkers("hooter");
        readRequestList("bulk_req_list", m_tables.requests);
        readOutList();
        readItems();
        readCurrentItems();
        readSelectList();
        readMultipleControl();
        tryLoad([this] { readPresetPart(); }); // The editor works without presets.
        return std::move(m_tables);
    }

private:
    AddressRange readRange(TokenWalk& tokens) const
    {
        const int type = nextByte(tokens);
        const int length = m_formats.dataLength(type);
        // Braces evaluate their items from left to right, so the tokens are taken in file order;
        // the arguments of an ordinary function call would not guarantee that. All three byte
        // strings are read with the one length of their type, because matches() uses the same
        // index for each.
        return {type, tokens.nextTokenBytes(length), tokens.nextTokenBytes(length),
                tokens.nextTokenBytes(length)};
    }

    // Lets the result of requireTokens() be passed directly, as a temporary can't bind to the
    // other overload's reference. Inside, `tokens` is a named object, so the call goes to that
    // overload and not back here.
    AddressRange readRange(TokenWalk&& tokens) const { return readRange(tokens); }

    std::vector<HEADERCTR> readMarkers(std::string_view section)
    {
        m_job.requireSection(section);
        return m_job.requireEntries([this](TokenWalk& tokens) {
            return HEADERCTR{readRange(tokens), nextByte(tokens), nextByte(tokens)};
        });
    }

    /// A failure leaves the entries that were read completely in the list.
    void readRequestList(std::string_view section, BulkRequestList& list)
    {
        const auto names = m_job.requireList(section);
        // Both times belong to the list's own section, so they are read before the loop selects
        // the section of each request.
        list.timeOut = m_job.requireInt("time_out");
        list.waitTime = m_job.requireInt("ReqWaitTime");
        const auto readItem = [this](TokenWalk& tokens) {
            return BulkRequestItem{readRange(tokens), tokens.nextTokenInt() != 0};
        };
        for (const std::string_view name : names) {
            m_job.requireSection(name);
            BULKREQ request;
            request.name = m_job.requireTokens("name").nextTokenString();
            request.items = m_job.requireEntries(readItem);
            list.entries.push_back(std::move(request));
        }
    }

    void readOutList()
    {
        m_job.requireSection("bulk_out_list");
        m_tables.outList = m_job.requireEntries([this](TokenWalk& tokens) {
            BULKOUT entry;
            entry.name = tokens.nextTokenString();
            // The token after the name is the count: 2, 0, 3 gives the item numbers 0 and 3.
            entry.itemNumbers.resize(m_job.checkedCount(tokens.nextTokenInt()));
            for (int& number : entry.itemNumbers)
                number = nextByte(tokens);
            return entry;
        });
    }

    /// Leaves the section selected.
    BULKOUTITEM readItem(std::string_view section)
    {
        m_job.requireSection(section);
        BULKOUTITEM item;
        item.header = readRange(m_job.requireTokens("header"));
        item.hooter = readRange(m_job.requireTokens("hooter"));
        item.blockSize = m_job.requireInt("blkSize");
        // Framing is on when the key is absent; only an explicit 0 turns it off.
        item.sendFraming = m_job.getInt("BulkControlSend").value_or(1) != 0;
        item.blocks = m_job.requireEntries([this](TokenWalk& tokens) { return readRange(tokens); });
        return item;
    }

    void readItems()
    {
        for (const std::string_view section : m_job.requireList("bulk_out_item_list")) {
            m_tables.items.push_back(readItem(section));
            // Relies on readItem() having left this item's section selected.
            m_tables.items.back().libraryCategory = m_job.requireInt("LibCateNo");
        }
    }

    void readCurrentItems()
    {
        constexpr int kSecondOccurrence = 1;
        for (const std::string_view section : m_job.requireList("bulk_out_current_list")) {
            BULKOUTITEM item = readItem(section);
            // A missing key means no changes. A size of 2 reads entries 0 and 1, each at
            // occurrence index 1.
            const int count = m_job.checkedCount(m_job.getInt("ParameterChangeSize").value_or(0));
            for (int entry = 0; entry < count; ++entry)
                item.parameterChanges.push_back(readRange(m_job.requireTokens(entry, kSecondOccurrence)));
            m_tables.currentItems.push_back(std::move(item));
        }
    }

    EDITBUFFSEL_DATA readSelectMessage(TokenWalk& tokens) const
    {
        PRM_ADDRESS target = m_formats.requireAddress(m_job, tokens);
        // The count is read first, then that many bytes, then an optional index. After the
        // address, 2 5 6 1 gives the data 5, 6 and the index 1; without the last token the index
        // is -1.
        Bytes data = tokens.nextTokenBytes(nextByte(tokens));
        const int valueIndex = tokens.atEnd() ? -1 : tokens.nextTokenInt();
        return {target.midiType, std::move(target.address), std::move(data), valueIndex};
    }

    void readSelectList()
    {
        const auto sections = m_job.requireList("EditBuffSelPrmChngList");
        // Read before the loop moves on to other sections; a missing mode counts as 0.
        m_tables.selectMode = static_cast<SelectMode>(m_job.getInt("mode").value_or(0));
        for (const std::string_view section : sections) {
            m_job.requireSection(section);
            m_tables.selectList.push_back(
                {m_job.requireInt("waitTime"),
                 m_job.requireEntries([this](TokenWalk& tokens) { return readSelectMessage(tokens); })});
        }
    }

    std::optional<HEADERCTR> readMultipleMarker(const std::string& key) const
    {
        auto tokens = m_job.getTokens(key);
        if (!tokens)
            return std::nullopt;
        // The last field, which readMarkers() takes from the file, is fixed at 0 here.
        return HEADERCTR{readRange(*tokens), nextByte(*tokens), 0};
    }

    void readMultipleControl()
    {
        m_job.selectSection("multiple_bulk_control");
        const auto waitTime = m_job.getInt("WaitTime");
        // Without a wait time both marker tables stay empty, so every bank counts as unframed.
        if (!waitTime)
            return;
        m_tables.multipleWaitTime = *waitTime;
        // Each bank gets a slot in both tables even if its key is missing, which keeps the index
        // equal to the bank number. Three out entries look for header0 to header2 and footer0 to
        // footer2.
        for (std::size_t bank = 0; bank < m_tables.outList.size(); ++bank) {
            m_tables.multipleHeaders.push_back(readMultipleMarker("header" + std::to_string(bank)));
            m_tables.multipleFooters.push_back(readMultipleMarker("footer" + std::to_string(bank)));
        }
    }

    void readPresetPart()
    {
        m_job.selectSection("common_info");
        // Values go straight into m_tables, so a failure further down keeps what was read before
        // it: the mode can be set while the request list is empty.
        m_tables.presetMode = m_job.getInt("preset_mode").value_or(0);
        if (m_tables.presetMode == 0)
            return;
        m_job.requireSection("preset_info");
        m_tables.presetFile = definitionText(m_job.requireString("preset_file"));
        m_tables.explanationNumber = m_job.getInt("explanation_no").value_or(0);
        readRequestList("preset_bulk_req_list", m_tables.presetRequests);
    }

    CIniFileJob m_job;
    const CMidiFormat& m_formats;
    BulkTables m_tables;
};

} // namespace

bool AddressRange::matches(ByteView address) const
{
    if (address.size() != base.size())
        return false;
    // A byte whose low and high are equal must equal base, not low; elsewhere base is ignored.
    // With base 8 0 0, low 0 0 0 and high 0 31 0, the address 8 20 0 fits, while 0 20 0 and 8 32 0
    // do not.
    for (std::size_t i = 0; i < address.size(); ++i) {
        const bool fits =
            low[i] == high[i] ? address[i] == base[i] : address[i] >= low[i] && address[i] <= high[i];
        if (!fits)
            return false;
    }
    return true;
}

std::optional<BulkTables> BulkTables::load(const QString& file, const CMidiFormat& formats)
{
    std::optional<BulkTables> tables;
    // The assignment happens only if read() returns, so a definition error leaves the result empty
    // instead of half filled.
    tryLoad([&] { tables = TableReader(file, formats).read(); });
    return tables;
}

const HEADERCTR* BulkTables::multipleHeader(int bank) const
{
    return entryOf(multipleHeaders, bank);
}

const HEADERCTR* BulkTables::multipleFooter(int bank) const
{
    return entryOf(multipleFooters, bank);
}
