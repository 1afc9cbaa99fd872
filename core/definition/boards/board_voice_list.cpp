#include "core/definition/boards/board_voice_list.h"

#include "core/definition/reader/ini_file_job.h"

namespace {

enum SectionType { RangeList = 0, ProgramList = 2 };

/// Range lists name further sections. These bounds end a list that names itself, or that fans out endlessly.
constexpr int kMaxNesting = 32;
constexpr int kMaxSectionVisits = 16384;
/// As many entries as there are programs in all banks of all their numbers: a list that reads more has read
/// the same sections over and over, each time through, which a few visits of large ones would make endless.
constexpr long long kMaxEntryReads = 128LL * 128 * kProgramsPerBank;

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
                readProgram(list, tokens, range);
            } else if (type == RangeList) {
                const ProgramRange part{tokens.nextTokenInt(), tokens.nextTokenInt()};
                loadVoiceSection(list, tokens.nextToken(), part, depth + 1);
            } else {
                job.fail("the type is unknown");
            }
        }
    }

    static void readProgram(PLUG_VOICE_MSB& list, TokenWalk& tokens, ProgramRange range)
    {
        const int program = tokens.nextTokenInt();
        const int lsb = tokens.nextTokenInt();
        auto bank = std::ranges::find(list.banks, lsb, &PLUG_VOICE_LSB::lsb);
        if (bank == list.banks.end())
            bank = list.banks.insert(bank, {lsb, QStringList(kProgramsPerBank, QStringLiteral("Silence"))});
        if (range.contains(program) && ProgramRange().contains(program))
            bank->names[program] = tokens.nextTokenString();
    }

    CIniFileJob m_file;
    int m_visits = 0;
    long long m_entryReads = 0;
};

} // namespace

std::vector<PLUG_VOICE_MSB> loadVoiceList(const QString& file)
{
    return VoiceListReader(file).read();
}
