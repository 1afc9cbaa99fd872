#pragma once

#include <QString>
#include <QStringList>

#include <vector>

constexpr int kProgramsPerBank = 128;

struct PLUG_VOICE_LSB {
    int lsb = 0;
    QStringList names; ///< one for each program
};

struct PLUG_VOICE_MSB {
    int msb = 0;
    std::vector<PLUG_VOICE_LSB> banks;
};

/// Reads the bank and voice names of a board from its voice-list file. Throws `DefinitionError`.
std::vector<PLUG_VOICE_MSB> loadVoiceList(const QString& file);
