/*
 * Implements the shell's port, property store, preferences and window services in memory, so that
 * a test can set up what the core reads and look at what it did. The first three guard their data
 * with a mutex of their own, while the window services have no lock. Hooks run after the event has
 * been noted, and can therefore already find it in the record.
 */
#include "tests/support/recording_shell.h"

#include <QDataStream>

#include <algorithm>
#include <cstring>
#include <utility>

std::vector<Bytes> RecordingPort::takeSent()
{
    const std::scoped_lock lock(m_mutex);
    // Emptying the list under the lock that send takes means that each message is handed out once,
    // even when another thread is sending.
    return std::exchange(m_sent, {});
}

std::vector<std::string> RecordingPort::takeSentHex()
{
    std::vector<std::string> texts;
    // takeSent does the locking. The mutex is not recursive, so taking it here as well would
    // deadlock.
    for (const Bytes& message : takeSent())
        texts.push_back(toHex(message));
    return texts;
}

std::size_t RecordingPort::sentCount() const
{
    const std::scoped_lock lock(m_mutex);
    return m_sent.size();
}

bool RecordingPort::send(std::span<const uint8_t> message)
{
    // A refused message is neither stored nor shown to onSend.
    if (!present)
        return false;
    const Bytes bytes(message.begin(), message.end());
    {
        const std::scoped_lock lock(m_mutex);
        m_sent.push_back(bytes);
    }
    // The lock is released by now, so the hook may call takeSent or sentCount itself.
    if (onSend)
        onSend(bytes);
    return true;
}

QUuid RecordingPort::boundPortId(PortDirection direction) const
{
    const std::scoped_lock lock(m_mutex);
    return direction == PortDirection::Input ? m_input : m_output;
}

HRESULT RecordingPort::bindPorts(const QUuid& input, const QUuid& output, int)
{
    const std::scoped_lock lock(m_mutex);
    m_input = input;
    m_output = output;
    return S_OK;
}

TSystemMIDIMap RecordingPort::portMap(bool output) const
{
    if (!present)
        return {};
    const MIDIPortInfo& port = output ? kOutput : kInput;
    // The port count and both name lookups are derived from this map, so clearing `present` makes
    // them all report no ports at once.
    return {{port.id, TMIDITransport::mapText(port)}};
}

HRESULT RecordingProperties::readProperty(const QUuid& id, void* value, std::size_t size)
{
    const std::scoped_lock lock(m_mutex);
    const QByteArray bytes = m_values.value(id);
    // A missing property gives an empty array, so this one test catches it along with a size
    // mismatch: four bytes stored and eight asked for fails. The caller's value is then left
    // untouched.
    if (std::cmp_not_equal(bytes.size(), size))
        return E_FAIL;
    std::memcpy(value, bytes.constData(), size);
    return S_OK;
}

HRESULT RecordingProperties::writeProperty(const QUuid& id, const void* value, std::size_t size)
{
    const std::scoped_lock lock(m_mutex);
    m_values[id] = QByteArray(static_cast<const char*>(value), static_cast<qsizetype>(size));
    return S_OK;
}

QMap<qint32, QVariant> RecordingPreferences::values() const
{
    const std::scoped_lock lock(m_mutex);
    return m_values;
}

QUuid RecordingPreferences::midiPortId(bool output) const
{
    // An unset preference turns into an empty text and that into a null id. The lock is taken
    // inside value.
    return QUuid::fromString(value(output ? PrefOutGuid : PrefInGuid).toString());
}

HRESULT RecordingPreferences::setValue(int id, const QVariant& value)
{
    const std::scoped_lock lock(m_mutex);
    m_values[id] = value;
    return S_OK;
}

HRESULT RecordingPreferences::hostPropertyStore(IHXPropertyStore** out)
{
    *out = TComPtr(properties).detach();
    return S_OK;
}

HRESULT RecordingPreferences::save(QDataStream& stream) const
{
    // Writes a copy taken under the lock, so a slow stream holds up no other thread.
    stream << values();
    return S_OK;
}

HRESULT RecordingPreferences::load(QDataStream& stream)
{
    const std::scoped_lock lock(m_mutex);
    // Replaces the whole map; preferences set earlier are not merged in.
    stream >> m_values;
    return S_OK;
}

HRESULT RecordingPreferences::saveWindowLayout(QDataStream& stream)
{
    stream << layout;
    return S_OK;
}

HRESULT RecordingPreferences::loadWindowLayout(QDataStream& stream)
{
    stream >> layout;
    return S_OK;
}

QWidget* RecordingServices::addWindow(const EditorRef& editor)
{
    // The widget lives on the heap, so the pointer returned stays good when the vector grows and
    // moves its entries.
    m_windows.push_back({editor, std::make_unique<QWidget>()});
    return m_windows.back().widget.get();
}

HRESULT RecordingServices::findEditor(const QUuid* addOnId, int index, QWidget** out)
{
    const auto found = std::ranges::find(m_windows, EditorRef(*addOnId, index), &Window::editor);
    *out = found == m_windows.end() ? nullptr : found->widget.get();
    return S_OK;
}

HRESULT RecordingServices::openEditor(const QUuid* addOnId, int index, QWidget** out, const QRect*, bool)
{
    const EditorRef editor(*addOnId, index);
    *out = nullptr;
    opened.push_back(editor);
    if (onOpen)
        onOpen(editor);
    return E_FAIL; // as after any dialog
}

HRESULT RecordingServices::closeEditor(QWidget* editor)
{
    const auto found =
        std::ranges::find(m_windows, editor, [](const Window& each) { return each.widget.get(); });
    if (found == m_windows.end())
        return E_FAIL;
    // The reference must be copied before the erase, which destroys the entry and deletes the
    // widget. The caller's pointer is dead afterwards.
    closed.push_back(found->editor);
    m_windows.erase(found);
    return S_OK;
}
