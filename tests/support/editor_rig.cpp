/*
 * Runs the real host, shell and core against a simulated module, in a run-time folder that belongs
 * to the test. The constructor depends on its order: files and settings, MIDI backends, session,
 * probe, window. The probe supplies the core and the services through which most methods work,
 * while RecordingBackend notes each message on its way to the module. Effects are often posted, so
 * methods that change something call settle before they return. Bulk transfers run through
 * TransferWatcher, which waits in an event loop for the core's progress signal.
 */
#include "tests/support/editor_rig.h"

#include "contracts/core_signatures.h"
#include "contracts/iprefs_query.h"
#include "contracts/settings_keys.h"
#include "host/component_server.h"
#include "host/midi/simulated_backend.h"
#include "host/midi/system_backends.h"
#include "platform/widgets/theme.h"
#include "tests/support/probe_add_on.h"

#include <QCheckBox>
#include <QDataStream>
#include <QDir>
#include <QEventLoop>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>

/// The simulated module's ports, with a record of what goes in and a plug to pull.
class RecordingBackend : public SimulatedBackend {
public:
    using SimulatedBackend::SimulatedBackend;

    void setPlugged(bool plugged) { m_plugged = plugged; }

    // Empties the record, so each call returns only what was sent since the last one.
    std::vector<MidiMessage> takeSent()
    {
        const std::scoped_lock lock(m_mutex);
        return std::exchange(m_sent, {});
    }

    void observeSends(EditorRig::SendObserver observer)
    {
        const std::scoped_lock lock(m_mutex);
        m_observer = std::move(observer);
    }

    // Pulling the plug hides the names and nothing more: sendToModule does not look at it.
    QStringList portNames(MidiDirection direction) override
    {
        return m_plugged ? SimulatedBackend::portNames(direction) : QStringList();
    }

private:
    void sendToModule(const MidiMessage& message) override
    {
        // Held until the module has the message, so the record keeps the order of arrival. The
        // observer runs under this lock too and must not call takeSent or observeSends, which
        // would wait for it without end.
        const std::scoped_lock lock(m_mutex);
        if (m_observer)
            m_observer(message);
        m_sent.push_back(message);
        SimulatedBackend::sendToModule(message);
    }

    // Atomic, so the test may pull the plug while another thread asks for the names.
    std::atomic<bool> m_plugged = true;
    std::mutex m_mutex;
    std::vector<MidiMessage> m_sent;
    EditorRig::SendObserver m_observer;
};

