#pragma once

#include "contracts/iclient_services.h"
#include "contracts/iprefs_query.h"
#include "platform/component/com_ptr.h"
#include "platform/component/component.h"
#include "platform/component/host_interfaces.h"
#include "platform/transport/midi_transport.h"
#include "tests/support/test_support.h"

#include <QMap>
#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

// What the core expects of the shell, made to be watched and steered by a test. Set the hooks before the
// core's threads can reach them.

/// A port pair whose host has one input and one output. Any thread.
class RecordingPort : public TMIDIProxyInOut, public IMIDIPortAccessor {
public:
    static inline const MIDIPortInfo kInput{1, Y_GUID("{0A0B0C0D-1112-2122-3132-333435363738}"), "Test In"};
    static inline const MIDIPortInfo kOutput{2, Y_GUID("{4A4B4C4D-5152-6162-7172-737475767778}"), "Test Out"};

    /// Sees each accepted message on the sender's thread, which usually holds the API lock.
    std::function<void(const Bytes&)> onSend;
    /// While false, the host lists no ports and every send fails.
    std::atomic<bool> present = true;

    /// The messages accepted since the last take, as bytes or as text such as "F0 7D F7".
    std::vector<Bytes> takeSent();
    std::vector<std::string> takeSentHex();
    std::size_t sentCount() const;

    bool send(std::span<const uint8_t> message) override;
    int receiveMessage(std::span<const uint8_t>, bool, bool) override { return 0; }
    QUuid boundPortId(PortDirection direction) const override;
    HRESULT bindPorts(const QUuid& input, const QUuid& output, int pairIndex) override;
    void setActive(bool active) override { m_active = active; }
    bool isActive() const override { return m_active; }

    void release() override {}
    QUuid portIdByName(const QString& text, bool output) const override { return portMap(output).key(text); }
    QString portName(const QUuid& id) const override { return portMap(id == kOutput.id).value(id); }
    int portCount(bool output) const override { return static_cast<int>(portMap(output).size()); }
    TSystemMIDIMap portMap(bool output) const override;

private:
    mutable std::mutex m_mutex;
    std::vector<Bytes> m_sent;
    QUuid m_input;
    QUuid m_output;
    std::atomic<bool> m_active = false;
};

/// The host's properties: only those that were set exist. Any thread.
class RecordingProperties : public TComponent<IHXPropertyStore> {
public:
    template <typename Value>
    void set(const QUuid& id, const Value& value)
    {
        writeProperty(id, &value, sizeof value);
    }
    template <typename Value>
    Value get(const QUuid& id)
    {
        Value value{};
        readProperty(id, &value, sizeof value);
        return value;
    }
    using TComponent::referenceCount;

    HRESULT readProperty(const QUuid& id, void* value, std::size_t size) override;
    HRESULT writeProperty(const QUuid& id, const void* value, std::size_t size) override;

private:
    std::mutex m_mutex;
    QMap<QUuid, QByteArray> m_values;
};

/// Preferences without defaults. Any thread.
class RecordingPreferences : public IPrefsQuery {
public:
    const TComPtr<RecordingProperties> properties = makeComponent<RecordingProperties>();
    /// Travels as the window layout.
    QString layout;

    QMap<qint32, QVariant> values() const;

    QVariant value(int id) const override { return values().value(id); }
    QUuid midiPortId(bool output) const override;
    HRESULT setValue(int id, const QVariant& value) override;
    HRESULT hostPropertyStore(IHXPropertyStore** out) override;
    HRESULT save(QDataStream& stream) const override;
    HRESULT load(QDataStream& stream) override;
    HRESULT saveWindowLayout(QDataStream& stream) override;
    HRESULT loadWindowLayout(QDataStream& stream) override;

private:
    mutable std::mutex m_mutex;
    QMap<qint32, QVariant> m_values;
};

/// Notes which editors the core opens and closes. GUI thread.
class RecordingServices : public IClientServices {
public:
    std::vector<EditorRef> opened;
    std::vector<EditorRef> closed;
    /// Stands for the dialog or command that the core has asked for.
    std::function<void(const EditorRef&)> onOpen;

    /// A window that findEditor reports until it is closed.
    QWidget* addWindow(const EditorRef& editor);

    HRESULT findEditor(const QUuid* addOnId, int index, QWidget** out) override;
    HRESULT openEditor(const QUuid* addOnId, int index, QWidget** out, const QRect*, bool) override;
    HRESULT closeEditor(QWidget* editor) override;

    // The core has no use for the rest.
    HRESULT workspace(QWidget**) override { return E_FAIL; }
    HRESULT addOnFolder(IGenericEditorPluginInterface*, QString*) override { return E_FAIL; }
    HRESULT findAddOn(const QUuid&, IGenericEditorPluginInterface**) override { return E_FAIL; }
    HRESULT reparentEditor(QWidget*, QWidget*, const QPoint&, bool) override { return E_FAIL; }
    HRESULT restoreEditors(bool) override { return E_FAIL; }
    HRESULT findMenu(const QString&, QMenu**) override { return E_FAIL; }
    HRESULT findMenuById(int, QMenu**) override { return E_FAIL; }
    HRESULT activeEditor(QWidget**) override { return E_FAIL; }
    HRESULT rescanPorts() override { return E_FAIL; }
    HRESULT closeMainWindow() override { return E_FAIL; }
    HRESULT showHelp(const QString&) override { return E_FAIL; }
    HRESULT saveLayout(QDataStream&) override { return E_FAIL; }
    HRESULT loadLayout(QDataStream&) override { return E_FAIL; }
    IUnknown* owner() override { return nullptr; }

private:
    struct Window {
        EditorRef editor;
        std::unique_ptr<QWidget> widget;
    };

    std::vector<Window> m_windows;
};
