#pragma once

#include "platform/component/result.h"
#include "platform/component/unknown.h"
#include "platform/export.h"

#include <QString>
#include <QStringList>
#include <QUuid>

#include <cstdint>
#include <span>
#include <vector>

class CSimpleNotifier;
class CWorkspace;
class IClientServices;
class IPrefsQuery;
class IHXProgressSink;
class IStream;
class MemAPITask;
class QBuffer;
class QDataStream;
class QObject;
class QPixmap;
class QTimer;
class QWidget;
class TMemProxy;
class TMemProxyBasic;
class TMIDIProxyInOut;
class TObserverProxy;

/// Access to the module's parameter memory: values, texts, widget binding, ports and the project stream.
///
/// Addresses are passed in the order **high, low, mid**, where mid is the element, drum key or part.
/// A trailing `HRESULT*` may be null. Pointers are borrowed unless a line says otherwise.
/// "Any thread" operations take the API lock themselves where they need it.
class VANTO_EXPORT IMemAPI : public IUnknown {
public:
    static constexpr QUuid kIid = Y_GUID("{276D36C7-A738-442A-A2E4-A54D6C41E304}");

    /// One parameter's address.
    struct TSingleBaseAddress {
        short high = 0;
        short mid = 0;
        short low = 0;

        /// The key under which the proxies of this address are registered.
        constexpr unsigned key() const { return unsigned(high) << 22 | unsigned(low) << 11 | unsigned(mid); }
        /// The address of a key that key() made.
        static constexpr TSingleBaseAddress fromKey(unsigned key)
        {
            constexpr unsigned kByteMask = 0x7FF;
            return {
                .high = short(key >> 22), .mid = short(key & kByteMask), .low = short(key >> 11 & kByteMask)};
        }
        bool operator==(const TSingleBaseAddress&) const = default;
    };

    /// One segment of a parsed named address: an address and the window indexes it serves. Until it is
    /// bound, a negative `mid` or `low` stands for a byte that depends on the index.
    struct TSingleAddress : TSingleBaseAddress {
        short firstIndex = 0;
        short indexCount = 0;

        bool operator==(const TSingleAddress&) const = default;
    };
    using TAddressBlock = std::vector<TSingleAddress>;

    /// A row for MAPI_resolveAddressTable. A null name ends the table.
    struct TAddressRecord {
        const char* name = nullptr; ///< "kBlock/kParameter"
        short address = -1;         ///< -1 until resolved
        short low = 0;
    };

    /// What MAPI_queryText is asked for.
    enum TextKind : int {
        kValueText = 0,        ///< `value` as the parameter displays it, else in decimal
        kParameterName = 1,    ///< the parameter's name
        kPartProgramText = 2,  ///< list entry of program `value` in the bank that part `mid` selects
        kReceiveTypeName = 3,  ///< name of receive type `value`; empty past the last
        kTransmitTypeName = 4, ///< name of transmit type `value`; empty past the last
        kPartBankName = 5,     ///< name of the bank that part `mid` selects
        kPartVoiceName = 6,    ///< name of program `value` in that bank
        kProgramText = 7,      ///< list entry of program `value` in the bank with MSB `low` and LSB `high`
    };

    // Values. Any thread.

    /// The smallest value of the parameter; 0 for an address that is none.
    virtual int MAPI_minValue(short high, short low, short mid, HRESULT* result = nullptr) = 0;
    /// The largest value of the parameter; 0 for an address that is none.
    virtual int MAPI_maxValue(short high, short low, short mid, HRESULT* result = nullptr) = 0;
    /// The current value; 0 for an address that is no parameter.
    virtual int MAPI_getValue(short high, short low, short mid, int reserved = 0,
                              HRESULT* result = nullptr) = 0;
    /// Stores a changed value, sends it to the module and marks the voice modified. On the GUI thread every
    /// proxy of the address has been refreshed on return. E_FAIL for an address that is no parameter.
    virtual HRESULT MAPI_setValue(short high, short low, short mid, int value, int flags = 0,
                                  int send = 1) = 0;
    /// The flag bits that MAPI_setValue keeps for itself.
    virtual int MAPI_sendFlags(HRESULT* result = nullptr) = 0;
    /// Whether the parameter is in use at the moment and may be edited (not while comparing).
    /// E_FAIL for an address that is no parameter.
    virtual HRESULT MAPI_parameterState(short high, short low, short mid, bool* usable, bool* editable) = 0;
    /// Writes the text of a TextKind. No kind has a picture, so `pixmap` is left alone.
    virtual HRESULT MAPI_queryText(short mid, int kind, QString* text, QPixmap* pixmap, int value,
                                   int reserved, short high, short low) = 0;
    /// The module's sample rate in Hz.
    virtual int MAPI_sampleRate(HRESULT* result = nullptr) = 0;

