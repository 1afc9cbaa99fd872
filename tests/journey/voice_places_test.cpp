// Seeded runs over the running editor and the simulated module, with one model of where every voice of
// both should be. After each step every stored voice of either side, the module's edit buffers and the
// place that the edit came from must be what the model says, byte for byte. VANTO_PLACES_SEED adds to
// every seed, VANTO_PLACES_STEPS sets the number of steps and VANTO_PLACES_TRACE prints them.

#include "contracts/core_signatures.h"
#include "contracts/iprefs_query.h"
#include "platform/utilities/time_scale.h"
#include "tests/addons/voice_library/library_fixture.h"
#include "tests/support/dice.h"

#include <QComboBox>
#include <QDropEvent>
#include <QMimeData>
#include <gtest/gtest.h>

#include <array>

namespace {

using zeph::Bytes;
using zeph::Kind;

constexpr int kSteps = 70;
constexpr int kUserBanks = 6;
/// The receive and transmit type of all user banks at once.
constexpr int kAllUserBanks = kUserBanks;
/// User and preset banks; the edit buffers follow them.
constexpr int kStoredBanks = 15;
// Counted from 0, so Setup shows it as "2". The editor reaches the module only while it is set to
// this number.
constexpr int kModuleDevice = 1;
/// As Setup's list has them, from 0 for "1".
constexpr std::array kDevices{kModuleDevice, kModuleDevice, 0, 15};
constexpr std::array kKinds{Kind::Normal, Kind::Drum, Kind::PlugIn};
/// Long enough for a transfer nobody answers to run out of its shortened time-outs.
constexpr std::chrono::milliseconds kUnansweredTransfer{400};
constexpr std::chrono::minutes kAnsweredTransfer{1};

// at() throws for a number outside the module's banks, so a wrong index stops the test.
const zeph::Bank& bankOf(int bank)
{
    return zeph::theModule().banks.at(std::size_t(bank));
}

int voiceCount(int bank)
{
    return bankOf(bank).voiceCount;
}

bool isUserBank(int bank)
{
    return bank < kUserBanks;
}

// Rebuilds a voice from its flat record by storing each dump message's slice at its address. The
// record must have the layout of the given kind, since the offsets and sizes come from there.
zeph::Voice voiceOf(Kind kind, const Bytes& record)
{
    zeph::Voice voice(kind);
    for (const zeph::DumpMessage& message : zeph::theModule().layout(kind).dumpMessages())
        voice.storeDump(message.address, std::span(record).subspan(message.offset, message.size));
    return voice;
}

/// The dump messages of a voice in which two records differ.
std::string differingMessages(Kind kind, const Bytes& actual, const Bytes& modelled)
{
    std::string text;
    for (const zeph::DumpMessage& message : zeph::theModule().layout(kind).dumpMessages()) {
        const auto part = [&](const Bytes& record) {
            return toHex(std::span(record).subspan(message.offset, message.size));
        };
        if (part(actual) != part(modelled)) {
            text += testing::PrintToString(message.address) + ": " + part(actual) + " in place of " +
                    part(modelled) + "; ";
        }
    }
    return text;
}

/// What the user has saved to a library file or a project.
struct Saved {
    // The user banks alone; presets are in neither kind of file as the model sees it.
    std::vector<std::vector<Bytes>> banks;
    Bytes edit;
    Kind editKind = Kind::Normal;
    int device = kModuleDevice;
    bool ported = true;
};

/// Where every voice should be.
struct Model {
    // Indexed by bank, then voice, over all 15 stored banks, as is the module's side below.
    std::vector<std::vector<Bytes>> editor;
    std::vector<std::vector<Bytes>> module;
    // One record for each kind: the module's edit buffers are separate, so sending a drum voice
    // leaves the normal one as it was.
    std::array<Bytes, 3> moduleEdit;
    // Kept as a voice, not a record, since edit() asks it for its addresses, value ranges and
    // links.
    zeph::Voice edit{Kind::Normal};
    /// The place that the edit was loaded from; none once another voice has been written there, or after a
    /// project has been reopened, when only the kind of the edit is known.
    std::optional<std::pair<int, int>> origin;
    bool compare = false;
    // What the editor sends with now. It can part from settingsDevice when a project brings its
    // own number.
    int device = kModuleDevice;
    /// As the user's settings hold them.
    int settingsDevice = kModuleDevice;
    bool settingsPorted = true;
    bool plugged = true;
    /// The module's ports are the chosen ones.
    bool ported = true;
    std::optional<Saved> library;
    std::optional<Saved> project;

