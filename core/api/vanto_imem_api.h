#pragma once

#include "core/api/locked_memory.h"
#include "platform/component/component.h"
#include "platform/memapi/std_imem_api.h"
#include "platform/transport/midi_proxy.h"

#include <array>
#include <memory>

class QTranslator;
class RecallLogic;
class VantoIMemAPIQObject;
struct SurfaceTables;

/// The core. It owns the synth-memory front, the voice-data object, the notification task and the recall
/// logic, and borrows ports, preferences and services from the shell.
///
/// Built on the GUI thread; the last Release tears it down there, from whichever thread it comes.
/// IMemAPI says which operation may be called where.
class VantoIMemAPI final : public TComponent<StdIMemAPI> {
public:
    static constexpr int kModulePort = 0;
    static constexpr int kSurfacePort = CPrmCtrl::kSurfacePort;

    /// An empty `definitionFolder` stands for the installed one. Only a core that is given `surface`, which
    /// it copies, drives a control surface; the factory gives none.
    explicit VantoIMemAPI(IUnknown* outer = nullptr, const QString& definitionFolder = {},
                          const SurfaceTables* surface = nullptr);

    /// The front, for a caller that holds apiMutex(). It exists even when the definition did not load.
    CSynthMemory& memory() const { return *m_memory; }
    LockedMemory lockedMemory() { return {apiMutex(), *m_memory}; }
    VantoIMemAPIQObject& voiceData() const { return *m_voiceData; }

    /// Starts a new document and applies the preferences to it.
    void rebuildMemoryMap();
    /// Has the proxies of an address refreshed. Any thread.
    void notifyAddress(short high, short low, short mid);
    /// Refreshes every bound proxy. Does nothing off the GUI thread.
    void refreshAllProxies();
    /// The proxy keys of the parameters whose usability, range or texts follow the parameter of `key`.
    std::vector<unsigned> dependantKeys(unsigned key);
    /// Whether a direction of a port pair is bound to a port that the host has now.
    bool hasPortGuid(int index, PortDirection direction);
    /// Asks the host whether it has a control surface for us, and binds the second pair to its ports.
    void queryRemoteSupport();
    /// Tells the preferences whether the preset store holds data. Needs the API lock.
    void publishPresetStoreFlag();

    // Values and blocks: vanto_imem_api_values.cpp
    int MAPI_minValue(short high, short low, short mid, HRESULT* result = nullptr) override;
    int MAPI_maxValue(short high, short low, short mid, HRESULT* result = nullptr) override;
    int MAPI_getValue(short high, short low, short mid, int reserved = 0, HRESULT* result = nullptr) override;
    HRESULT MAPI_setValue(short high, short low, short mid, int value, int flags = 0, int send = 1) override;
    int MAPI_sendFlags(HRESULT* result = nullptr) override;
    HRESULT MAPI_parameterState(short high, short low, short mid, bool* usable, bool* editable) override;
    HRESULT MAPI_queryText(short mid, int kind, QString* text, QPixmap* pixmap, int value, int reserved,
                           short high, short low) override;
    int MAPI_sampleRate(HRESULT* result = nullptr) override;
    short MAPI_blockCount(HRESULT* result = nullptr) override;
    int MAPI_blockParameterCount(short block, HRESULT* result = nullptr) override;
    int MAPI_blockInfo(short block, int* flags, int* attribute) override;
    short MAPI_indexCount(short addressWord, HRESULT* result = nullptr) override;
    HRESULT MAPI_testBlockBits(short block, short position, unsigned mask) override;
    short MAPI_mapBlockAddress(short address, HRESULT* result = nullptr) override;
    int MAPI_byteAt(std::span<const uint8_t> data, int position) override;
    int MAPI_parameterAddress(short block, int index, TSingleBaseAddress* address) override;

    // Proxies: binding/vanto_imem_api_binding.cpp
    HRESULT MAPI_parseNamedAddress(TAddressBlock* out, const QString& text) override;
    HRESULT MAPI_resolveAddressTable(TAddressRecord* records) override;
    HRESULT MAPI_bindProxy(TMemProxy* proxy, int index) override;
    HRESULT MAPI_rebindProxies(QObject* root, int index) override;
    MemAPITask* MAPI_notificationTask(HRESULT* result = nullptr) override;

    // Ports and settings: host/vanto_imem_api_ports.cpp
    int MAPI_midiPortCount() override { return 1; }
    HRESULT MAPI_attachMidiPort(TMIDIProxyInOut* port, IPrefsQuery* prefs, int index,
                                IClientServices* services) override;
    TMIDIProxyInOut* MAPI_midiPort(int index) override;
    HRESULT MAPI_sendMidiMessage(std::span<const uint8_t> message) override;
    HRESULT MAPI_portMidiInput(int port, std::span<const uint8_t> message, bool prependF0,
                               bool fromSurface) override;
    HRESULT MAPI_midiInput(std::span<const uint8_t> message, bool prependF0, bool fromSurface) override;
    HRESULT MAPI_loadSettings() override;
    HRESULT MAPI_hostNotification(const QUuid* what) override;
    HRESULT MAPI_uiEvent(unsigned state) override;

    // The host's project: host/vanto_imem_api_project.cpp
    HRESULT MAPI_saveToDataStream(QDataStream& stream) override;
    HRESULT MAPI_loadFromDataStream(QDataStream& stream) override;
    HRESULT MAPI_saveToHostStream(IStream* stream) override;
    HRESULT MAPI_loadFromHostStream(IStream* stream) override;

    // Whole-device recall: host/vanto_imem_api_recall.cpp
    HRESULT MAPI_startTotalRecall(int reserved, bool upload, int featureMask, IHXProgressSink* sink,
                                  int reserved2) override;
    HRESULT MAPI_totalRecallStatus(int* state, char16_t** featureNames, int* reserved, bool* offline,
                                   int* status) override;
    HRESULT MAPI_cancelTotalRecall() override;

private:
    /// What a walk over a window's proxies does to each: the passes of a rebinding.
    enum class ProxyWalk { Block, Refresh, Bind };

    ~VantoIMemAPI() override;

    void walkProxies(ProxyWalk pass, QObject* root, int index);

    void init(const QString& definitionFolder, const SurfaceTables* surface);
    void createRecallLogic();
    void destroySession();
    void finalRelease() override;
    void stopNotificationTask();
    HRESULT controlEditor(const QUuid& addOn, int editor, bool open) override;

    // These need the API lock.
    void abortTransfers();
    void applyDevicePreferences();
    void receiveSurfaceMessage(std::span<const uint8_t> message, bool prependF0);
    HRESULT loadPreferencesAndDocument(IPrefsQuery& prefs, QDataStream& stream);

    HRESULT loadOlderHostStream(IStream* stream, const QByteArray& start);

    std::unique_ptr<QTranslator> m_translator;
    std::unique_ptr<CSynthMemory> m_memory;
    VantoIMemAPIQObject* m_voiceData = nullptr; // the API's QObject, which the base owns
    std::unique_ptr<RecallLogic> m_recall;

    // Under the API lock
    std::array<TMIDIProxyInOut*, CPrmCtrl::kPortCount> m_ports{};
    std::unique_ptr<MemAPITask> m_task;
    bool m_taskAllowed = false;
};