    // Blocks of the definition. Any thread.

    /// The number of blocks.
    virtual short MAPI_blockCount(HRESULT* result = nullptr) = 0;
    /// The count word of a block; 0 outside the list.
    virtual int MAPI_blockParameterCount(short block, HRESULT* result = nullptr) = 0;
    /// The count word of a block, with its flags and attribute; outside the list 0 and nothing written.
    virtual int MAPI_blockInfo(short block, int* flags, int* attribute) = 0;
    /// How many indexes (elements, keys or parts) the block at a dictionary address word serves.
    virtual short MAPI_indexCount(short addressWord, HRESULT* result = nullptr) = 0;
    /// S_OK when the block's byte at `position` shares a bit with `mask`, else E_FAIL.
    virtual HRESULT MAPI_testBlockBits(short block, short position, unsigned mask) = 0;
    /// The memory address that a dictionary address word stands for.
    virtual short MAPI_mapBlockAddress(short address, HRESULT* result = nullptr) = 0;
    /// The byte at `position`; 0 outside `data`.
    virtual int MAPI_byteAt(std::span<const uint8_t> data, int position) = 0;
    /// The address of a block's parameter. 0 on success, 1 when block or index is out of range.
    virtual int MAPI_parameterAddress(short block, int index, TSingleBaseAddress* address) = 0;

    // Named addresses and proxies. GUI thread, but parsing and resolving work on any.

    /// Parses a text such as "FEkNormalElementFilter/kNrmElmFilterCutoffFreq". Fewer than two characters give
    /// no segment; an unknown name gives a segment with high 0 and low 0. Always S_OK.
    virtual HRESULT MAPI_parseNamedAddress(TAddressBlock* out, const QString& text) = 0;
    /// Looks up the first row of the table unless it is resolved already (S_OK); E_FAIL after a lookup.
    virtual HRESULT MAPI_resolveAddressTable(TAddressRecord* records) = 0;
    /// Binds one proxy to its named address at `index`, without refreshing it. E_FAIL for a negative index.
    virtual HRESULT MAPI_bindProxy(TMemProxy* proxy, int index) = 0;
    /// Binds every proxy in the tree of `root` to `index`, then refreshes them, children first.
    virtual HRESULT MAPI_rebindProxies(QObject* root, int index) = 0;
    /// Refreshes every proxy in the tree of `root`.
    virtual HRESULT MAPI_forceRecursiveUpdate(QWidget* root) = 0;
    /// Has `proxy` refreshed whenever the address with this key changes. A TMemProxy does this by itself.
    virtual HRESULT MAPI_registerObserver(TMemProxyBasic* proxy, unsigned key) = 0;
    /// Ends a registration; S_FALSE when there was none. A TMemProxy does this by itself.
    virtual HRESULT MAPI_unregisterObserver(TMemProxyBasic* proxy, unsigned key) = 0;
    /// The proxies registered for a key, or null and E_FAIL. Owned by the API.
    virtual TObserverProxy* MAPI_findObserver(unsigned key, HRESULT* result = nullptr) = 0;

    // Notifications, lock and life. Any thread.

