/*
 * Reads the definition's MIDI types and message templates and resolves one against the other. A
 * type holds only indexes into the template list, and these are checked when a lookup follows
 * them, not while loading. The address length that loaders work with comes from the type's
 * parameter template.
 */
#include "core/definition/midi/midi_format.h"

#include "core/definition/reader/ini_file_job.h"

namespace {

constexpr int kMaxAddressLength = 128;

MIDI_TYPE readType(TokenWalk& tokens)
{
    // A braced list is evaluated from left to right, so the tokens fill the parameter, spare,
    // request and bulk template in that order. The cast keeps one byte: -1 becomes 255, which
    // finds no template unless the list is that long.
    const auto index = [&] { return static_cast<std::uint8_t>(tokens.nextTokenInt()); };
    return {index(), index(), index(), index()};
}

MIDI_FRMT readFormat(const CIniFileJob& job)
{
    const auto required = [&](std::string_view key) {
        return static_cast<std::int16_t>(job.requireInt(key));
    };
    // A missing key gives 0, which for `data_pos` means no status byte and for `data_len_status`
    // the whole byte.
    const auto optional = [&](std::string_view key) {
        return static_cast<std::int16_t>(job.getInt(key).value_or(0));
    };

    MIDI_FRMT format;
    format.kind = static_cast<MessageKind>(job.requireInt("midi_type"));
    TokenWalk fixedBytes = job.requireTokens("midi_format");
    const int length = job.checkedCount(fixedBytes.nextTokenInt());
    format.templateBytes = fixedBytes.nextTokenBytes(length);
    format.deviceNumberPosition = required("device_num_pos");
    format.byteCountPosition = required("byte_count_pos");
    format.addressPosition = required("adrs_pos");
    TokenWalk checksum = job.requireTokens("checksum");
    format.checksumStart = static_cast<std::int16_t>(checksum.nextTokenInt());
    format.checksumSecondValue = checksum.nextTokenInt();
    format.header = job.requireInt("header");
    // A negative length counts as 0. The template still loads, but `requireDataLength` fails an
    // entry that needs an address of such a type.
    format.addressLength = std::max(job.requireInt("adrsLen"), 0);
    if (format.addressLength > kMaxAddressLength)
        job.fail("adrsLen is too large");
    format.modifyFlag = job.requireInt("modify_flag");
    format.dataPosition = optional("data_pos");
    format.dataLengthStatus = static_cast<StatusPlacement>(optional("data_len_status"));
    format.dataStatus = optional("data_status");
    format.dataOffset = optional("data_offset");
    return format;
}

} // namespace

bool CMidiFormat::loadDefinition(const QString& file)
{
    *this = {};
    return tryLoad([&] {
        CIniFileJob job(file);
        job.requireSection("midi_format");
        m_types = job.requireEntries(readType);
        m_formats = job.requireSections("midi_format_list", [&] { return readFormat(job); });
    });
}

const MIDI_FRMT* CMidiFormat::formatOf(int type, int MIDI_TYPE::*purpose) const
{
    const MIDI_TYPE* templates = typeAt(type);
    return templates ? formatAt(templates->*purpose) : nullptr;
}

int CMidiFormat::dataLength(int type) const
{
    const MIDI_FRMT* format = formatOf(type, &MIDI_TYPE::parameterTemplate);
    return format ? format->addressLength : 0;
}

int CMidiFormat::requireDataLength(const CIniFileJob& job, int type) const
{
    // An unknown type, a missing template and a template without an address all give 0, so all
    // three fail the job here.
    const int length = dataLength(type);
    if (length == 0)
        job.fail("MIDI type " + std::to_string(type) + " has no address length");
    return length;
}

PRM_ADDRESS CMidiFormat::requireAddress(const CIniFileJob& job, TokenWalk& tokens) const
{
    // The type has to be read first, since it decides how many address bytes are taken from the
    // tokens.
    const int type = tokens.nextTokenInt();
    return {type, tokens.nextTokenBytes(requireDataLength(job, type))};
}
