/*
 * Examines the module's tables before files are made from them and gives one line of text for each
 * rule that does not hold. A run goes through the layouts, then the banks, then the boards, and a
 * failed rule is noted without ending the run, so one run can report many faults. Layouts share
 * one set of claimed addresses, while a board's native block is claimed in a set of its own. Texts
 * that several parameters share are checked once for each range.
 */
#include "definitions/generator/checks.h"

#include "definitions/generator/ini_file.h"

#include <algorithm>
#include <set>
#include <tuple>

namespace zeph {
namespace {

constexpr int kDataMax = 0x7F;
constexpr int kMaxTextLength = 40;
constexpr int kProgramCount = 128;
/// A voice received into this category or a later one is loaded into the edit buffer.
constexpr int kFirstLoadedCategory = 15;

/// What stored voices and the editor's own code rely on, by kind.
struct KindRules {
    int recordSize;
    int editBufferMid;
};
// `rulesOf` indexes this table by the value of the kind, so the entries must keep the order of the
// enumerators.
constexpr KindRules kKindRules[] = {{952, 0x0F}, {3919, 0x2F}, {353, 0x1F}};

const KindRules& rulesOf(Kind kind)
{
    return kKindRules[static_cast<std::size_t>(kind)];
}

/// The editor tells a bank's kind from its name.
Kind kindByName(const std::string& name)
{
    // Any name with neither "Norm" nor "Drum" counts as a plug-in bank, so a misspelt name shows
    // up in `checkBank` as one of another kind.
    if (name.find("Norm") != std::string::npos)
        return Kind::Normal;
    return name.find("Drum") != std::string::npos ? Kind::Drum : Kind::PlugIn;
}

// Commas separate values and brackets enclose section names, so a text with either would be read
// as something else. 40 characters pass, 41 or none fail.
bool isToken(const std::string& text)
{
    const auto printable = [](char character) { return character >= ' ' && character <= '~'; };
    return !text.empty() && std::ssize(text) <= kMaxTextLength &&
           text.find_first_of(",;[]") == std::string::npos && std::ranges::all_of(text, printable);
}

// Good for one run: the claimed addresses stay in the set, so a second run would report every
// layout parameter as overlapping. The module must outlive the checker, which holds a reference to
// it.
class Checker {
public:
    explicit Checker(const Module& module) : m_module(module) {}

    std::vector<std::string> run()
    {
        for (const VoiceLayout& layout : m_module.layouts)
            checkLayout(layout);
        for (const Bank& bank : m_module.banks)
            checkBank(bank);
        for (const Board& board : m_module.boards)
            checkBoard(board);
        return m_faults;
    }

private:
    // Returns to the caller even when the rule fails, so a caller must itself guard whatever it
    // does next, as `checkLink` does for a missing target.
    void require(bool holds, const std::string& where, std::string_view fault)
    {
        if (!holds)
            m_faults.push_back((where + ": ").append(fault));
    }

    void requireToken(const std::string& text, const std::string& where)
    {
        if (!isToken(text))
            m_faults.push_back(where + ": the files cannot hold the text \"" + text + "\"");
    }

    void checkTexts(const Scale& scale, const std::string& where)
    {
        if (!scale.texts)
            return;
        // Counts just the texts within the range: 0 to 3 needs four of them, and a text for 9 does
        // not make up for a missing one. A sparse scale may have gaps, but its texts must still be
        // tokens.
        int inRange = 0;
        for (const auto& [value, text] : *scale.texts) {
            inRange += value >= scale.minimum && value <= scale.maximum;
            requireToken(text, where);
        }
        require(scale.sparse || inRange == scale.maximum - scale.minimum + 1, where, "a value has no text");
    }

