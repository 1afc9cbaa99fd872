#pragma once

#include "core/definition/library_file_interface.h"

#include <memory>

class CSynthMemory;

/// What an import handle of `IVantoVoiceData` points to: a library file that was opened for import, owned by
/// the window that asked for it. GUI thread; whoever passes a front holds that core's API lock.
class ImportSource {
public:
    /// Null when the name is of no type that this editor opens, or the file cannot be read. The voices that
    /// an older file lacks are the banks' initial voices.
    static std::unique_ptr<ImportSource> open(CSynthMemory& memory, const QString& file);

    explicit ImportSource(std::unique_ptr<ILibraryFile> library) : m_library(std::move(library)) {}

    ILibraryFile& library() const { return *m_library; }

    /// Copies one voice into a document, which may be another core's than the one that opened the file.
    bool copyVoice(int bank, int voice, CSynthMemory& target, int targetBank, int targetVoice) const;

    /// Packs voices as `CSynthMemory::copyVoicesToBuffer` packs the document's.
    bool packVoices(CSynthMemory& memory, int bank, int first, int last, QByteArray& out) const;

private:
    std::unique_ptr<ILibraryFile> m_library;
};
