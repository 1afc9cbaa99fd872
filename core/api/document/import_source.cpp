/*
 * Opens an older library file as a source of voices and copies them into the editor's memory or
 * packs them into a byte buffer. Opening fills the slots that the file's generation lacks, so
 * later copies can treat the banks as having their current sizes. Packing borrows the user's own
 * voice slots, so the caller must hold the memory's lock throughout.
 */
#include "core/api/document/import_source.h"

#include "core/api/document/bank_sizes.h"
#include "core/definition/synth_memory.h"

std::unique_ptr<ImportSource> ImportSource::open(CSynthMemory& memory, const QString& file)
{
    const auto sizes = bankSizesOf(CLibraryFile::fileType(file));
    auto library = sizes ? memory.openImportFile(file) : nullptr;
    if (!library)
        return nullptr;

    // A W4e file has 16 voices in bank 3, where the current size is 32, so slots 16 to 31 get the
    // template; its bank 1 has none and is filled from slot 0.
    for (int bank = 0; bank < std::ssize(kCurrentBankSizes); ++bank) {
        for (int voice = (*sizes)[bank]; voice < kCurrentBankSizes[bank]; ++voice)
            library->putVoiceData(bank, voice, memory.categoryTemplate(bank));
    }
    return std::make_unique<ImportSource>(std::move(library));
}

bool ImportSource::copyVoice(int bank, int voice, CSynthMemory& target, int targetBank, int targetVoice) const
{
    if (!target.isLoaded() || voice >= m_library->voiceCount(bank))
        return false;
    // The library works with the target's controller only during the copy; its own is put back
    // whether or not the copy succeeds.
    CPrmCtrl* own = m_library->setPrmCtrl(target.controller());
    const bool copied = m_library->copyVoiceToMemory(bank, voice, targetBank, targetVoice);
    m_library->setPrmCtrl(own);
    return copied;
}

// Only the voice memory knows the layout of a packed voice, so the voices pass through their own slots, and
// the user's are put back byte for byte before the lock is let go.
bool ImportSource::packVoices(CSynthMemory& memory, int bank, int first, int last, QByteArray& out) const
{
    if (!memory.isLoaded())
        return false;
    CVceMem& stored = memory.controller()->voiceMemory();
    const EditBufferOrigin origin = memory.controller()->editBufferOrigin();

    std::vector<Bytes> kept;
    bool copied = true;
    for (int voice = first; copied && voice <= last; ++voice) {
        // Saved before the copy, so a slot whose copy fails is restored too: with first 5 and a
        // failure at 7, kept holds three voices, and 5 to 7 are put back.
        kept.push_back(toBytes(stored.voiceData(bank, voice)));
        copied = copyVoice(bank, voice, memory, bank, voice);
    }
    const bool packed = copied && memory.copyVoicesToBuffer(bank, first, last, out);
    for (int i = 0; i < std::ssize(kept); ++i)
        copyClipped(kept[i], stored.voiceData(bank, first + i));
    memory.controller()->editBufferOrigin() = origin;
    return packed;
}
