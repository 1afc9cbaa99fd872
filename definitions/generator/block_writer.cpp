/*
 * Turns parameter blocks into the numbered sections of a definition file. Each call of add writes
 * a block's lines and, on the way, gathers the display tables, code lists and links that those
 * lines refer to by number. The two write methods then put out what has been gathered, so they
 * belong after the last add.
 */
#include "definitions/generator/block_writer.h"

#include <algorithm>
#include <stdexcept>

namespace zeph {
namespace {

constexpr int kNotAvailableStyle = -1;
constexpr int kBareNumberStyle = 0;
constexpr int kCopyRule = 0;
constexpr int kFourteenBitRule = 4;
// Added to a position in m_assignStyles, which keeps those styles clear of the fixed rules 0 and
// 4.
constexpr int kFirstCodeStyle = 100;
constexpr int kNoLink = -1;
// Fills the initial value of a link target when the link keeps values, in place of an encoded
// number.
constexpr std::uint8_t kKeepValue = 0xFF;

int positionIn(std::vector<std::string>& entries, const std::string& entry)
{
    // Equal entries share one position, and existing positions never change because entries are
    // only appended. The search is repeated afterwards since push_back may invalidate iterators.
    if (std::ranges::find(entries, entry) == entries.end())
        entries.push_back(entry);
    return static_cast<int>(std::ranges::find(entries, entry) - entries.begin());
}

/// The addresses of a block that have the same high and middle bytes.
struct Range {
    Address start;
    Address end;
};

/// Extends the block's last range by the parameter, or starts the next range with it.
void cover(std::vector<Range>& ranges, const Parameter& parameter, int repeats)
{
    const Address& address = parameter.address;
    // Only the last range is compared and its end is overwritten each time, so the parameters have
    // to come in address order.
    if (ranges.empty() || ranges.back().start.high != address.high || ranges.back().start.mid != address.mid)
        ranges.push_back({address, address});
    // The repeats advance the middle byte. A parameter of size 2 at {32, 0, 12} in a block with 16
    // repeats ends at {32, 15, 13}.
    ranges.back().end = {address.high, address.mid + repeats - 1, address.low + parameter.size - 1};
}

/// Minimum, maximum and initial value, as one column of a line for each byte.
std::vector<std::string> limitColumns(const Parameter& parameter, const Spec& spec, bool keepsValue = false)
{
    // The three values are split into bytes and regrouped by position, so a parameter of two bytes
    // gives two columns: its first bytes together, then its second bytes.
    const Bytes minimum = parameter.encode(spec.scale.minimum);
    const Bytes maximum = parameter.encode(spec.scale.maximum);
    const Bytes initial = keepsValue ? Bytes(parameter.size, kKeepValue) : parameter.encode(spec.initial);
    std::vector<std::string> columns;
    for (int i = 0; i < parameter.size; ++i)
        columns.push_back(tokens(hex(minimum[i]), hex(maximum[i]), hex(initial[i])));
    return columns;
}

/// A line for each byte: all start alike, and only the first has the tail.
void appendLines(std::vector<std::string>& lines, const std::string& head,
                 const std::vector<std::string>& limits, const std::string& tail)
{
    for (std::size_t i = 0; i < limits.size(); ++i)
        lines.push_back(i == 0 ? tokens(head, limits[i], tail) : tokens(head, limits[i]));
}

} // namespace

BlockWriter::BlockWriter(int firstDisplayStyle) : m_firstDisplayStyle(firstDisplayStyle) {}

void BlockWriter::add(const Block& block)
{
    std::vector<Range> ranges;
    std::vector<std::string> lines;
    for (const Parameter& parameter : block.parameters) {
        // Has to come first, because the line below names the parameter's range by the index of
        // the last one.
        cover(ranges, parameter, block.repeats);
        // linkNumber can add tables of its own for the link's targets. Taking both styles in
        // separate statements settles the parameter's own numbers before that, whereas the order
        // of evaluation within an argument list is unspecified.
        const int display = displayStyle(parameter.spec);
        const int assign = assignStyle(parameter);
        appendLines(lines,
                    tokens(parameter.address, std::ssize(ranges) - 1, parameter.offset, parameter.size),
                    limitColumns(parameter, parameter.spec),
                    tokens(assign, display, linkNumber(block, parameter), parameter.spec.name));
    }

    Section section;
    // The memory covers all repeats: 16 repeats of a block of 20 bytes give 320.
    section.key("Name", block.name).key("MemSize", block.repeats * block.size()).key("midi", kMidiType);
    section.key("adrsInfoSize", std::ssize(ranges));
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        // The fourth value is the distance from the first repeat to the last, again in the middle
        // byte, so 16 repeats give {0, 15, 0}.
        section.key("info" + std::to_string(i), ranges[i].start, ranges[i].end, Address{},
                    Address{0, block.repeats - 1, 0}, block.size());
    }
    section.key("BlkPrmSize", std::ssize(block.parameters)).list(lines);
    m_blocks.add(block.name, section);
}