    // With another device number, messages still go out but the module ignores them; without cable
    // or ports nothing goes out at all.
    bool reachable() const { return device == kModuleDevice && plugged && ported; }
    /// Voices moved in front of `dest` within their bank. The edit keeps coming from the voice it was loaded
    /// from, wherever that goes.
    void move(int bank, int first, int last, int dest)
    {
        // A destination inside the run, or right behind it, changes nothing: for voices 3 to 5
        // that is 3 to 6.
        if (dest >= first && dest <= last + 1)
            return;
        std::vector<Bytes>& voices = editor[bank];
        // Moving 3 and 4 of a b c d e in front of 1 rotates the stretch from 1 to 4 and gives a d
        // e b c.
        if (dest < first)
            std::rotate(voices.begin() + dest, voices.begin() + first, voices.begin() + last + 1);
        else
            std::rotate(voices.begin() + first, voices.begin() + last + 1, voices.begin() + dest);
        if (!origin || origin->first != bank)
            return;
        int& place = origin->second;
        // The origin follows its voice. With 2 and 3 moved in front of 6, the run is 2: an origin
        // at 2 goes to 6 - 2 + 0 = 4, and one at 4 drops back to 2.
        const int run = last - first + 1;
        if (place >= first && place <= last)
            place = (dest < first ? dest : dest - run) + place - first;
        else if (dest < first && place >= dest && place < first)
            place += run;
        else if (dest > last && place > last && place < dest)
            place -= run;
    }
    /// Voices written from `voice` on, up to the end of the bank.
    void paste(int from, int first, int last, int to, int voice)
    {
        // Copied first, because the source and the target may overlap in the same bank.
        const std::vector<Bytes> copied(editor[from].begin() + first, editor[from].begin() + last + 1);
        // What would run past the end of the bank is dropped: four voices pasted at 126 of 128
        // write two.
        for (int n = 0; n < int(copied.size()) && voice + n < int(editor[to].size()); ++n)
            write(to, voice + n, copied[n]);
    }
    /// A stored voice written over by another; the edit's origin goes with it.
    void write(int bank, int voice, const Bytes& record)
    {
        // Compared before the record is replaced. Writing an identical record keeps the origin,
        // since the place still holds the voice that the edit came from.
        if (editor[bank][voice] != record && origin == std::pair(bank, voice))
            origin.reset();
        editor[bank][voice] = record;
    }
    // Uses the kind's numeric value as the index; at() throws if a kind has no slot.
    Bytes& moduleEditOf(Kind kind) { return moduleEdit.at(std::size_t(kind)); }
};

// Each action does something to the real editor and the same to m_model, and step() then compares
// the two. An action must therefore update the model for refusals and an unreachable module too,
// or the check after it fails.
class Places {
public:
    explicit Places(unsigned seed);
    // The time scale outlives this object, so it is put back for the tests that follow.
    ~Places() { setTimeScale(1); }

    void step();

private:
    IVantoVoiceData& voices() { return m_rig.voices(); }
    void trace(const std::string& text);
    int anyBank() { return m_dice.below(kStoredBanks); }
    int anyUserBank() { return m_dice.below(kUserBanks); }
    // One draw in four takes the last voice, so that the end of a bank is met often.
    int anyVoice(int bank) { return m_dice.oneIn(4) ? voiceCount(bank) - 1 : m_dice.below(voiceCount(bank)); }
    Kind editKind() const { return m_model.edit.kind(); }
    /// Where the edit came from, or where a voice of its kind is taken to come from when that is not known.
    std::pair<int, int> originOrFirstPlace() const
    {
        const auto& banks = zeph::theModule().banks;
        // With no origin known, this gives voice 0 of the first bank of the edit's kind. The
        // module must have a bank of that kind, as the result of the search is used unchecked.
        return m_model.origin.value_or(
            std::pair(std::ranges::find(banks, editKind(), &zeph::Bank::kind)->category, 0));
    }
    std::vector<Bytes> bankInEditor(int bank);
    std::vector<Bytes> bankInModule(int bank);
    void expectAsModelled(const std::string& step);
    void compareOff();
    void waitForQuietPort();
    bool transfer(const char* slot, int bank);

    void receive();
    void receivePresets();
    void transmitBank();
    void transmitVoice();
    void store();
    void audition();
    void load();
    void edit();
    void move();
    void copyAndPaste();
    void drop();
    void initialize();
    void compare();
    void saveLibrary();
    void openLibrary();
    void saveProject();
    void openProject();
    void setup();

