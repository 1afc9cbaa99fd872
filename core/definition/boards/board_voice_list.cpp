#include "core/definition/boards/board_voice_list.h"

#include "core/definition/reader/ini_file_job.h"

#include <QHash>

namespace {

enum SectionType { RangeList = 0, ProgramList = 2 };

/// Range lists name further sections. These bounds end a list that names itself, or that fans out endlessly.
constexpr int kMaxNesting = 32;
constexpr int kMaxSectionVisits = 16384;
/// As many entries as there are programs in all banks of all their numbers: a list that reads more has read
/// the same sections over and over, each time through, which a few visits of large ones would make endless.
constexpr long long kMaxEntryReads = 128LL * 128 * kProgramsPerBank;
/// Every bank that bank select can name by its two numbers. A list that makes more holds numbers that no
/// message carries, and each bank keeps a name for every program.
constexpr qsizetype kMaxBanks = 128 * 128;

struct ProgramRange {
    int first = 0;
    int last = kProgramsPerBank - 1;

    bool contains(int program) const { return program >= first && program <= last; }
};

class VoiceListReader {
public:
    explicit VoiceListReader(const QString& file) : m_file(file) {}

    std::vector<PLUG_VOICE_MSB> read()
    {
        std::vector<PLUG_VOICE_MSB> lists;
        for (const std::string_view entry : m_file.requireList("vce_list")) {
            TokenWalk tokens(entry);
            const int msb = tokens.nextTokenInt();
            auto list = std::ranges::find(lists, msb, &PLUG_VOICE_MSB::msb);
            if (list == lists.end())
                list = lists.insert(list, {msb, {}});
            loadVoiceSection(*list, tokens.nextToken(), {}, 0);
        }
        return lists;
    }

private:
    void loadVoiceSection(PLUG_VOICE_MSB& list, std::string_view name, ProgramRange range, int depth)
    {
        CIniFileJob job = m_file;
        job.requireSection(name);
        if (depth > kMaxNesting || ++m_visits > kMaxSectionVisits)
            job.fail("the range lists never end");
        const int type = job.requireInt("type");
        const int count = job.requireCount();
        m_entryReads += count;
        if (m_entryReads > kMaxEntryReads)
            job.fail("the range lists read their programs over and over");
        for (int entry = 0; entry < count; ++entry) {
            TokenWalk tokens = job.requireTokens(entry);
            if (type == ProgramList) {
                readProgram(job, list, tokens, range);
            } else if (type == RangeList) {
                const ProgramRange part{tokens.nextTokenInt(), tokens.nextTokenInt()};
                loadVoiceSection(list, tokens.nextToken(), part, depth + 1);
            } else {
                job.fail("the type is unknown");
            }
        }
    }

    void readProgram(const CIniFileJob& job, PLUG_VOICE_MSB& list, TokenWalk& tokens, ProgramRange range)
    {
        const int program = tokens.nextTokenInt();
        const int lsb = tokens.nextTokenInt();
        // Found by its numbers: a list may hold many banks, and each of its entries names one.
        const quint64 numbers = quint64(quint32(list.msb)) << 32 | quint32(lsb);
        auto place = m_banks.constFind(numbers);
        if (place == m_banks.cend()) {
            if (m_banks.size() >= kMaxBanks)
                job.fail("the lists name more banks than bank numbers can");
            place = m_banks.insert(numbers, list.banks.size());
            list.banks.push_back({lsb, QStringList(kProgramsPerBank, QStringLiteral("Silence"))});
        }
        if (range.contains(program) && ProgramRange().contains(program))
            list.banks[*place].names[program] = tokens.nextTokenString();
    }

    CIniFileJob m_file;
    int m_visits = 0;
    long long m_entryReads = 0;
    QHash<quint64, std::size_t> m_banks; ///< where each bank is in its list, by bank numbers
};

} // namespace

std::vector<PLUG_VOICE_MSB> loadVoiceList(const QString& file)
{
    return VoiceListReader(file).read();
}
