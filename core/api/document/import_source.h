#pragma once

#include "core/definition/library_file_interface.h"

#include <memory>

/// What an import handle of `IVantoVoiceData` points to: a library file that was opened for import.
class ImportSource {
public:
    explicit ImportSource(std::unique_ptr<ILibraryFile> library) : m_library(std::move(library)) {}

    ILibraryFile& library() const { return *m_library; }

private:
    std::unique_ptr<ILibraryFile> m_library;
};
