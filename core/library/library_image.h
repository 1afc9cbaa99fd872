#pragma once

#include "core/library/formats/library_format.h"

#include <QString>

#include <optional>
#include <vector>

class CPrmCtrl;

/// A library image whose names and voices have all been found to lie inside it, so that nothing done with
/// it can fail half-way. A value; it keeps no reference to the controller or the format.
class LibraryImage {
public:
    /// None when the bytes or the definition place a name or a voice outside the image.
    static std::optional<LibraryImage> fromBytes(CPrmCtrl& controller, const LibraryFormat& format,
                                                 Bytes bytes);
    static std::optional<LibraryImage> fromVoiceMemory(CPrmCtrl& controller, const LibraryFormat& format);

    const Bytes& bytes() const { return m_bytes; }
    int bankCount() const { return static_cast<int>(m_banks.size()); }

    // A bank or voice that the image lacks gives 0, none or empty, and changes nothing.

    int voiceCount(int bank) const;
    std::optional<int> blockKind(int bank) const;
    QString voiceName(int bank, int voice) const;
    ByteView voiceData(int bank, int voice) const;
    void putVoice(int bank, int voice, ByteView storedVoice);
    void putName(int bank, int voice, ByteView record);
    void copyBankToMemory(CPrmCtrl& controller, int bank) const;

private:
    struct Bank {
        BankPlaces places;
        VoiceRecord record;
        int nameLength = 0;
    };

    LibraryImage(Bytes bytes, std::vector<Bank> banks) : m_bytes(std::move(bytes)), m_banks(std::move(banks))
    {}

    /// -1 when there is no such voice.
    std::ptrdiff_t place(int bank, int voice, std::vector<std::ptrdiff_t> BankPlaces::*list) const;

    Bytes m_bytes;
    std::vector<Bank> m_banks;
};