    Dice m_dice;
    EditorRig m_rig;
    Model m_model;
    const QString m_libraryFile = scratchPath("places.w9e");
    const QString m_projectFile = scratchPath("places.vproj");
};

Places::Places(unsigned seed) : m_dice(seed)
{
    // Transfers that nobody answers give up at once.
    setTimeScale(0.02);
    m_rig.api().MAPI_prefs()->setValue(PrefDumpTransmitInterval, 0);
    // The model starts from what both sides really hold, so it assumes no particular factory
    // contents; from here on it is changed by the actions alone.
    for (int bank = 0; bank < kStoredBanks; ++bank) {
        m_model.editor.push_back(bankInEditor(bank));
        m_model.module.push_back(bankInModule(bank));
    }
    for (const Kind kind : kKinds)
        m_model.moduleEditOf(kind) = m_rig.module().editBuffer(kind).record();
    // Loaded without sending, so the module's edit buffers read just before remain right.
    EXPECT_TRUE(voices().loadToEditBuffer(0, 0, false));
    settle();
    m_model.edit = voiceOf(bankOf(0).kind, m_model.editor[0][0]);
    m_model.origin = std::pair(0, 0);
    expectAsModelled("start");
}

void Places::trace(const std::string& text)
{
    if (qEnvironmentVariableIsSet("VANTO_PLACES_TRACE"))
        qInfo("%s", text.c_str());
}

std::vector<Bytes> Places::bankInEditor(int bank)
{
    std::vector<Bytes> records;
    for (int voice = 0; voice < voiceCount(bank); ++voice)
        records.push_back(m_rig.storedRecord(bank, voice));
    return records;
}

std::vector<Bytes> Places::bankInModule(int bank)
{
    std::vector<Bytes> records;
    for (int voice = 0; voice < voiceCount(bank); ++voice)
        records.push_back(m_rig.module().storedVoice(bank, voice).record());
    return records;
}

/// Names the first place of a bank whose voice is not the one the model has there.
std::string firstDifference(const std::vector<Bytes>& actual, const std::vector<Bytes>& modelled)
{
    if (actual.size() != modelled.size())
        return std::to_string(actual.size()) + " voices in place of " + std::to_string(modelled.size());
    for (std::size_t voice = 0; voice < actual.size(); ++voice) {
        if (actual[voice] != modelled[voice]) {
            // Looks for the wrong voice elsewhere in the modelled bank, which tells a voice that
            // landed in the wrong place from one whose bytes are damaged. Places are counted from
            // 1 in the message.
            const auto found = std::ranges::find(modelled, actual[voice]);
            return "voice " + std::to_string(voice + 1) +
                   (found == modelled.end()
                        ? std::string(" is none of the bank's")
                        : " is the one of place " + std::to_string(found - modelled.begin() + 1));
        }
    }
    return {};
}

// Compares the whole state, including what the step should not have touched. The expectations do
// not stop at the first mismatch, so one failing step reports each bank and buffer that is off.
void Places::expectAsModelled(const std::string& step)
{
    SCOPED_TRACE("after " + step);
    for (int bank = 0; bank < kStoredBanks; ++bank) {
        EXPECT_EQ(firstDifference(bankInEditor(bank), m_model.editor[bank]), "")
            << "in the editor's " << bankOf(bank).name;
        EXPECT_EQ(firstDifference(bankInModule(bank), m_model.module[bank]), "")
            << "in the module's " << bankOf(bank).name;
    }
    for (const Kind kind : kKinds) {
        EXPECT_EQ(
            differingMessages(kind, m_rig.module().editBuffer(kind).record(), m_model.moduleEditOf(kind)), "")
            << "in the module's edit buffer of kind " << int(kind);
    }
    EXPECT_EQ(voices().compareMode(), m_model.compare);
    int kind = 0;
    QString kindName;
    voices().getEditVoiceType(kind, kindName);
    EXPECT_EQ(kind, int(editKind()));
    short bank = 0;
    short voice = 0;
    bool notStored = true;
    voices().getEditBufferVoice(bank, voice, notStored);
    // Without an origin the editor has to name the first place of the edit's kind and report the
    // edit as not stored.
    EXPECT_EQ(std::pair(int(bank), int(voice)), originOrFirstPlace());
    EXPECT_EQ(notStored, !m_model.origin);
}

void Places::step()
{
    struct Action {
        int weight;
        const char* name;
        void (Places::*take)();
    };
    // The weights add up to 56: "load" and "edit" have 6 in 56 each, about 11 percent, and a
    // project is opened in 1 of 56.
    static constexpr Action kActions[] = {
        {4, "receive", &Places::receive},
        {1, "receive the presets", &Places::receivePresets},
        {3, "transmit a bank", &Places::transmitBank},
        {3, "transmit the voice", &Places::transmitVoice},
        {5, "store", &Places::store},
        {4, "audition", &Places::audition},
        {6, "load", &Places::load},
        {6, "edit", &Places::edit},
        {4, "move", &Places::move},
        {4, "copy and paste", &Places::copyAndPaste},
        {4, "drop", &Places::drop},
        {2, "initialize", &Places::initialize},
        {3, "compare", &Places::compare},
        {1, "save the library", &Places::saveLibrary},
        {1, "open the library", &Places::openLibrary},
        {1, "save the project", &Places::saveProject},
        {1, "open the project", &Places::openProject},
        {3, "set up", &Places::setup},
    };
    const Action* action = &m_dice.pickWeighted(kActions);
    (this->*action->take)();
    settle();
    // Taken whether or not tracing is on, so that the record of sent messages starts empty at the
    // next step.
    for (const std::string& sent : m_rig.takeSent())
        trace("  sent " + sent.substr(0, 60));
    expectAsModelled(action->name);
}

// Leaving compare sends the edit back to the module, where the stored voice had taken its place.
// Does nothing when compare is off, so load() and openLibrary() can call it first in any case.
void Places::compareOff()
{
    if (!m_model.compare)
        return;
    trace("compare off");
    voices().setCompareMode(false);
    waitForQuietPort();
    m_model.compare = false;
    if (m_model.reachable())
        m_model.moduleEditOf(editKind()) = m_model.edit.record();
}

// Waits until no modal dialog is open and the port has nothing left to send; before that, the
// module could still be missing part of what the model already has.
void Places::waitForQuietPort()
{
    settle();
    EXPECT_TRUE(waitUntil([this] { return !QApplication::activeModalWidget() && m_rig.port().idle(); }));
}

// Returns whether the transfer ran to its end, which callers expect exactly when the module is
// reachable. The scale set here stays in force for later steps.
bool Places::transfer(const char* slot, int bank)
{
    // Time-outs are short only where no answer can come: a busy machine may take a while to answer.
    setTimeScale(m_model.reachable() ? 1 : 0.02);
    return m_rig.tryTransfer(slot, bank, m_model.reachable() ? kAnsweredTransfer : kUnansweredTransfer);
}

// Types 0 to 5 receive one bank and 6 receives all six. Out of reach, the request has to fail and
// leave the editor's banks as they are.
void Places::receive()
{
    const int type = m_dice.below(kAllUserBanks + 1);
    trace("receive type " + std::to_string(type));
    EXPECT_EQ(transfer(CoreSlot::kRequestUserVoiceBulk, type), m_model.reachable());
    if (!m_model.reachable())
        return;
    for (int bank = 0; bank < kUserBanks; ++bank) {
        if (type == bank || type == kAllUserBanks) {
            // Goes through write(), so the edit loses its origin only if the received voice
            // differs from the one at that place.
            for (int voice = 0; voice < voiceCount(bank); ++voice)
                m_model.write(bank, voice, m_model.module[bank][voice]);
        }
    }
}

// The one request covers banks 6 to 14, and like receive() it can take away the edit's origin.
void Places::receivePresets()
{
    trace("receive the presets");
    EXPECT_EQ(transfer(CoreSlot::kRequestPresetVoiceBulk, 0), m_model.reachable());
    if (!m_model.reachable())
        return;
    for (int bank = kUserBanks; bank < kStoredBanks; ++bank) {
        for (int voice = 0; voice < voiceCount(bank); ++voice)
            m_model.write(bank, voice, m_model.module[bank][voice]);
    }
}

void Places::transmitBank()
{
    // Sent to nobody, a bank goes at the cautious pace, which takes a long while.
    if (!m_model.reachable())
        return;
    const int type = m_dice.below(kAllUserBanks + 1);
    trace("transmit type " + std::to_string(type));
    EXPECT_TRUE(transfer(CoreSlot::kSendUserVoiceBulk, type));
    // Only the module's stored banks change. Its edit buffers, and the origin of the edit, stay as
    // they were.
    for (int bank = 0; bank < kUserBanks; ++bank) {
        if (type == bank || type == kAllUserBanks)
            m_model.module[bank] = m_model.editor[bank];
    }
}

// Sends the edit without storing it, so just the buffer of its kind changes in the module. Left
// out while comparing, when the module is meant to hold the stored voice.
void Places::transmitVoice()
{
    if (m_model.compare)
        return;
    trace("transmit the edited voice");
    m_rig.open(DialogsCommand::MonitorEditVoice);
    waitForQuietPort();
    if (m_model.reachable())
        m_model.moduleEditOf(editKind()) = m_model.edit.record();
}

void Places::store()
{
    if (m_model.compare)
        return;
    // Into the banks that the store dialog offers.
    std::vector<int> banks;
    for (int bank = 0; bank < kUserBanks; ++bank) {
        if (bankOf(bank).kind == editKind())
            banks.push_back(bank);
    }
    // Relies on at least one user bank of the edit's kind, as the pick needs a choice.
    const int bank = m_dice.pick(banks);
    const int voice = anyVoice(bank);
    trace("store into " + std::to_string(bank) + ":" + std::to_string(voice));
    EXPECT_TRUE(voices().storeEditBuffer(short(bank), short(voice)));
    // Checked here by dump message, because the check after the step would name only the place and
    // not the bytes that differ.
    EXPECT_EQ(differingMessages(editKind(), m_rig.storedRecord(bank, voice), m_model.edit.record()), "");
    // The edit still comes from where it was loaded: compare shows that voice, and a receive into it is
    // still told apart from an edit.
    m_model.editor[bank][voice] = m_model.edit.record();
}

// Plays a stored voice on the module without loading it: the buffer of that bank's kind changes
// there, while the editor's edit and its origin stay. Auditioning a drum voice during a normal
// edit touches only the drum buffer.
void Places::audition()
{
    const int bank = anyBank();
    const int voice = anyVoice(bank);
    trace("audition " + std::to_string(bank) + ":" + std::to_string(voice));
    const bool sent = m_rig.tryTransfer([&](QObject&) { voices().monitorVoice(short(bank), short(voice)); },
                                        m_model.reachable() ? kAnsweredTransfer : kUnansweredTransfer);
    // Without a module either result is accepted; with one, the voice must have gone out.
    EXPECT_TRUE(sent || !m_model.reachable());
    waitForQuietPort();
    if (m_model.reachable())
        m_model.moduleEditOf(bankOf(bank).kind) = m_model.editor[bank][voice];
}

// Replaces the edit and its origin. Without sending, the module keeps its former buffer, so the
// two sides may differ until something transmits the edit.
void Places::load()
{
    compareOff();
    const int bank = anyBank();
    const int voice = anyVoice(bank);
    const bool send = m_dice.oneIn(2);
    trace("load " + std::to_string(bank) + ":" + std::to_string(voice) + (send ? " and send it" : ""));
    EXPECT_TRUE(voices().loadToEditBuffer(short(bank), short(voice), send));
    waitForQuietPort();
    m_model.edit = voiceOf(bankOf(bank).kind, m_model.editor[bank][voice]);
    m_model.origin = std::pair(bank, voice);
    if (send && m_model.reachable())
        m_model.moduleEditOf(editKind()) = m_model.edit.record();
}

// Changes one parameter and checks both the message sent and its effect. If 20 draws give no
// suitable change, the step ends without an edit.
void Places::edit()
{
    if (m_model.compare)
        return;
    const std::vector<zeph::Address> addresses = m_model.edit.addresses();
    for (int tries = 0; tries < 20; ++tries) {
        const zeph::Address address = m_dice.pick(addresses);
        const zeph::Spec* spec = m_model.edit.spec(address);
        // Leaves out what is unavailable, the board identity, and the addresses under 4C 20.
        if (!spec || !spec->available || address == zeph::kBoardIdentityAddress ||
            (address.high == 0x4C && address.mid == 0x20))
            continue;
        // The range may have gaps, so contains() is asked as well before the value is tried on a
        // copy.
        const int value = m_dice.between(spec->scale.minimum, spec->scale.maximum);
        // A value that redefines other parameters is left out: the model would have to follow the link.
        zeph::Voice edited = m_model.edit;
        if (!spec->scale.contains(value) || !edited.setValue(address, value))
            continue;
        // Counts the record bytes that the change touches. One or two are taken as the parameter
        // itself; more means that others moved with it, and none that the value was already there.
        int changed = 0;
        for (std::size_t byte = 0; byte < edited.record().size(); ++byte)
            changed += edited.record()[byte] != m_model.edit.record()[byte];
        if (changed > 2 || edited.record() == m_model.edit.record())
            continue;
        trace("edit " + std::to_string(address.high) + " " + std::to_string(address.mid) + " " +
              std::to_string(address.low) + " to " + std::to_string(value));
        EXPECT_EQ(m_rig.value(address), m_model.edit.value(address)) << "before the edit";
        // Empties the record of sent messages, so that those read below belong to this edit.
        m_rig.takeSent();
        m_rig.setValue(address, value);
        waitForQuietPort();
        m_model.edit = edited;
        // The one change goes out as it is; the module applies it to whichever of its voices has the address.
        int changes = 0;
        for (const std::string& sent : m_rig.takeSent()) {
            const std::optional<zeph::sysex::Message> message = zeph::sysex::parse(fromHex(sent));
            if (!message || message->type != zeph::sysex::Type::ParameterChange)
                continue;
            EXPECT_EQ(message->address, address);
            // The message carries the number chosen in the editor, even when it is not the
            // module's.
            EXPECT_EQ(message->device, m_model.device);
            ++changes;
            for (const Kind kind : kKinds) {
                zeph::Voice inModule = voiceOf(kind, m_model.moduleEditOf(kind));
                if (m_model.reachable() && inModule.applyChange(message->address, message->data))
                    m_model.moduleEditOf(kind) = inModule.record();
            }
        }
        // The device number plays no part here: set to device 0 with cable and ports in place, the
        // editor still sends its one change, though the module does not take it.
        EXPECT_EQ(changes, m_model.plugged && m_model.ported ? 1 : 0)
            << "now " << m_rig.value(address) << " in place of " << value;
        return;
    }
}

void Places::move()
{
    const int bank = anyUserBank();
    const int count = voiceCount(bank);
    const int first = anyVoice(bank);
    // Mostly runs of one to five voices; one time in four the length may reach to the end of the
    // bank.
    const int last = std::min(count - 1, first + m_dice.below(m_dice.oneIn(4) ? count : 5));
    // A destination equal to the count lies behind the last voice.
    const int dest = m_dice.oneIn(4) ? count : anyVoice(bank);
    trace("move " + std::to_string(bank) + ":" + std::to_string(first) + "-" + std::to_string(last) +
          " before " + std::to_string(dest));
    // The editor refuses a destination too near the end for the length of the run. In a bank of
    // 128, three voices can go in front of 126 (126 + 2 = 128) but not of 127.
    const bool allowed = dest + (last - first) <= count;
    EXPECT_EQ(voices().moveVoices(short(bank), short(first), short(last), short(dest)), allowed);
    if (allowed)
        m_model.move(bank, first, last, dest);
}

void Places::copyAndPaste()
{
    const int from = anyBank();
    const int first = anyVoice(from);
    const int last = std::min(voiceCount(from) - 1, first + m_dice.below(6));
    // One draw in six takes any bank, so that pasting into a preset bank is tried and refused as
    // well.
    const int to = m_dice.oneIn(6) ? anyBank() : anyUserBank();
    const int voice = anyVoice(to);
    trace("copy " + std::to_string(from) + ":" + std::to_string(first) + "-" + std::to_string(last) +
          " and paste at " + std::to_string(to) + ":" + std::to_string(voice));
    ASSERT_TRUE(voices().copyToClipboard(short(from), short(first), short(last), nullptr));
    // The target has to be a user bank of the same kind. canPasteFromClipboard must foretell what
    // the paste then does.
    const bool fits = isUserBank(to) && bankOf(to).kind == bankOf(from).kind;
    EXPECT_EQ(voices().canPasteFromClipboard(short(to), short(voice)), fits);
    EXPECT_EQ(voices().pasteFromClipboard(short(to), short(voice)), fits);
    if (!fits)
        return;
    m_model.paste(from, first, last, to, voice);
}

/// A drag from one bank's list of the library window dropped onto a row of another's, or of its own.
void Places::drop()
{
    const int from = anyUserBank();
    const int first = anyVoice(from);
    const int last = std::min(voiceCount(from) - 1, first + m_dice.below(4));
    const int to = m_dice.oneIn(2) ? from : anyUserBank();
    const int row = anyVoice(to);
    const bool copies = m_dice.oneIn(2);
    trace(std::string(copies ? "copy-drop " : "move-drop ") + std::to_string(from) + ":" +
          std::to_string(first) + "-" + std::to_string(last) + " onto " + std::to_string(to) + ":" +
          std::to_string(row));

    m_rig.open(LibraryCommand::Library);
    QWidget* library = m_rig.find(LibraryCommand::Library);
    ASSERT_TRUE(library);
    // The target's tab has to be in front and laid out before rowCentre can give a position in its
    // list.
    child<QTabWidget>(library, "voiceBankTabWidget").setCurrentIndex(to);
    QAbstractItemView& view = *bankView(*library, to);
    settle();

    QMimeData content;
    // Stands in for the drag itself: the events below carry this content, and no real mouse is
    // needed.
    content.setData(kVoiceDragType, dragRecord(nullptr, from, first, last, &m_rig.api()));
    // Sent to the viewport, which is where an item view receives its drag events; the return value
    // says whether the view took it.
    const auto send = [&]<class Event>(Event&& event) {
        QApplication::sendEvent(view.viewport(), &event);
        return event.isAccepted();
    };
    // Control asks for a copy and Shift for a move, while both actions are on offer.
    const Qt::KeyboardModifiers modifiers = copies ? Qt::ControlModifier : Qt::ShiftModifier;
    const bool fits = bankOf(from).kind == bankOf(to).kind;
    const bool taken =
        send(QDragEnterEvent({1, 1}, Qt::CopyAction | Qt::MoveAction, &content, Qt::LeftButton, modifiers));
    EXPECT_EQ(taken, fits);
    if (!taken)
        return;
    send(QDropEvent(rowCentre(view, row), Qt::CopyAction | Qt::MoveAction, &content, Qt::LeftButton,
                    modifiers));
    settle();

    // A copy behaves like a paste at the row. A move onto another bank of the same kind is
    // accepted on entry, yet leaves both banks unchanged.
    if (copies) {
        if (from != to || row != first)
            m_model.paste(from, first, last, to, row);
        return;
    }
    // A move stays within its bank.
    if (from == to && row + (last - first) <= voiceCount(to))
        m_model.move(to, first, last, row);
}

void Places::initialize()
{
    const int bank = anyUserBank();
    const int voice = anyVoice(bank);
    trace("initialize " + std::to_string(bank) + ":" + std::to_string(voice));
    EXPECT_TRUE(voices().initVoice(short(bank), short(voice)));
    settle();
    // The place gets a newly made voice of the bank's kind. If the edit came from there, it loses
    // its origin but keeps its own contents.
    m_model.write(bank, voice, zeph::Voice(bankOf(bank).kind).record());
}

// Switching compare on sends the voice now stored at the edit's origin, which may have been stored
// over since. The edit itself is untouched and returns with compareOff().
void Places::compare()
{
    if (m_model.compare)
        return compareOff();
    trace("compare on");
    voices().setCompareMode(true);
    waitForQuietPort();
    m_model.compare = true;
    const auto [bank, voice] = originOrFirstPlace();
    if (m_model.reachable())
        m_model.moduleEditOf(editKind()) = m_model.editor[bank][voice];
}

// Used for both files, though openLibrary() takes only the banks from it, while openProject()
// takes the edit, the device and the ports as well.
Saved savedOf(const Model& model)
{
    return {.banks = {model.editor.begin(), model.editor.begin() + kUserBanks},
            .edit = model.edit.record(),
            .editKind = model.edit.kind(),
            .device = model.device,
            .ported = model.ported};
}

void Places::saveLibrary()
{
    trace("save the library");
    QMetaObject::invokeMethod(m_rig.api().MAPI_qself(), "fileSave", Q_ARG(QString, m_libraryFile));
    settle();
    EXPECT_FALSE(voices().isVoiceLibraryDirty());
    // Taken after the save has settled, and kept unchanged by later steps until the next save
    // replaces it.
    m_model.library = savedOf(m_model);
}

void Places::openLibrary()
{
    if (!m_model.library)
        return;
    compareOff();
    trace("open the library");
    // The question comes only for unsaved changes, and an answer prepared without it would be left
    // over and fail finished() below.
    if (voices().isVoiceLibraryDirty())
        m_rig.dialogs().answer("Save the modified", "No");
    QMetaObject::invokeMethod(m_rig.api().MAPI_qself(), "fileOpen", Q_ARG(QString, m_libraryFile),
                              Q_ARG(bool, false));
    settle();
    EXPECT_TRUE(m_rig.dialogs().finished());
    // Overwrites the six user banks at the front; the presets behind them stay as they are.
    std::ranges::copy(m_model.library->banks, m_model.editor.begin());
    // Opening a library loads the first voice of the first bank without sending it, so the
    // module's buffers keep what they had.
    m_model.edit = voiceOf(bankOf(0).kind, m_model.editor[0][0]);
    m_model.origin = std::pair(0, 0);
}

void Places::saveProject()
{
    trace("save the project");
    m_rig.window().saveProject(m_projectFile);
    m_model.project = savedOf(m_model);
}

void Places::openProject()
{
    if (!m_model.project)
        return;
    trace("open the project");
    m_rig.window().loadProject(m_projectFile);
    m_rig.waitForPage();
    waitForQuietPort();
    const Saved& saved = *m_model.project;
    std::ranges::copy(saved.banks, m_model.editor.begin());
    m_model.edit = voiceOf(saved.editKind, saved.edit);
    // The edit comes back with its kind but without its place, so it counts as not stored until
    // the next load.
    m_model.origin.reset();
    // Unlike compareOff(), this sends nothing: if compare was on, the module keeps the stored
    // voice in its buffer.
    m_model.compare = false;
    // The first device number and no port count as none in a project, which then takes what the settings
    // hold.
    m_model.device = saved.device != 0 ? saved.device : m_model.settingsDevice;
    // A project saved without ports still gets them if the settings have them; with neither, the
    // module stays out of reach until Setup chooses them again.
    m_model.ported = saved.ported || m_model.settingsPorted;
}

/// Another device number, as Setup sets it, or the module's cable pulled or put back.
void Places::setup()
{
    // One time in three only the cable changes. The chosen ports stay in the model, so plugging in
    // again restores contact unless Setup was confirmed in between.
    if (m_dice.oneIn(3)) {
        m_model.plugged = !m_model.plugged;
        trace(m_model.plugged ? "plug the module in" : "pull the module's cable");
        m_rig.setPlugged(m_model.plugged);
        return;
    }
    const int device = m_dice.pick(kDevices);
    trace("set up device " + std::to_string(device));
    const auto choose = [](QDialog& dialog, const QString& list, const QString& text) {
        auto& choices = child<QComboBox>(&dialog, list);
        // Takes the first row that contains the text: in a list counting up from 1, "2" is found
        // before "12".
        const int row = choices.findText(text, Qt::MatchContains);
        ASSERT_GE(row, 0) << text.toStdString();
        choices.setCurrentIndex(row);
        // Setting the index in code does not emit activated(), which Qt sends for a user's choice,
        // so it is emitted by hand.
        emit choices.activated(row);
    };
    // Prepared before the dialog is opened, because the answer has to be there when it appears.
    m_rig.dialogs().expect("Setup", [&](QDialog& dialog) {
        choose(dialog, "DeviceNoComboBox", QString::number(device + 1));
        // Ports lost to a Setup without the module are chosen again once it is back.
        if (m_model.plugged) {
            choose(dialog, "MIDIInComboBox", "(simulated)");
            choose(dialog, "MIDIOutComboBox", "(simulated)");
        }
        pressButton(dialog, "OK");
    });
    m_rig.open(DialogsCommand::Setup);
    EXPECT_TRUE(m_rig.dialogs().finished());
    // Setup writes the number to the settings as well, where openProject() looks when a project
    // has none.
    m_model.device = device;
    m_model.settingsDevice = device;
    // Confirmed while the module's ports are away, Setup keeps no port.
    m_model.ported = m_model.plugged;
    m_model.settingsPorted = m_model.ported;
}

class VoicePlaces : public testing::TestWithParam<int> {};

} // namespace

TEST_P(VoicePlaces, EveryVoiceStaysWhereTheModelPutsIt)
{
    Places run(unsigned(GetParam() + qEnvironmentVariableIntValue("VANTO_PLACES_SEED")));
    // A value that is not a number counts as 0 steps; then just the check in the constructor runs.
    const int steps = qEnvironmentVariableIsSet("VANTO_PLACES_STEPS")
                          ? qEnvironmentVariableIntValue("VANTO_PLACES_STEPS")
                          : kSteps;
    // Stops after the first failing step, since the model no longer matches the editor and later
    // mismatches would only repeat it.
    for (int step = 0; step < steps && !HasFailure(); ++step)
        run.step();
}

// Seeds 0, 1 and 2, each moved by VANTO_PLACES_SEED: with 100 the runs use 100 to 102.
INSTANTIATE_TEST_SUITE_P(Seeds, VoicePlaces, testing::Range(0, 3));
