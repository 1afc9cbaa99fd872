/*
 * Holds the bytes of a library image together with the places of its banks, and copies voices into
 * and out of it. Both ways of making one pass through fromBytes, which measures each name and
 * voice place against the size of the bytes; the access methods rely on that and only look up
 * whether the bank and voice exist. A bank's index is also its category number in the voice
 * memory.
 */
#include "core/library/library_image.h"

#include "core/definition/prm_ctrl.h"

std::optional<LibraryImage> LibraryImage::fromBytes(CPrmCtrl& controller, const LibraryFormat& format,
                                                    Bytes bytes)
{
    auto located = format.locateBanks(controller, bytes);
    if (!located)
        return std::nullopt;

    // In an image of 1000 bytes, a record of 100 bytes fits at 900 but not at 901. The lambda
    // looks at `bytes`, so these must not be moved before the last bank has been checked.
    const auto allFit = [&](const std::vector<std::ptrdiff_t>& places, std::ptrdiff_t length) {
        return std::ranges::all_of(places,
                                   [&](auto place) { return liesWithin(place, length, std::ssize(bytes)); });
    };
    std::vector<Bank> banks;
    for (BankPlaces& places : *located) {
        const int number = static_cast<int>(banks.size());
        const VCEMEM_INFO* category = controller.voiceCategory(number);
        const int nameLength = category ? category->nameField.length : 0;
        auto record = VoiceRecord::describe(controller, places.blockKind, number, format.rules().packing);
        // Names are measured with the directory record size where the format has one, since
        // putName may write that much, and otherwise with the length of the name field. One
        // misplaced entry rejects the whole image.
        if (!record || !allFit(places.voices, record->length()) ||
            !allFit(places.names, format.directoryRecordSize().value_or(nameLength)))
            return std::nullopt;
        banks.push_back({std::move(places), std::move(*record), nameLength});
    }
    return LibraryImage(std::move(bytes), std::move(banks));
}

std::optional<LibraryImage> LibraryImage::fromVoiceMemory(CPrmCtrl& controller, const LibraryFormat& format)
{
    auto frame = format.buildFrame(controller);
    auto image = frame ? fromBytes(controller, format, std::move(*frame)) : std::nullopt;
    if (!image)
        return std::nullopt;

    // The frame already holds the names, so only the voice data is filled in. The loop runs over
    // the stored places, not the listed voices, which may be fewer.
    for (int bank = 0; bank < image->bankCount(); ++bank) {
        for (int voice = 0; voice < std::ssize(image->m_banks[bank].places.voices); ++voice)
            image->putVoice(bank, voice, controller.voiceMemory().voiceData(bank, voice));
    }
    return image;
}

std::ptrdiff_t LibraryImage::place(int bank, int voice, std::vector<std::ptrdiff_t> BankPlaces::*list) const
{
    // The member pointer selects voices or names, so one lookup serves both. An unknown bank and
    // an unknown voice both end as -1.
    const Bank* found = elementAt(m_banks, bank);
    const std::ptrdiff_t* offset = found ? elementAt(found->places.*list, voice) : nullptr;
    return offset ? *offset : -1;
}

int LibraryImage::voiceCount(int bank) const
{
    const Bank* found = elementAt(m_banks, bank);
    return found ? found->places.listedVoices : 0;
}

std::optional<int> LibraryImage::blockKind(int bank) const
{
    const Bank* found = elementAt(m_banks, bank);
    return found ? std::optional(found->places.blockKind) : std::nullopt;
}

QString LibraryImage::voiceName(int bank, int voice) const
{
    const std::ptrdiff_t start = place(bank, voice, &BankPlaces::names);
    if (start < 0)
        return {};
    // A valid start proves that the bank exists, so m_banks can be indexed directly. The name ends
    // at the first zero byte and then loses its trailing spaces: "Piano", two spaces and a zero
    // give "Piano".
    const ByteView field = clippedSpan(ByteView(m_bytes), start, m_banks[bank].nameLength);
    QString name = QString::fromLatin1(toByteArray({field.begin(), std::ranges::find(field, 0)}));
    while (name.endsWith(' '))
        name.chop(1);
    return name;
}

ByteView LibraryImage::voiceData(int bank, int voice) const
{
    const std::ptrdiff_t start = place(bank, voice, &BankPlaces::voices);
    // The view refers to m_bytes, so it must not outlive the image.
    return start < 0 ? ByteView() : ByteView(m_bytes).subspan(start, m_banks[bank].record.length());
}

void LibraryImage::putVoice(int bank, int voice, ByteView storedVoice)
{
    // Only the blocks that the record maps are written; the other bytes keep what the frame or
    // file had there.
    if (const std::ptrdiff_t start = place(bank, voice, &BankPlaces::voices); start >= 0)
        m_banks[bank].record.write(storedVoice, ByteSpan(m_bytes).subspan(start));
}

void LibraryImage::putName(int bank, int voice, ByteView record)
{
    copyClipped(record,
                clippedSpan(ByteSpan(m_bytes), place(bank, voice, &BankPlaces::names), std::ssize(record)));
}

void LibraryImage::copyBankToMemory(CPrmCtrl& controller, int bank) const
{
    const Bank* found = elementAt(m_banks, bank);
    // Goes through all stored places, so voices that an import would not list are copied as well.
    for (int voice = 0; found && voice < std::ssize(found->places.voices); ++voice)
        found->record.read(voiceData(bank, voice), controller.voiceMemory().voiceData(bank, voice));
}