    void checkSpec(const Parameter& parameter, const Spec& spec, const std::string& where)
    {
        // A value survives when its bytes decode to the same value again; no bytes at all counts
        // as a failure.
        const auto survives = [&](int value) {
            const Bytes bytes = parameter.encode(value);
            return !bytes.empty() && parameter.decode(bytes) == value;
        };
        const Scale& scale = spec.scale;
        requireToken(spec.name, where);
        require(scale.contains(spec.initial), where, "the initial value is out of range");
        // Tries the two ends of the range, not the values between them.
        require(survives(scale.minimum) && survives(scale.maximum), where,
                "the range does not fit the bytes");
        // The position of a code is the value tried. Two values that encode alike cannot both
        // decode to themselves, so a repeated code fails for at least one of them.
        require(std::ranges::all_of(scale.codes, [&, value = 0](int) mutable { return survives(value++); }),
                where, "a code is used twice or is no pair of data bytes");
        // The range is part of the key because `checkTexts` counts against it: the same texts may
        // be complete for 0 to 3 and not for 0 to 7. A fault in shared texts is reported at their
        // first user.
        if (m_checkedTexts.insert({scale.texts.get(), scale.minimum, scale.maximum}).second)
            checkTexts(scale, where);
    }

    // Call only for a parameter that has a link. Each case gives one spec per target, in the order
    // of the targets, and replaces the target's own spec while the source has that value.
    void checkLink(const Block& block, const Parameter& source, const std::string& where)
    {
        const Link& link = *source.link;
        const Scale& scale = source.spec.scale;
        require(std::ssize(link.cases) == scale.maximum - scale.minimum + 1, where,
                "a value has no link case");
        for (std::size_t i = 0; i < link.targets.size(); ++i) {
            const Parameter* target = block.neighbour(source, link.targets[i]);
            require(target != nullptr, where, "a link's target is no parameter");
            if (!target)
                continue;
            for (const auto& [value, specs] : link.cases) {
                // `at` throws when a case has fewer specs than the link has targets, which makes
                // the plain index below valid.
                const Scale& range = specs.at(i).scale;
                const std::string place = where + " = " + scale.text(value) + ", " + specs[i].name;
                // The bytes are those of the target, so the range of the case has to fit the
                // target's packing.
                checkSpec(*target, specs[i], place);
                // Only a one-byte value is clamped when it is kept.
                const bool sameRange = range.minimum == target->spec.scale.minimum &&
                                       range.maximum == target->spec.scale.maximum;
                require(!link.keepsValues || target->size == 1 || sameRange, place,
                        "a kept value can fall out of range");
            }
        }
    }

    void checkBlock(const Block& block)
    {
        requireToken(block.name, block.name);
        require(block.size() <= kDataMax, block.name, "too long for the byte count of a message");
        require(block.repeats == 1 || block.address().mid == 0, block.name,
                "repeats must start at middle byte 0");
        // Running sum of the sizes: parameters of 1, 2 and 1 bytes must have the offsets 0, 1 and
        // 3. A wrong order or an overlap fails as a gap does.
        int offset = 0;
        for (const Parameter& parameter : block.parameters) {
            const std::string where = block.name + " " + token(parameter.address);
            require(parameter.offset == offset, where, "leaves a gap in the block");
            require(parameter.size >= 1 && parameter.size <= 3, where, "no packing has this size");
            require(parameter.address.high != 0, where, "unknown names bind to high byte 0");
            offset += parameter.size;
            checkSpec(parameter, parameter.spec, where);
            if (parameter.link)
                checkLink(block, parameter, where);
        }
    }

    // Each repeat takes the next middle byte and each byte of a value the next low byte. Two
    // repeats of a two-byte parameter at mid 0, low 5 claim 0/5, 0/6, 1/5 and 1/6. The loop goes
    // on after a clash, so the parameter yields one fault and still claims its other addresses.
    void claimAddresses(const Block& block, std::set<Address>& taken)
    {
        for (const Parameter& parameter : block.parameters) {
            const auto [high, mid, low] = parameter.address;
            bool free = true;
            for (int i = 0; i < block.repeats * parameter.size; ++i)
                free &= taken.insert({high, mid + i / parameter.size, low + i % parameter.size}).second;
            require(free, block.name + " " + token(parameter.address), "overlaps another parameter");
        }
    }

