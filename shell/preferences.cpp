/*
 * Keeps numbered preferences in memory above a fixed table of defaults, and moves them to and from
 * a project stream. A read falls back to the default while an id has no value of its own. save
 * writes only what was set or loaded, and load replaces that whole set. The window layout calls go
 * straight to the root's window manager.
 */
#include "shell/preferences.h"

#include "platform/widgets/displays/panel_parts.h"
#include "shell/root.h"
#include "shell/stored_variant.h"
#include "shell/windows/user_interface_server.h"

#include <QDataStream>

EditorIPrefsQuery::EditorIPrefsQuery(CompIHXInitialise& root)
    : m_root(root), m_defaults{{PrefConsoleID, 0},
                               {PrefGeneral1, 1},
                               {PrefGeneral2, 1},
                               {PrefGeneral3, 1},
                               {PrefGeneral4, 1},
                               {PrefGeneral10, 1},
                               {PrefInGuid, QUuid().toString()},
                               {PrefOutGuid, QUuid().toString()}}
{
    // Makes the widget library a dependency of the shell, so that it is loaded before any add-on.
    [[maybe_unused]] const CDummy dummy;
}

QVariant EditorIPrefsQuery::value(int id) const
{
    // The defaults are const, so the lock is for m_values; an id in neither map gives an invalid
    // QVariant.
    const std::lock_guard lock(m_mutex);
    return m_values.value(id, m_defaults.value(id));
}

QUuid EditorIPrefsQuery::midiPortId(bool output) const
{
    return QUuid::fromString(value(output ? PrefOutGuid : PrefInGuid).toString());
}

HRESULT EditorIPrefsQuery::setValue(int id, const QVariant& value)
{
    const std::lock_guard lock(m_mutex);
    m_values.insert(id, value);
    return S_OK;
}

HRESULT EditorIPrefsQuery::hostPropertyStore(IHXPropertyStore** out)
{
    // The counted copy keeps the site alive during the query, even if the root lets it go
    // meanwhile.
    const TComPtr<IUnknown> site = m_root.site();
    if (!out || !site)
        return E_FAIL;
    return site->QueryInterface(IHXPropertyStore::kIid, reinterpret_cast<void**>(out));
}

HRESULT EditorIPrefsQuery::save(QDataStream& stream) const
{
    const std::lock_guard lock(m_mutex);
    stream << static_cast<quint32>(m_values.size());
    for (const auto& [id, value] : m_values.asKeyValueRange())
        stream << id << value;
    return S_OK;
}

// A short stream still gives S_OK with what was whole: a count of 5 followed by 3 pairs loads 3
// values.
HRESULT EditorIPrefsQuery::load(QDataStream& stream)
{
    // By hand, since Qt's reader for maps discards everything when the stream ends early.
    Values values;
    quint32 count = 0;
    stream >> count;
    for (quint32 i = 0; i < count && !stream.atEnd(); ++i) {
        qint32 id = 0;
        stream >> id;
        const QVariant value = readStoredVariant(stream);
        if (stream.status() != QDataStream::Ok)
            break;
        values.insert(id, value);
    }

    // Locked only for the replacement, so readers see the old set or the new one, never a mixture.
    const std::lock_guard lock(m_mutex);
    m_values = values;
    return S_OK;
}

HRESULT EditorIPrefsQuery::saveWindowLayout(QDataStream& stream)
{
    return m_root.windowManager() ? m_root.windowManager()->saveLayout(stream) : E_FAIL;
}

HRESULT EditorIPrefsQuery::loadWindowLayout(QDataStream& stream)
{
    return m_root.windowManager() ? m_root.windowManager()->loadLayout(stream) : E_FAIL;
}
