/*
 * Reads the banks and their named programs from the core once, then answers lookups from that
 * copy. load() fills the lists, and the queries return pointers into them, which hold only while
 * the catalogue lives and its voices are not changed.
 */
#include "addons/dialogs/pickers/voice_catalogue.h"

#include "contracts/ivanto_voice_data.h"

#include <algorithm>

namespace {

constexpr short kProgramsPerBank = 128;

} // namespace

VoiceCatalogue VoiceCatalogue::load(IMemAPI& core, int part)
{
    VoiceCatalogue catalogue;
    IVantoVoiceData* data = voiceDataOf(&core);
    // Ends at the first position without a bank name, so a bank's position is also its index in
    // bankNames.
    for (short position = 0; data; ++position) {
        short libraryBank = 0;
        short msb = 0;
        short lsb = 0;
        const QString name = data->nthDisplayBank(position, libraryBank, msb, lsb);
        if (name.isEmpty())
            break;
        catalogue.bankNames << name;

        const QString shortName = data->shortBankName(msb, lsb);
        for (short program = 0; program < kProgramsPerBank; ++program) {
            // Packs bank and program into one number: msb 1, lsb 2 and program 3 give 66051.
            Voice voice{msb << 16 | lsb << 8 | program, position, program, {}, shortName};
            core.MAPI_queryText(short(part), IMemAPI::kProgramText, &voice.text, nullptr, program, 0, lsb,
                                msb);
            data->voiceNameCategory(libraryBank, program, voice.categoryCode);
            if (!voice.text.isEmpty())
                catalogue.voices.push_back(std::move(voice));
        }
    }
    return catalogue;
}

const VoiceCatalogue::Voice* VoiceCatalogue::find(int number) const
{
    const auto voice = std::ranges::find(voices, number, &Voice::number);
    return voice == voices.end() ? nullptr : &*voice;
}

std::vector<const VoiceCatalogue::Voice*> VoiceCatalogue::inBank(int bank) const
{
    std::vector<const Voice*> result;
    for (const Voice& voice : voices) {
        // Takes a voice only if its program equals the count so far, so index and program agree.
        // Programs 0, 1 and 3 yield just 0 and 1.
        if (voice.bank == bank && voice.program == std::ssize(result))
            result.push_back(&voice);
    }
    return result;
}

// Compares the code exactly and keeps the loading order.
std::vector<const VoiceCatalogue::Voice*> VoiceCatalogue::inCategory(const QString& code) const
{
    std::vector<const Voice*> result;
    for (const Voice& voice : voices) {
        if (voice.categoryCode == code)
            result.push_back(&voice);
    }
    return result;
}
