/*
 * Keeps a voice as one flat byte record and translates parameter addresses into places in it.
 * find() takes the high and middle address to a region, then searches that region's block for the
 * parameter; reading and changing by address both start there. A change stores its bytes, runs the
 * parameter's link and, if it brought in another board, resets the native parameters. The initial
 * records and region maps are built once per kind and shared by all voices, while each voice owns
 * its record.
 */
#include "definitions/voice.h"

#include <algorithm>

namespace zeph {
namespace {

Bytes initialRecord(const VoiceLayout& layout)
{
    // Blocks, their repeats and their parameters are appended in layout order. mapRegions() counts
    // offsets in the same order, so the two must change together.
    Bytes record;
    for (const Block& block : layout.blocks) {
        for (int repeat = 0; repeat < block.repeats; ++repeat) {
            for (const Parameter& parameter : block.parameters) {
                const Bytes bytes = parameter.encode(parameter.spec.initial);
                record.insert(record.end(), bytes.begin(), bytes.end());
            }
        }
    }
    return record;
}

const Bytes& initialRecord(Kind kind)
{
    const auto& layouts = theModule().layouts;
    // Position in the array is the number of the kind, which is why the layouts must be in Kind
    // order.
    static const std::array records{initialRecord(layouts[0]), initialRecord(layouts[1]),
                                    initialRecord(layouts[2])};
    return records.at(static_cast<std::size_t>(kind));
}

/// Where each high and middle address lies in a record, so that a look-up searches one block.
struct Region {
    // Points into the module description, which outlives the maps' use here.
    const Block* block;
    // Counted from 0, and added to the middle address of the block's parameters.
    int repeat;
    // Where this repeat begins in the record, in bytes.
    int repeatOffset;
};
using RegionMap = std::multimap<std::pair<int, int>, Region>;

RegionMap mapRegions(const VoiceLayout& layout)
{
    // A multimap, because several blocks or repeats can share a high and middle address and differ
    // in the low one.
    RegionMap regions;
    int offset = 0;
    for (const Block& block : layout.blocks) {
        for (int repeat = 0; repeat < block.repeats; ++repeat, offset += block.size()) {
            std::pair<int, int> previous;
            for (const Parameter& parameter : block.parameters) {
                // A repeat moves the middle address: a parameter at middle address 2 has its
                // repeat 3 under 5.
                const std::pair key{parameter.address.high, parameter.address.mid + repeat};
                // Neighbouring parameters with the same key need one region between them, not one
                // each.
                if (key != previous)
                    regions.insert({key, {&block, repeat, offset}});
                previous = key;
            }
        }
    }
    return regions;
}

const RegionMap& regionsOf(Kind kind)
{
    const auto& layouts = theModule().layouts;
    static const std::array maps{mapRegions(layouts[0]), mapRegions(layouts[1]), mapRegions(layouts[2])};
    return maps.at(static_cast<std::size_t>(kind));
}

} // namespace

Voice::Voice(Kind kind) : m_kind(kind), m_record(initialRecord(kind)) {}

std::span<const std::uint8_t> Voice::dump(const DumpMessage& message) const
{
    // A view into the record, not a copy: it shows later changes and must not outlive the voice.
    // The message must come from the layout of this kind.
    return std::span(m_record).subspan(message.offset, message.size);
}

bool Voice::storeDump(Address address, std::span<const std::uint8_t> data)
{
    const auto place = find(address);
    // Offset 0 means the address is the first parameter of a repeat, and the length must be that
    // of one repeat, so the copy fills exactly that stretch.
    if (!place || place->parameter->offset != 0 || std::ssize(data) != place->block->size())
        return false;
    std::ranges::copy(data, m_record.begin() + place->offset());
    return true;
}

bool Voice::applyChange(Address address, std::span<const std::uint8_t> data)
{
    const auto place = find(address);
    if (!place || std::ssize(data) != place->parameter->size)
        return false;
    // Must be read before the copy, which may overwrite the board's identity.
    const Board* previous = board();
    std::ranges::copy(data, m_record.begin() + place->offset());
    // The link reads its source from the record, so the new value has to be stored by now.
    if (place->parameter->link)
        runLink(*place->parameter->link, address);
    // Sending the same identity again leaves the native parameters as they are, and so does an
    // identity that matches no board.
    if (const Board* present = board(); present && present != previous) {
        // By now find() resolves native addresses with the new board's block. Initial values go in
        // through write(), so no links run here.
        for (const Parameter& parameter : present->native.parameters)
            write(*find(parameter.address), parameter.spec.initial);
    }
    return true;
}

bool Voice::setValue(Address address, int value)
{
    const Spec* present = spec(address);
    // The range is the one in force now, which a link may have altered. A spec proves that the
    // address exists, so the second look-up cannot fail.
    return present && present->scale.contains(value) &&
           applyChange(address, find(address)->parameter->encode(value));
}

std::optional<int> Voice::value(Address address) const
{
    const auto place = find(address);
    return place ? read(*place->parameter, place->repeatOffset) : std::nullopt;
}

const Spec* Voice::spec(Address address) const
{
    const auto place = find(address);
    if (!place)
        return nullptr;
    const Address own = place->parameter->address;
    // Looks in the same block for a parameter whose link governs this one. Both addresses are
    // compared without their repeat, while the source's value is read from the repeat that was
    // asked for.
    for (const Parameter& source : place->block->parameters) {
        if (!source.link || source.address.high != own.high || source.address.mid != own.mid)
            continue;
        const Link& link = *source.link;
        const auto target = std::ranges::find(link.targets, own.low);
        const auto specs = link.cases.find(read(source, place->repeatOffset).value_or(-1));
        // A case lists its specs in the order of the targets: with targets 5, 6 and 7, low address
        // 6 takes the second. The first source that matches decides.
        if (target != link.targets.end() && specs != link.cases.end())
            return &specs->second[target - link.targets.begin()];
    }
    return &place->parameter->spec;
}

std::vector<Address> Voice::addresses() const
{
    std::vector<Address> addresses;
    for (const Block& block : theModule().layout(m_kind).blocks) {
        for (int repeat = 0; repeat < block.repeats; ++repeat) {
            // With a known board, its native parameters are listed in place of the vacant block's.
            for (const Parameter& parameter : withBoard(block).parameters) {
                addresses.push_back(parameter.address);
                addresses.back().mid += repeat;
            }
        }
    }
    return addresses;
}

std::string Voice::name() const
{
    std::string name(m_record.begin(), m_record.begin() + kNameLength);
    // For a name of blanks alone the search gives npos, and adding 1 wraps it to 0, so everything
    // is erased.
    name.erase(name.find_last_not_of(' ') + 1);
    return name;
}

void Voice::setName(std::string_view name)
{
    // Blanks go in first so that a shorter name leaves no remains of the old one. The name
    // occupies the first bytes of the record.
    std::fill_n(m_record.begin(), kNameLength, ' ');
    std::ranges::copy(name.substr(0, kNameLength), m_record.begin());
}

const Board* Voice::board() const
{
    // A voice without an identity parameter looks up 0.
    return theModule().board(value(kBoardIdentityAddress).value_or(0));
}

void Voice::setBoard(const Board& board)
{
    // The identity goes first, as it decides which native block applies; a voice without that
    // parameter stops here. The board must have at least one bank.
    if (!setValue(kBoardIdentityAddress, board.identity))
        return;
    setValue(kBoardBankMsbAddress, board.banks.front().msb);
    setValue(kBoardBankLsbAddress, board.banks.front().lsb);
}

const Block& Voice::withBoard(const Block& block) const
{
    // The native block is known by its name, so the vacant block and those of all boards must
    // share one.
    if (block.name != theModule().boards.front().native.name)
        return block;
    const Board* installed = board();
    return installed ? installed->native : block;
}

std::optional<Voice::Place> Voice::find(Address address) const
{
    const auto [first, last] = regionsOf(m_kind).equal_range({address.high, address.mid});
    for (auto entry = first; entry != last; ++entry) {
        const Region& region = entry->second;
        // Undoes the shift that mapRegions() made, since the block's parameters carry the
        // addresses of repeat 0.
        const Address wanted{address.high, address.mid - region.repeat, address.low};
        // The board's identity is looked up to choose the native block, so it must not ask for that block.
        const Block& block = address == kBoardIdentityAddress ? *region.block : withBoard(*region.block);
        const auto found = std::ranges::find(block.parameters, wanted, &Parameter::address);
        if (found != block.parameters.end())
            return Place{&block, &*found, region.repeatOffset};
    }
    return std::nullopt;
}

std::optional<int> Voice::read(const Parameter& parameter, int repeatOffset) const
{
    return parameter.decode(std::span(m_record).subspan(repeatOffset + parameter.offset));
}

void Voice::write(const Place& place, int value)
{
    // Neither checks the range nor runs a link; callers see to both.
    std::ranges::copy(place.parameter->encode(value), m_record.begin() + place.offset());
}

void Voice::runLink(const Link& link, Address source)
{
    const auto specs = link.cases.find(value(source).value_or(-1));
    if (specs == link.cases.end())
        return;
    // Targets are low addresses within the source's own repeat. They are set with write(), so a
    // target's own link does not run.
    for (std::size_t i = 0; i < link.targets.size(); ++i) {
        const Spec& spec = specs->second[i];
        const Place target = *find({source.high, source.mid, link.targets[i]});
        if (!link.keepsValues)
            write(target, spec.initial);
        else if (target.parameter->size == 1)
            write(target, std::clamp<int>(m_record[target.offset()], spec.scale.minimum, spec.scale.maximum));
    }
}

} // namespace zeph