namespace {

/// Starts a transfer as a dialog would, and follows it.
class TransferWatcher : public QObject {
    Q_OBJECT

public:
    /// Runs the event loop as a dialog does, without polling; false when the transfer does not complete.
    bool waitForEnd(std::chrono::milliseconds limit)
    {
        // Ends the loop at the limit if the transfer has not done so by then.
        QTimer::singleShot(limit, &m_loop, &QEventLoop::quit);
        // A transfer may complete before this call. Its quit came before exec and had no effect,
        // so entering the loop now would waste the whole limit.
        if (!m_complete)
            m_loop.exec();
        return m_complete;
    }

signals:
    void start(int bank);

public slots:
    void setPercent(int percent)
    {
        // Once set it stays set, so a percentage that falls back after 100 does not undo the end.
        m_complete = m_complete || percent == 100;
        if (m_complete)
            m_loop.quit();
    }

private:
    QEventLoop m_loop;
    bool m_complete = false;
};

/// The clipboard's form of voices: a mark, the kind, the first and the last number, then the records.
constexpr int kPackedHeaderSize = 4;

QString editorsPath(const QString& name)
{
    return scratchPath("runtime/editors/" + name);
}

void linkFiles(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    // Takes files only, not subfolders, which is why prepareRuntime links the editors folder
    // separately. An existing link stays, as QFile::link does not overwrite.
    for (const QFileInfo& file : QDir(from).entryInfoList(QDir::Files))
        QFile::link(file.absoluteFilePath(), to + '/' + file.fileName());
}

/// The shell loads the add-ons that lie beside it, so the probe needs a run-time folder of the test's own.
void prepareRuntime()
{
    linkFiles(buildPath("lib/vanto-editor"), scratchPath("runtime"));
    // Also creates the editors folder, which the probe's link on the next line needs.
    linkFiles(buildPath("lib/vanto-editor/editors"), editorsPath({}));
    QFile::link(buildPath("tests/support/probe.so"), editorsPath("probe.so"));
    registerUnlessCurrent(editorsPath("zeph_qz_vid21_genericeditor.so"));
}

void writeSettings(const RigOptions& options)
{
    chooseSimulatedPortsIfUnset();
    QSettings settings = openUserSettings();
    settings.setValue(SettingsKey::kConsoleID, options.deviceNumber);
    settings.setValue(SettingsKey::kMidiCh, options.midiChannel);
    settings.setValue(SettingsKey::kDumpTransmitInterval, options.transmitInterval);
}

/// Setting the preference would not do: the core writes it anew whenever it attaches its ports, loads a
/// project or completes a receive.
void providePresetStore()
{
    QFile store(QDir(shippedDefinitionsPath()).filePath("VANTO-ZEPHPRESETS"));
    // NewOnly fails when the file exists, so a store already there is kept.
    if (!store.open(QIODevice::NewOnly))
        return;
    QDataStream stream(&store);
    for (const zeph::Bank& bank : zeph::theModule().banks) {
        if (bank.role != zeph::BankRole::Preset)
            continue;
        const QByteArray record = QByteArrayView(zeph::Voice(bank.kind).record()).toByteArray();
        // Nine bytes open each preset bank: 4 for the category, 4 for the record's size and 1 for
        // the number of voices.
        stream << qint32(bank.category) << qint32(record.size()) << quint8(bank.voiceCount);
        // QDataStream puts a four-byte length before each QByteArray, so a bank takes 9 +
        // voiceCount * (4 + record size) bytes. Every voice gets the same default record.
        for (int voice = 0; voice < bank.voiceCount; ++voice)
            stream << record;
    }
}

// Ignores the mnemonic's mark on both sides, so File finds &File. Throws when nothing fits,
// because a reference cannot stand for a missing item.
QAction& actionNamed(const QWidget& owner, const QString& text)
{
    for (QAction* action : owner.actions()) {
        if (action->text().remove('&') == QString(text).remove('&'))
            return *action;
    }
    throw std::runtime_error("No menu or item named " + text.toStdString());
}

} // namespace

EditorRig::EditorRig(const RigOptions& options) : m_module(options.deviceNumber)
{
    theme::apply();
    prepareRuntime();
    // Written before the session exists, so that it starts with the test's device number, channel
    // and interval.
    writeSettings(options);
    if (!options.offerPresetReceive)
        providePresetStore();

    auto backend = std::make_unique<RecordingBackend>(m_module);
    // Ownership moves on to the MIDI system, and this plain pointer stays valid for as long as
    // that lives.
    m_backend = backend.get();
    std::vector<std::unique_ptr<MidiBackend>> backends;
    backends.push_back(std::move(backend));
    if (options.jackPorts)
        backends.push_back(makeJackBackend());
    m_midi = std::make_unique<MidiSystem>(std::move(backends));
    if (options.beforeSession)
        options.beforeSession();
    m_session = std::make_unique<EditorSession>(*m_midi, editorsPath("zeph_qz_vid21_genericeditor.so"));

    // Has to follow the session, whose shell loads the probe from this same path. The findings are
    // the rig's only way to the core and the services.
    const ProbeFindings* findings =
        reinterpret_cast<ProbeFunction>(QLibrary::resolve(editorsPath("probe.so"), kProbeSymbol))();
    m_api = findings->core;
    m_services = findings->services;

    m_window = std::make_unique<HostWindow>(*m_session);
    // A named project takes precedence over reopening the last one.
    if (!options.project.isEmpty())
        m_window->openProjectAtStart(options.project, options.reopenBound);
    else if (options.reopenLastProject)
        m_window->reopenLastProject(options.reopenBound);
    // Fails here if the core did not take the preset store, before the page opens on a wrong
    // footing.
    EXPECT_TRUE(options.offerPresetReceive || m_api->MAPI_prefs()->value(PrefReceivedFlag).toBool());
    m_window->open();
    waitForPage();
}

