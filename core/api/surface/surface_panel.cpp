#include "core/api/surface/surface_panel.h"

#include "core/definition/prm_ctrl.h"
#include "platform/transport/midi_transport.h"

#include <QRegularExpression>

namespace {

constexpr int kSearchedKeys = 61;
constexpr int kShortMessageSize = 3;
constexpr int kLongestString = 511;

/// Empty when the string holds no message.
Bytes parseMessageString(const QString& text)
{
    const QStringList pieces = text.split(QRegularExpression("[,\n]"), Qt::SkipEmptyParts);
    if (text.size() > kLongestString || pieces.size() < 2)
        return {};
    const qsizetype count = pieces[0].toInt();
    if (count < kShortMessageSize)
        return {};
    const QByteArray digits = pieces[1].left(2 * count).toLatin1().toLower();
    const QByteArray message = QByteArray::fromHex(digits);
    // The way back shows whether there was an odd digit, or something that is none.
    const bool complete = message.size() == count && message.toHex() == digits;
    return complete ? toBytes(byteView(message)) : Bytes();
}

} // namespace

SurfacePanel::SurfacePanel(const CPrmCtrl& controller, std::vector<KEY_INFO> keys)
    : m_controller(controller), m_keys(std::move(keys))
{}

void SurfacePanel::send(ByteView message) const
{
    if (TMIDIProxyInOut* port = m_controller.midiPort(CPrmCtrl::kSurfacePort))
        port->send(message);
}

void SurfacePanel::sendStrings(const MessageStrings& strings)
{
    for (const QString& text : strings) {
        const Bytes message = parseMessageString(text);
        if (message.empty())
            continue;
        send(message);
        if (message.size() != kShortMessageSize || message[0] != kNoteOn)
            continue;
        if (KEY_INFO* key = elementAt(m_keys, keyOfNote(message[1])))
            key->led = message[2];
    }
}

int SurfacePanel::keyOfNote(std::uint8_t note) const
{
    const auto keys = clippedSpan(std::span(m_keys), 0, kSearchedKeys);
    const auto found = std::ranges::find(keys, note, &KEY_INFO::note);
    return found == keys.end() ? kNoEntry : static_cast<int>(found - keys.begin());
}

void SurfacePanel::setVelocity(int key, std::uint8_t velocity)
{
    if (KEY_INFO* entry = elementAt(m_keys, key))
        entry->pressed = velocity;
}

void SurfacePanel::resendLeds()
{
    for (int key = 0; key < std::ssize(m_keys); ++key) {
        if (key < SurfaceKey::kFirstMode || key > SurfaceKey::kLastMode)
            sendLed(key, m_keys[key].led);
    }
}

KEY_INFO SurfacePanel::info(int key) const
{
    const KEY_INFO* entry = elementAt(m_keys, key);
    return entry ? *entry : KEY_INFO();
}

void SurfacePanel::sendLed(int key, std::uint8_t value)
{
    if (KEY_INFO* entry = elementAt(m_keys, key)) {
        entry->led = value;
        send(std::array{kNoteOn, entry->note, value});
    }
}
