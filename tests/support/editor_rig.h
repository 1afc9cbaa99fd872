#pragma once

#include "contracts/iclient_services.h"
#include "contracts/ivanto_voice_data.h"
#include "host/editor_session.h"
#include "host/host_window.h"
#include "platform/appserver/workspace.h"
#include "simulator/simulated_port.h"
#include "tests/support/dialog_script.h"
#include "tests/support/test_support.h"

#include <chrono>
#include <functional>
#include <memory>

class RecordingBackend;

struct RigOptions {
    int deviceNumber = 1;
    int midiChannel = 0;
    int transmitInterval = 0;
    /// Off, the editor finds a preset store of initial voices, so that it does not offer to receive one.
    bool offerPresetReceive = false;
    /// A project to load before the editor is shown.
    QString project{};
    /// Without a project, starts as the program does: with the project last saved or opened.
    bool reopenLastProject = false;
    /// How long the start waits for its project, given or last, to be read.
    std::chrono::milliseconds reopenBound = kReopenBound;
    /// Adds the JACK server's ports to the simulated module's.
    bool jackPorts = false;
    /// Runs once the shell is registered, before the session starts, as another program may meanwhile.
    std::function<void()> beforeSession{};
};

/// The whole product in the test's process: the host's window and session, the real shell, core and
/// add-ons, the shipped definitions, and a simulated module behind a port that records.
/// Rigs may follow one another in a process, but not overlap.
/// The number of voices in a bank, as the library's lists find it.
inline int voiceCountOf(IVantoVoiceData& voices, short bank)
{
    short count = 0;
    while (!voices.voiceName(bank, count).isEmpty())
        ++count;
    return count;
}

class EditorRig {
public:
    explicit EditorRig(const RigOptions& options = {});
    ~EditorRig();

    zeph::SimulatedModule& module() { return m_module; }
    zeph::SimulatedPort& port();
    DialogScript& dialogs() { return m_dialogs; }
    EditorSession& session() { return *m_session; }
    HostWindow& window() { return *m_window; }
    IMemAPI& api() { return *m_api; }
    IVantoVoiceData& voices() { return *voiceDataOf(m_api); }
    IClientServices& services() { return *m_services; }
    CWorkspace& workspace();

    /// Opens an editor and lets it settle. Null after a dialog or a command.
    QWidget* open(const EditorRef& editor);
    /// An editor's window, shown or hidden; null when there is none.
    QWidget* find(const EditorRef& editor) { return findEditor(m_services, editor); }
    /// An item of the editor's menus, such as ("File", "Save Library"), as it is when its menu opens.
    QAction& menuItem(const QString& menu, const QString& item);
    /// A button of the host window's own bar, such as "Editor".
    QAction& hostButton(const QString& text);

    /// A parameter as the windows read and write it. The address is high, mid, low.
    int value(zeph::Address address);
    void setValue(zeph::Address address, int value);

    /// Runs a total recall of one part through the host's dialog (`button` is "Recall from Module..." or
    /// "Recall to Module...") and answers the text it ends with. `meanwhile` runs once the recall has begun.
    QString recall(const QString& button, const QString& part,
                   const std::function<void(QDialog&)>& meanwhile = {});

    /// Transfers a user bank from or to the module, without a dialog.
    void receiveBank(int bank);
    void sendBank(int bank);
    /// The same for the multi settings.
    void receiveMulti();
    /// Starts a transfer through a core slot such as CoreSlot::kRequestPresetVoiceBulk, with the bank as its
    /// argument where it takes one, and answers whether it completed within `limit`; stops it otherwise.
    bool tryTransfer(const char* slot, int bank, std::chrono::milliseconds limit);
    /// The same for a transfer that `start` begins, given an object that takes the core's progress.
    bool tryTransfer(const std::function<void(QObject&)>& start, std::chrono::milliseconds limit);
    /// Puts one voice into the editor's library, without any transfer or flag.
    void putVoice(int bank, int number, const zeph::Voice& voice);
    /// A stored voice of the editor's library, to compare with the module's records.
    Bytes storedRecord(int bank, int number);
    /// Makes the module's voice from that place the edited one, in the editor and in the module.
    void editVoice(int bank, int number = 0);
    /// The same for a given voice, by way of voice 0 of the first bank of its kind.
    void editVoice(const zeph::Voice& voice);

    /// What the editor has sent since the last call, each as "F0 7D ...".
    std::vector<std::string> takeSent();
    /// The addresses of the parameter changes among those.
    std::vector<zeph::Address> takeParameterChanges();
    /// Gets each message as it reaches the port, on the sender's thread.
    using SendObserver = std::function<void(const Bytes&)>;
    void observeSends(SendObserver observer);

    /// Takes the module's ports away or brings them back, and waits until the editor knows.
    void setPlugged(bool plugged);

    /// Waits until the page is shown and its windows have opened, as after a project load.
    void waitForPage();

private:
    void transfer(const char* slot, int bank);
    void loadStoredVoice(int bank, int number, const zeph::Voice& voice);

    DialogScript m_dialogs;
    zeph::SimulatedModule m_module;
    RecordingBackend* m_backend = nullptr;
    std::unique_ptr<MidiSystem> m_midi;
    std::unique_ptr<EditorSession> m_session;
    std::unique_ptr<HostWindow> m_window;
    IMemAPI* m_api = nullptr;
    IClientServices* m_services = nullptr;
};

/// The child of that object name; ends the test when there is none.
template <class Widget = QWidget>
Widget& child(const QObject* parent, const QString& name)
{
    auto* found = parent ? parent->findChild<Widget*>(name) : nullptr;
    if (!found)
        throw std::runtime_error("No child named " + name.toStdString());
    return *found;
}

namespace zeph {
void PrintTo(const Address& address, std::ostream* out);
}