EditorRig::~EditorRig() = default;

QString EditorRig::recall(const QString& button, const QString& part,
                          const std::function<void(QDialog&)>& meanwhile)
{
    QString status;
    // The step is queued before the button is pressed, since pressButton returns only after the
    // dialog has closed. That is also why the step may refer to local variables.
    m_dialogs.expect("Total Recall", [&](QDialog& dialog) {
        // Leaves exactly the wanted part checked, whatever the dialog had chosen before.
        for (QCheckBox* box : dialog.findChildren<QCheckBox*>())
            box->setChecked(box->text() == part);
        auto& start = child<QPushButton>(&dialog, "start");
        start.click();
        if (meanwhile)
            meanwhile(dialog);
        // The button is disabled during the run, so its return marks the end. The status is read
        // before reject, while the dialog surely exists.
        EXPECT_TRUE(waitUntil([&] { return start.isEnabled(); }));
        status = child<QLabel>(&dialog, "status").text();
        dialog.reject();
    });
    pressButton(window(), button);
    return status;
}

zeph::SimulatedPort& EditorRig::port()
{
    return m_backend->port();
}

CWorkspace& EditorRig::workspace()
{
    return *m_api->MAPI_workspace();
}

void EditorRig::waitForPage()
{
    EXPECT_TRUE(waitUntil([this] { return m_session->controlThreadIdle(); }));
    // Showing posts the reopening, which in turn posts its notice to the core.
    settle();
    settle();
}

QWidget* EditorRig::open(const EditorRef& editor)
{
    // The window may be deleted while events are handled. The guarded pointer then gives null and
    // not a dangling address.
    const QPointer<QWidget> window = openEditor(m_services, editor);
    settle();
    return window;
}

QAction& EditorRig::menuItem(const QString& menu, const QString& item)
{
    QMenu* popup = actionNamed(*m_window->centralWidget()->findChild<QMenuBar*>(), menu).menu();
    // Lets the menu bring its items up to date, as it would on opening, without showing a popup.
    emit popup->aboutToShow();
    return actionNamed(*popup, item);
}

QAction& EditorRig::hostButton(const QString& text)
{
    // Direct children only, so that a toolbar inside the page is not taken for the host's.
    return actionNamed(*m_window->findChild<QToolBar*>(QString(), Qt::FindDirectChildrenOnly), text);
}

int EditorRig::value(zeph::Address address)
{
    // The core takes the low part before the middle one: address 41 03 20 is passed as 41, 20, 03.
    return m_api->MAPI_getValue(short(address.high), short(address.low), short(address.mid));
}

void EditorRig::setValue(zeph::Address address, int value)
{
    EXPECT_EQ(m_api->MAPI_setValue(short(address.high), short(address.low), short(address.mid), value), S_OK);
    settle();
}

void EditorRig::receiveBank(int bank)
{
    transfer(CoreSlot::kRequestUserVoiceBulk, bank);
}

void EditorRig::receiveMulti()
{
    transfer(CoreSlot::kRequestMultiBulk, 0);
}

void EditorRig::sendBank(int bank)
{
    transfer(CoreSlot::kSendUserVoiceBulk, bank);
}

void EditorRig::transfer(const char* slot, int bank)
{
    constexpr std::chrono::minutes kLongestTransfer{2};
    EXPECT_TRUE(tryTransfer(slot, bank, kLongestTransfer));
}

bool EditorRig::tryTransfer(const char* slot, int bank, std::chrono::milliseconds limit)
{
    return tryTransfer(
        [&](QObject& watcher) {
            // The core connects the watcher's signal to the slot of that name, and emitting the
            // signal then starts the transfer.
            m_api->MAPI_slotSignal(slot, &watcher, SIGNAL(start(int)));
            QMetaObject::invokeMethod(&watcher, "start", Q_ARG(int, bank));
        },
        limit);
}