    /// The thread that reports queued changes, started on first use and owned by the API. Null at teardown.
    virtual MemAPITask* MAPI_notificationTask(HRESULT* result = nullptr) = 0;
    /// Holds back (true) or resumes (false) refreshes. Calls nest; what was held back follows afterwards.
    virtual HRESULT MAPI_suspendNotifications(bool suspend) = 0;
    /// Whether refreshes are being held back.
    virtual bool MAPI_suspended() = 0;
    /// Non-zero while a write has to alert the proxies of its address itself, which is until closing down.
    virtual int MAPI_blocked() = 0;
    /// Takes (true) or releases (false) the recursive API lock. Prefer MemAPILock.
    virtual HRESULT MAPI_lock(bool lock) = 0;
    /// S_OK (0) when it took the API lock without waiting; release it with MAPI_lock(false).
    virtual HRESULT MAPI_tryLock() = 0;
    /// True starts closing down, for good. Either way S_OK (0) while closing down, else E_FAIL.
    virtual HRESULT MAPI_closingDown(bool start) = 0;
    /// Whether the shell is taking the windows down, so that changes on the way are of no interest.
    virtual bool MAPI_ignoreIntermediateChanges() = 0;
    /// Sets that flag.
    virtual HRESULT MAPI_setIgnoreIntermediateChanges(bool ignore) = 0;
    /// Non-zero while the module counts as reachable, as it does from the start.
    virtual unsigned MAPI_online() = 0;
    /// Sets that state.
    virtual HRESULT MAPI_setOnline(unsigned online) = 0;
    /// Delivers queued refreshes now instead of on the next turn of the event loop. GUI thread.
    virtual HRESULT MAPI_serviceFrequentTasks() = 0;
    /// Called once by the implementation when it is built.
    virtual HRESULT initialize() = 0;
    /// Called once by the implementation at teardown: deletes the API's QObject and detaches every proxy.
    virtual HRESULT terminate() = 0;

    // The API's QObject. Any thread.

    /// The object behind the signals and slots, owned by the API. It also implements IVantoVoiceData.
    virtual QObject* MAPI_qself() = 0;
    /// Connects or disconnects one of its signals ("2name(args)") and a receiver's member ("1name(args)").
    /// The member runs on the receiver's thread. A pair is connected at most once. Signatures that do not
    /// exist or do not fit give E_INVALIDARG and a warning.
    virtual HRESULT MAPI_signalSlot(const char* signal, QObject* receiver, const char* member,
                                    bool connect = true) = 0;
    /// The same for a sender's signal and one of its slots, which runs inside the emission.
    virtual HRESULT MAPI_slotSignal(const char* slot, QObject* sender, const char* signal,
                                    bool connect = true) = 0;

    // Ports and surroundings, all owned by the shell. Any thread.

    /// The number of port pairs that the shell has to attach.
    virtual int MAPI_midiPortCount() = 0;
    /// Attaches pair 0 (module) or 1 (control surface) and applies the preferences. A null port detaches;
    /// null services keep the ones attached. E_INVALIDARG for another index.
    virtual HRESULT MAPI_attachMidiPort(TMIDIProxyInOut* port, IPrefsQuery* prefs, int index,
                                        IClientServices* services) = 0;
    /// The attached pair, or null.
    virtual TMIDIProxyInOut* MAPI_midiPort(int index) = 0;
    /// Sends one message to the module; it is dropped without a port.
    virtual HRESULT MAPI_sendMidiMessage(std::span<const uint8_t> message) = 0;
    /// Takes one message that arrived on a pair. `prependF0`: the leading F0 is missing from it.
    virtual HRESULT MAPI_portMidiInput(int port, std::span<const uint8_t> message, bool prependF0,
                                       bool fromSurface) = 0;
    /// The same, with the pair following from `fromSurface`.
    virtual HRESULT MAPI_midiInput(std::span<const uint8_t> message, bool prependF0, bool fromSurface) = 0;
    /// Fills unset preferences from the user's settings, binds the ports and applies device and channel.
    virtual HRESULT MAPI_loadSettings() = 0;
    /// The attached preferences, or null.
    virtual IPrefsQuery* MAPI_prefs() = 0;
    /// The attached client services, or null.
    virtual IClientServices* MAPI_cs() = 0;
    /// Hands over the workspace that holds the editor windows. GUI thread.
    virtual HRESULT MAPI_setWorkspace(CWorkspace* workspace) = 0;
    /// That workspace, or null. GUI thread.
    virtual CWorkspace* MAPI_workspace(HRESULT* result = nullptr) = 0;
    /// Passes on a notification of the host; S_FALSE for one that does not concern the core.
    virtual HRESULT MAPI_hostNotification(const QUuid* what) = 0;
    /// Reports a state of the user interface, which is handled later on the GUI thread.
    virtual HRESULT MAPI_uiEvent(unsigned state) = 0;

    // The host's project. GUI thread.

