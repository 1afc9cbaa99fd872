/*
 * Turns stored numbers into display text without keeping any list of names: the parameter proxy
 * names the presets, user entries are numbered by arithmetic, and the voice data supplies the
 * texts for drum keys.
 */
#include "addons/common/forms/value_names.h"

#include "contracts/ivanto_voice_data.h"
#include "platform/memapi/mem_proxy.h"

namespace {

constexpr int kLastPresetArpeggio = 1786;
constexpr int kLastPresetWave = 1859;
constexpr int kFirstUserValue = 8192;
constexpr int kUserValueCount = 256;

QString presetOrUserName(const TMemProxy& parameter, int value, int lastPreset)
{
    if (value >= 0 && value <= lastPreset)
        return parameter.parameterText(value);
    // 8192 gives "User 1" and 8447 gives "User 256". A value in the gap between presets and user
    // entries, such as 2000, comes out empty.
    const int userNumber = value - kFirstUserValue + 1;
    return userNumber >= 1 && userNumber <= kUserValueCount ? QStringLiteral("User %1").arg(userNumber)
                                                            : QString();
}

} // namespace

QString arpeggioTypeName(const TMemProxy& type, int value)
{
    return presetOrUserName(type, value, kLastPresetArpeggio);
}

QString elementWaveName(const TMemProxy& wave, int value)
{
    return presetOrUserName(wave, value, kLastPresetWave);
}

QString drumKeyVoiceText(IVantoVoiceData& data, int value)
{
    // One byte each, the program lowest: 0x010203 gives bank bytes 1 and 2 and program 3, shown as
    // "004".
    const auto msb = uint8_t(value >> 16);
    const auto lsb = uint8_t(value >> 8);
    const auto program = uint8_t(value);
    QString category;
    const QString name = data.voiceNameAndCategory(msb, lsb, program, category);
    return QStringLiteral("%1 %2 %3\n%4")
        .arg(data.shortBankName(msb, lsb), QString::asprintf("%03d", program + 1), category, name);
}