bool EditorRig::tryTransfer(const std::function<void(QObject&)>& start, std::chrono::milliseconds limit)
{
    TransferWatcher watcher;
    // Connected before the start, so that progress reported during the start itself is not missed.
    m_api->MAPI_signalSlot(CoreSignal::kBulkProgressChanged, &watcher, SLOT(setPercent(int)));
    start(watcher);
    const bool complete = watcher.waitForEnd(limit);
    // A transfer that ran out of time is stopped, or it would run on into the next step of the
    // test.
    if (!complete)
        voices().stopBulkRequest();
    settle();
    // Drops the transfer's own messages, and anything recorded before it, so the next takeSent
    // begins with what follows.
    takeSent();
    return complete;
}

void EditorRig::putVoice(int bank, int number, const zeph::Voice& voice)
{
    QByteArray packed;
    ASSERT_TRUE(voices().getVoiceData(short(bank), short(number), short(number), packed));
    // Keeps the four header bytes that the core wrote for this place and swaps the record behind
    // them. The voice must therefore be of the bank's kind.
    packed.truncate(kPackedHeaderSize);
    packed.append(QByteArrayView(voice.record()));
    voices().setVoiceData(short(bank), short(number), packed);
}

Bytes EditorRig::storedRecord(int bank, int number)
{
    QByteArray packed;
    // Gives an empty result when the core has no data for this place.
    if (!voices().getVoiceData(short(bank), short(number), short(number), packed))
        return {};
    return {packed.begin() + kPackedHeaderSize, packed.end()};
}

void EditorRig::editVoice(int bank, int number)
{
    // Takes the voice from the module's own store, so core and module hold the same one.
    loadStoredVoice(bank, number, m_module.storedVoice(bank, number));
}

void EditorRig::editVoice(const zeph::Voice& voice)
{
    // Uses number 0 of the first bank of the voice's kind, and replaces what the core has stored
    // there.
    loadStoredVoice(std::ranges::find(zeph::theModule().banks, voice.kind(), &zeph::Bank::kind)->category, 0,
                    voice);
}

void EditorRig::loadStoredVoice(int bank, int number, const zeph::Voice& voice)
{
    // The voice must be stored before loadToEditBuffer fetches it from there. The module gets it
    // directly, so both sides agree without a dump.
    putVoice(bank, number, voice);
    m_module.setEditBuffer(voice);
    // The module has the voice already, so activating an editor need not send it.
    voices().setMonitorVoice(IVantoVoiceData::kMonitorEditBuffer, 0, nullptr, true);
    EXPECT_TRUE(voices().loadToEditBuffer(short(bank), short(number), false));
    settle();
}

std::vector<std::string> EditorRig::takeSent()
{
    std::vector<std::string> texts;
    for (const MidiMessage& message : m_backend->takeSent())
        texts.push_back(toHex(message));
    return texts;
}

std::vector<zeph::Address> EditorRig::takeParameterChanges()
{
    std::vector<zeph::Address> addresses;
    // Empties the record, so messages of other types are lost to later calls. Repeated addresses
    // stay, in the order sent.
    for (const MidiMessage& bytes : m_backend->takeSent()) {
        const auto message = zeph::sysex::parse(bytes);
        if (message && message->type == zeph::sysex::Type::ParameterChange &&
            message->address != zeph::kEditKindAddress)
            addresses.push_back(message->address);
    }
    return addresses;
}

void EditorRig::observeSends(SendObserver observer)
{
    // The observer is called on whichever thread sends. An empty one ends the observing.
    m_backend->observeSends(std::move(observer));
}

void EditorRig::setPlugged(bool plugged)
{
    m_backend->setPlugged(plugged);
    // The session learns of the change only by asking for the port names again.
    m_session->rescanPorts();
    waitForPage();
}

// GoogleTest finds this by the argument's namespace, so a failed comparison shows 41 03 20 and not
// raw memory.
void zeph::PrintTo(const Address& address, std::ostream* out)
{
    *out << toHex(Bytes{uint8_t(address.high), uint8_t(address.mid), uint8_t(address.low)});
}

#include "editor_rig.moc"
