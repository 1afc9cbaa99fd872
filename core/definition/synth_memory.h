#pragma once

#include "core/definition/bulk_engine.h"
#include "core/definition/model_setup.h"
#include "core/definition/prm_ctrl.h"
#include "core/definition/voices/voice_banks.h"
#include "platform/component/host_interfaces.h"

#include <QString>

#include <atomic>
#include <memory>
#include <optional>

class IStream;

/// The synth-memory front: the one object through which the core reaches the definition model.
///
/// Owned by the memory-API object; every caller holds the API mutex. When the definition did not load, every
/// operation does nothing and answers false, 0, none or empty. Addresses are given as high, mid, low.
class CSynthMemory {
public:
    struct VoiceNameCategory {
        QString name;
        QString category;
    };

    /// Loads the definition, and tells the user when that fails (see failure_report.h).
    explicit CSynthMemory(ModelSetup setup = {});
    ~CSynthMemory();
    Q_DISABLE_COPY_MOVE(CSynthMemory)

    /// Starts a new document: all images and stored voices get their initial values again. Device number and
    /// channel become 0; the ports stay.
    void createMemoryMap();
    bool isLoaded() const { return m_loaded; }
    /// Null when the definition did not load. Any thread; always the same object.
    CPrmCtrl* controller() const { return m_loaded ? m_controller.get() : nullptr; }
    /// The folder of the core library's file.
    static QString moduleDir();

    // State kept for the voice-data object

    bool compareFlag() const { return m_compareFlag; }
    void setCompareFlag(bool on) { m_compareFlag = on; }
    /// The kind of voice for which the windows were last arranged; -1 at first.
    int lastEditKind() const { return m_lastEditKind; }
    void setLastEditKind(int kind) { m_lastEditKind = kind; }

    void setMidiChannel(int channel);

    // Values as they are stored

    /// Also true for the virtual blocks 1 and 2.
    bool isDefinedParameter(int high, int mid, int low) const;
    int readValue(int high, int mid, int low) const;
    bool writeValue(int high, int mid, int low, int value);

    // Values as windows see them: 4C 20 40 is a board number, 4C 10 00 and 01 are positions in the selected
    // board's bank lists, and the rest is as stored.

    int getValue(int high, int mid, int low) const;
    bool setValue(int high, int mid, int low, int value);
    int minValue(int high, int mid, int low) const;
    int maxValue(int high, int mid, int low) const;
    std::optional<QString> valueText(int high, int mid, int low, int value) const;
    /// Empty while the parameter has no meaning; none when the address is no parameter.
    std::optional<QString> parameterName(int high, int mid, int low) const;
    /// Always sets `compare`. Sets `available` and returns true when the address is a parameter.
    bool parameterState(int high, int mid, int low, bool* available, bool* compare) const;
    /// The parameters whose usability, range, texts or name follow this one's value: the targets of its
    /// link, and those that the rules above make depend on it.
    std::vector<ParamAddress> dependants(int high, int mid, int low) const;

    // The bank table, by bank select

    std::optional<QString> programText(int program, int msb, int lsb) const;
    std::optional<QString> shortBankName(int msb, int lsb) const;
    /// The name of a preset bank is its second name.
    std::optional<CVoiceBanks::BankInfo> nthDisplayBank(int n) const;
    const CVoiceBanks& voiceBanks() const { return m_banks; }

    // The bank table, for the bank that a part of the multi selects

    std::optional<QString> programText2(int part, int program) const;
    std::optional<QString> programVoiceName(int part, int program) const;
    std::optional<QString> programBankName(int part) const;
    std::optional<int> bankTableId(int part) const;

    // Voice memory

    /// Null for an unknown category.
    const VCEMEM_INFO* voiceCategory(int category) const;
    QString bankName(int category) const;
    /// -1 for an unknown category.
    int categoryKind(int category) const;
    bool isBankEditable(int category) const;
    /// The category's initial voice.
    ByteView categoryTemplate(int category) const;
    /// Number, category and name, each followed by a space.
    std::optional<QString> voiceName(int category, int voice) const;
    std::optional<VoiceNameCategory> voiceNameCategory(int category, int voice) const;
    void setVoiceName(int category, int voice, const QString& name);
    /// Fills the edit images and makes the voice the edit buffer's origin. Sends nothing, applies no links.
    bool loadToEditBuffer(int category, int voice);
    bool storeEditBuffer(int category, int voice);
    /// Whether a stored voice of the edit buffer's kind holds exactly what the edit buffer holds, so that
    /// replacing the edit loses nothing. True when nothing is loaded.
    bool isEditBufferStored();
    /// Puts the voices `first` to `last` in before the voice that was at `dest`.
    bool moveVoices(int category, int first, int last, int dest);