    /// Writes preferences, library, edit buffer and window layout. E_UNEXPECTED without preferences.
    virtual HRESULT MAPI_saveToDataStream(QDataStream& stream) = 0;
    /// Reads them back. A failed load changes nothing.
    virtual HRESULT MAPI_loadFromDataStream(QDataStream& stream) = 0;
    /// Writes the same behind a header and clears the project's modified flag.
    virtual HRESULT MAPI_saveToHostStream(IStream* stream) = 0;
    /// Reads that format, or the older one without a header.
    virtual HRESULT MAPI_loadFromHostStream(IStream* stream) = 0;

    // Whole-device recall. Any thread, without the API lock.

    /// Sends (`upload`) or fetches the features in the mask and reports to `sink`, which may be null.
    /// Off the GUI thread it returns when the recall has ended. E_FAIL while the ports are not set up.
    virtual HRESULT MAPI_startTotalRecall(int reserved, bool upload, int featureMask, IHXProgressSink* sink,
                                          int reserved2) = 0;
    /// Fills the outputs that are not null. The caller frees `*featureNames` as task memory.
    virtual HRESULT MAPI_totalRecallStatus(int* state, char16_t** featureNames, int* reserved, bool* offline,
                                           int* status) = 0;
    /// Stops a running recall.
    virtual HRESULT MAPI_cancelTotalRecall() = 0;

    // Editors by address or name. GUI thread.

    /// Records which editor of which add-on shows a parameter in the role `kind`.
    virtual HRESULT MAPI_associateEditor(short high, short low, short mid, int kind, const QUuid& addOn,
                                         int editor) = 0;
    /// Looks that up; E_FAIL when nothing was recorded.
    virtual HRESULT MAPI_getAssociatedEditor(short high, short low, short mid, int kind, QUuid& addOn,
                                             int& editor) = 0;
    /// Gives an add-on's editor a name by which it can be opened.
    virtual HRESULT MAPI_registerWindowControl(const char* name, const QUuid& addOn, int editor) = 0;
    /// Opens (`open` non-zero) or closes the editor of that name; E_FAIL for an unknown name.
    virtual HRESULT MAPI_sendWindowControl(const char* name, ushort open) = 0;

    // Optional services. An API without one answers E_NOTIMPL, and null where a pointer is due. GUI thread.

    /// A numbered list of texts.
    virtual HRESULT MAPI_stringList(int id, QStringList* list) = 0;
    /// A message for a result code that is particular to the device.
    virtual HRESULT MAPI_translateErrorCode(HRESULT code, QString* text) = 0;
    /// Takes back (`undo`) or repeats one step of the edit history.
    virtual HRESULT MAPI_performUndoRedo(bool undo) = 0;
    /// Adds a proxy's current value to the edit history.
    virtual HRESULT MAPI_save4undo(TMemProxy* proxy) = 0;
    /// Adds a prepared step to the edit history.
    virtual HRESULT MAPI_pushUndoObject(QBuffer* step) = 0;
    /// Empties the edit history.
    virtual HRESULT MAPI_flushUndoBuffers() = 0;
    /// The timer, and its phase, that keeps blinking controls in step.
    virtual QTimer* MAPI_blinkingTimer(bool* phase, HRESULT* result = nullptr) = 0;
    /// Starts or stops level-meter data for a proxy.
    virtual HRESULT MAPI_reqMeterData(bool on, TMemProxyBasic* proxy, short high, short low, short mid) = 0;
    /// The scale of a level meter.
    virtual const ushort* MAPI_meterTable(int id, int& size, HRESULT* result = nullptr) = 0;
    /// Starts or stops time code for a proxy.
    virtual HRESULT MAPI_reqTimeCodeCounter(bool on, TMemProxyBasic* proxy) = 0;
    /// The notifier of a sample rate that can change.
    virtual CSimpleNotifier* MAPI_fsNotifier(HRESULT* result = nullptr) = 0;
};

/// Holds the API lock for a scope. A null API is not locked.
class MemAPILock {
public:
    explicit MemAPILock(IMemAPI* api) : m_api(api)
    {
        if (m_api)
            m_api->MAPI_lock(true);
    }
    ~MemAPILock()
    {
        if (m_api)
            m_api->MAPI_lock(false);
    }
    Q_DISABLE_COPY_MOVE(MemAPILock)

private:
    IMemAPI* m_api;
};
