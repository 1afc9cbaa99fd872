#include "core/api/voice/edit_voice_name.h"

#include "platform/memapi/simple_notifier.h"
#include "platform/utilities/utilities.h"

namespace {

constexpr int kNameLength = 10;

/// By kind of voice; the position of the character, from 1, completes the address.
constexpr std::array kCharacterAddresses{
    "00kNormalCommonExtra/kNrmComVoiceName",
    "00kDrumCommonExtra/kDrmComVoiceName",
    "00kPluginCommonExtra/kPlgComVoiceName",
};

/// A byte with its top bit set would be a status byte in the middle of the message that carries it.
int transmittable(char character)
{
    return static_cast<unsigned char>(character) < 0x80 ? character : '?';
}

} // namespace

void EditVoiceName::observe(IMemAPI& api)
{
    using Slot = void (EditVoiceName::*)(int);
    constexpr std::array<Slot, 3> kSlots{&EditVoiceName::voiceNameChangedNormal,
                                         &EditVoiceName::voiceNameChangedDrum,
                                         &EditVoiceName::voiceNameChangedPlugin};
    for (int kind = 0; kind < std::ssize(m_characters); ++kind) {
        const Slot slot = kSlots[kind];
        for (int position = 1; position <= kNameLength; ++position) {
            const QString address = kCharacterAddresses[kind] + QString::number(position);
            m_characters[kind].push_back(CSimpleNotifier::watch(api, this, address, 0, slot));
        }
    }
    m_observed = true;
}

// A load refreshes every character of every kind; the name of each kind is told once, when all are in.
void EditVoiceName::report(int kind, int)
{
    if (!m_observed)
        return;
    if (!RefreshBatch::isOpen())
        return emit changed(name(kind), kind);
    m_untold.set(kind);
    RefreshBatch::later(*this, [this] {
        for (int untold = 0; untold < int(m_untold.size()); ++untold) {
            if (m_untold.test(untold)) {
                m_untold.reset(untold);
                emit changed(name(untold), untold);
            }
        }
    });
}

QString EditVoiceName::name(int kind) const
{
    QString name;
    for (const CSimpleNotifier* character : charactersOf(kind)) {
        const auto code = static_cast<char>(character->getValue());
        if (code == 0)
            break;
        name += QLatin1Char(code);
    }
    return name;
}

void EditVoiceName::setName(const QString& name, int kind)
{
    const QByteArray codes = NS_Utilities::voiceNameBytes(name).leftJustified(kNameLength, '\0');
    const Characters& characters = charactersOf(kind);
    for (int position = 0; position < std::ssize(characters); ++position)
        characters[position]->setValue(transmittable(codes[position]));
}

const EditVoiceName::Characters& EditVoiceName::charactersOf(int kind) const
{
    return m_characters[kind > 0 && kind < std::ssize(m_characters) ? kind : 0];
}