    /// Take, restore and drop the snapshot of category 0's parameters. Restoring drops it too.
    void getVoiceParameterData();
    void resetVoiceParameterData();
    void deleteVoiceParameterData();

    /// Packs the voices `first` to `last` as a `VoiceBlob`.
    bool copyVoicesToBuffer(int category, int first, int last, QByteArray& out) const;
    /// Writes packed voices from `voice` on, up to the end of the category. False when none was written.
    bool pasteVoicesFromBuffer(int category, int voice, ByteView blob);

    // Library files and streams. One that fails leaves the voices, the edit buffer and the file as they were.

    /// Also loads the library's first voice into the edit buffer.
    bool openLibraryFile(const QString& file);
    bool saveLibraryFile(const QString& file);
    /// Null when the file cannot be read or converted.
    std::unique_ptr<ILibraryFile> openImportFile(const QString& file);
    /// The library image, followed by the edit buffer.
    bool saveViaStream(QDataStream& stream);
    bool loadViaStream(QDataStream& stream);
    /// The bare image of an older project; its first voice becomes the edit buffer.
    bool loadImageFromIStream(IStream* stream);

    // Transfers (see `IBulkEngine`). A start aborts another receiver's transfer, and reports to `receiver`
    // until the next stop; false when it could not be made.

    /// None past the end of the list.
    std::optional<QString> receiveTypeName(int type) const;
    std::optional<QString> transmitTypeName(int type) const;

    void requestIdentity(BulkReceiver& receiver);
    bool requestPresetVoiceBulk(BulkReceiver& receiver, int interval);
    bool requestCurrentVoiceBulk(BulkReceiver& receiver, int interval);
    bool requestUserVoiceBulk(int bank, BulkReceiver& receiver, int interval);
    /// Takes a message from the module; with `prependF0` one that lacks its first byte.
    void receiveMidi(ByteView data, bool prependF0);

    /// The multi travels as voice 0 of category 0, so both of these first store the edit buffer there.
    bool requestMultiBulk(BulkReceiver& receiver, int interval);
    bool sendMultiBulk(BulkReceiver& receiver);

    bool sendUserVoiceBulk(int bank, BulkReceiver& receiver);
    bool sendMultipleHeader(BulkReceiver& receiver);
    bool sendMultipleFooter(BulkReceiver& receiver);
    /// These four send one voice to the module's edit buffer.
    bool monitorVoice(int category, int voice, BulkReceiver& receiver);
    bool monitorEditBufferVoice(BulkReceiver& receiver, int category);
    bool monitorImportVoice(const ILibraryFile& import, int bank, int voice, BulkReceiver& receiver);
    bool sendCurrentVoice(BulkReceiver& receiver);
    /// One pacing step. False when the send has ended.
    bool sendNextBulk();
    int bulkSendProgress() const;

    /// Aborts any transfer.
    void stopBulkRequest();
    /// Ends the receiver's transfer, and leaves anyone else's running.
    void stopOwnBulkRequest(const BulkReceiver& receiver);

    /// Switches the host's MIDI thru off, so that a dump does not travel back to the module, or restores
    /// it. False when that changed nothing.
    bool turnOffThruPort(IHXPropertyStore* host, bool off);

    // The control surface. These do nothing unless the controller supports one.

    /// See `IControlSurface::connectWindowSignal`.
    void connectSurfaceWindowSignal(const QObject* receiver, const char* slot);
    /// Takes a message from the surface, and returns the address of the parameter that it wrote.
    std::optional<ParamAddress> receiveRemoteMidi(ByteView data, bool prependF0);
    void updateRemote();

    // Block introspection

    int blockCount() const;
    std::optional<ParamAddress> parameterAddress(int block, int index) const;
    int blockImage(int block) const;
    std::optional<BlockWords> blockImages(int block) const;
    /// All bits set for the virtual blocks 1 and 2.
    int blockByte(int block, int position) const;
    static int byteAt(const std::uint8_t* data, int position) { return data ? data[position] : 0; }

private:
    struct BankSelect {
        int msb;
        int lsb;
    };

    std::unique_ptr<ILibraryFile> libraryFile(const QString& name) const;
    void editFirstVoice();
    void restoreEditBuffer(int kind, ByteView voice);
    IControlSurface* supportedSurface() const;
    IBulkEngine* bulkEngine() const;
    IBulkEngine* bulkEngineFor(BulkReceiver& receiver);
    static bool isVirtualBlock(int block) { return block == 1 || block == 2; }
    BankSelect bankSelectOf(int part) const;
    bool isEqOfVoiceKey(int high, int mid, int low) const;

    std::unique_ptr<CPrmCtrl> m_controller;
    std::atomic<bool> m_loaded = false;
    CVoiceBanks m_banks;
    bool m_compareFlag = false;
    int m_lastEditKind = -1;
    std::optional<HXMidiThru> m_savedThru; ///< the host's setting, while thru is switched off
};