void BlockWriter::writeBlocksAndStyles(IniFile& file) const
{
    m_blocks.write(file, "block_list");
    m_displayTables.write(file, "DispStyleList");
    file.add("AssignStyleList", Section().list(m_assignStyles));
    m_codeLists.write(file, "AssignStyleDataList");
}

void BlockWriter::writeLinks(IniFile& file) const
{
    file.add("InitLinkList", Section().list(m_links));
    m_linkTargets.write(file, "Init adrs");
    m_linkCases.write(file, "Init data");
    m_linkMaps.write(file, "InitDataMapList");
}

int BlockWriter::displayStyle(const Spec& spec)
{
    // Tested before the texts, so an unavailable parameter gets no table even if its scale has
    // one.
    if (!spec.available)
        return kNotAvailableStyle;
    const auto* texts = spec.scale.texts.get();
    if (!texts)
        return kBareNumberStyle;
    // The key is the address of the text table, not its content, so specs that share one scale's
    // texts get the same style without building the table again.
    if (const auto known = m_displayStyles.find(texts); known != m_displayStyles.end())
        return known->second;

    // A table of one-byte keys also serves the two-byte parameters that share the scale.
    const int keyWidth = spec.scale.maximum > 0xFF ? 2 : 1;
    // The keys are two bytes wide only if the scale goes beyond 255: a maximum of 255 gives one
    // byte, 256 gives two.
    std::vector<std::string> entries;
    for (const auto& [value, text] : *texts)
        entries.push_back(tokens(hex(value, keyWidth), text));
    const int table =
        m_displayTables.share("Texts", spec.name, Section().key("szPrm", keyWidth).list(entries));
    // Checked before the number is remembered, so a table that would reach the boards' styles
    // stops the generator and never gets into a line.
    if (table >= kFirstBoardStyle - kFirstMainStyle)
        throw std::logic_error("the display tables run into the style numbers of the boards");
    return m_displayStyles[texts] = m_firstDisplayStyle + table;
}

int BlockWriter::assignStyle(const Parameter& parameter)
{
    // Packings other than codes need no entry in the list, since their rules have fixed numbers.
    if (parameter.packing() != Packing::Code)
        return parameter.packing() == Packing::FourteenBit ? kFourteenBitRule : kCopyRule;

    const Scale& scale = parameter.spec.scale;
    std::vector<std::string> codes;
    for (const int code : scale.codes)
        codes.push_back(hex(code, parameter.size));
    const int list =
        m_codeLists.share("Codes", parameter.spec.name, Section().key("prmSize", parameter.size).list(codes));
    // The range is part of the entry, so two parameters with the same codes but different limits
    // get different styles. The first distinct entry becomes 100, the second 101.
    return kFirstCodeStyle + positionIn(m_assignStyles, tokens(scale.minimum, scale.maximum, list));
}

int BlockWriter::linkNumber(const Block& block, const Parameter& source)
{
    if (!source.link)
        return kNoLink;

    // Targets carry only their low byte, with zeros for the other two, and this mask goes beside
    // each of them.
    constexpr Address kSameHighAndMid{0xFF, 0xFF, 0x00};
    std::vector<std::string> targets;
    for (const int low : source.link->targets)
        targets.push_back(tokens(kMidiType, Address{0, 0, low}, kSameHighAndMid));

    std::vector<std::string> cases;
    for (const auto& [value, specs] : source.link->cases) {
        const std::string hint = source.spec.name + " " + source.spec.scale.text(value);
        const int set = m_linkCases.share("Case", hint, caseSection(block, source, specs));
        // The case is keyed by the source value as the parameter encodes it, not by the plain
        // number.
        cases.push_back(tokens(hex(source.encode(value)), set));
    }
    const int targetList = m_linkTargets.share("Targets", source.spec.name, Section().list(targets));
    const int map = m_linkMaps.share("Cases", source.spec.name, Section().list(cases));
    // Links with the same target list and the same map share one number, whichever parameters they
    // start from.
    return positionIn(m_links, tokens(targetList, map));
}

Section BlockWriter::caseSection(const Block& block, const Parameter& source, const std::vector<Spec>& specs)
{
    // The module follows its links by itself, so the editor sends no target.
    constexpr int kSendTargets = 0;
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < specs.size(); ++i) {
        // The specs and the link's targets run in parallel, so a case must not have more specs
        // than there are targets. Each target has to exist in the block, as the result is
        // dereferenced at once.
        const Parameter& target = *block.neighbour(source, source.link->targets[i]);
        // The limits come from the case's spec but are encoded the way the target packs its value,
        // so the number of lines follows the target's size.
        appendLines(lines, hex(target.size), limitColumns(target, specs[i], source.link->keepsValues),
                    tokens(assignStyle(target), displayStyle(specs[i]), specs[i].name));
    }
    // The size given here counts the targets, not the lines: two targets of two bytes each give 2
    // and four lines.
    return Section().key("prmSize", std::ssize(specs), kSendTargets).list(lines);
}

} // namespace zeph
