#pragma once

#include <QString>

class IVantoVoiceData;
class TMemProxy;

// The texts of values that stand for an entry of one of the module's long lists. GUI thread only.

/// The name of a preset arpeggio as `type` gives it, or "User n". Empty for a value that is neither.
QString arpeggioTypeName(const TMemProxy& type, int value);
/// The same for the wave that an element plays.
QString elementWaveName(const TMemProxy& wave, int value);
/// Bank, number and category of the voice that a drum key plays, and its name on a second line.
QString drumKeyVoiceText(IVantoVoiceData& data, int value);
