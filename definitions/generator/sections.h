#pragma once

#include "definitions/generator/ini_file.h"

#include <vector>

/// The sections of the main definition file, other than those of the blocks.
namespace zeph {

/// Voice memory categories, their block lists and their library columns.
void writeVoiceMemory(IniFile& file, const Module& module);
/// The layout of a library file.
void writeLibraryLayout(IniFile& file, const Module& module);
/// Message templates and what the bulk engine requests, recognises and sends.
void writeTransferTables(IniFile& file, const Module& module);

std::vector<Bank> banksOf(const Module& module, BankRole role);

} // namespace zeph