    void checkLayout(const VoiceLayout& layout)
    {
        require(layout.recordSize() == rulesOf(layout.kind).recordSize, layout.name,
                "the record has the wrong size");
        require(layout.recordSize() <= layout.fileStride, layout.name,
                "the record is longer than its room in a file");
        // Needs a first block with at least one parameter, since `front` has no defined result on
        // an empty list.
        require(layout.blocks.front().parameters.front().spec.initial != ' ', layout.name,
                "voice lists stop at a blank name");
        for (const Block& block : layout.blocks) {
            checkBlock(block);
            claimAddresses(block, m_addresses);
        }
    }

    void checkBank(const Bank& bank)
    {
        const bool isBuffer = bank.role == BankRole::EditBuffer;
        const auto& banks = m_module.banks;
        requireToken(bank.name, bank.name);
        // Compares addresses in memory, so `bank` must be the element of the module's own list and
        // not a copy.
        require(bank.category == &bank - banks.data(), bank.name, "its category is not its position");
        // The first bank has no predecessor and is let through before `&bank - 1` is formed.
        // Comparing neighbours is enough to prove the whole order, which is that of the role
        // enumerators.
        require(&bank == banks.data() || (&bank - 1)->role <= bank.role, bank.name,
                "user banks come first and edit buffers last");
        require(kindByName(bank.name) == bank.kind, bank.name, "the name tells of another kind");
        require(bank.name.starts_with("Current") == isBuffer, bank.name,
                "just the edit buffers are named Current");
        // The search cannot fail, because `bank` itself has the kind sought; the first bank of a
        // kind sets the four letters for the rest.
        require(isBuffer || bank.name.starts_with(
                                std::ranges::find(banks, bank.kind, &Bank::kind)->name.substr(0, 4)),
                bank.name, "banks of one kind must share their first four letters");
        require(bank.voiceCount >= 1 && bank.voiceCount <= (isBuffer ? 1 : kProgramCount), bank.name,
                "wrong voice count");
        // As the category is also the position, edit buffers can only start at position 15, after
        // exactly fifteen other banks.
        require((bank.category >= kFirstLoadedCategory) == isBuffer, bank.name,
                "just the edit buffers may be loaded when they are received");
        // `kMultipleMid` is kept free for the outer frames that `writeBankSends` puts around a
        // transfer.
        require(m_module.bankAt(bank.mid) == &bank && bank.mid != kMultipleMid, bank.name,
                "its header is ambiguous");
        require(!isBuffer || bank.mid == rulesOf(bank.kind).editBufferMid, bank.name,
                "the editor asks for another header");
    }

    void checkBoard(const Board& board)
    {
        const auto& blocks = m_module.layout(Kind::PlugIn).blocks;
        // The native block replaces the plug-in block of the same name, so both must have the same
        // size for the record to keep its length.
        const auto vacant = std::ranges::find(blocks, board.native.name, &Block::name);
        require(vacant != blocks.end() && vacant->size() == board.native.size(), board.name,
                "the native block stands in for none of a plug-in voice");
        require(board.identity != 0 && m_module.board(board.identity) == &board, board.name,
                "its identity is ambiguous");
        checkBlock(board.native);
        // A fresh set for each board, since the native blocks of different boards may use the same
        // addresses.
        std::set<Address> taken;
        claimAddresses(board.native, taken);
        for (const Parameter& parameter : board.native.parameters) {
            require(!parameter.link && parameter.packing() != Packing::Code, board.name,
                    "the editor reads no links or codes from a board's file");
            require(parameter.spec.scale.minimum == 0, board.name,
                    "a voice without a board would be out of range");
        }
        for (const BoardBank& bank : board.banks) {
            require(std::ssize(bank.voices) <= kProgramCount, board.name, "a bank has too many voices");
            for (const std::string& voice : bank.voices)
                requireToken(voice, board.name);
        }
    }

    const Module& m_module;
    std::vector<std::string> m_faults;
    std::set<Address> m_addresses;
    std::set<std::tuple<const void*, int, int>> m_checkedTexts;
};

} // namespace

std::vector<std::string> findFaults(const Module& module)
{
    return Checker(module).run();
}

} // namespace zeph
