// MIDI input as the host's ports deliver it, from the module and from the control surface.

#include "host/midi/message_assembler.h"
#include "host/midi_events.h"
#include "platform/component/task_memory.h"
#include "tests/core/api/surface/surface_fixture.h"
#include "tests/fuzz/core_use.h"
#include "tests/fuzz/targets/fuzz_target.h"

#include <QtEndian>
#include <gtest/gtest.h>

namespace {

constexpr uint32_t kHostPort = 7;
/// No receive runs longer.
constexpr int kLongestRun = 300;

/// Takes the events that the host offers and hands them to one port pair of the core, as the shell does.
class PortPairFilter : public TComponent<IHXEventFilter> {
public:
    PortPairFilter(IMemAPI& core, int pair) : m_core(core), m_pair(pair) {}

    HRESULT filterEvents(IHXEventEnumerator* events, HXEventContext* context) override
    {
        HXEvent event;
        std::uint32_t more = 0;
        for (HRESULT fetched = events->firstEvent(context, event, more, kHXAllEventKinds); fetched == S_OK;
             fetched = more ? events->nextEvent(context, event, more, kHXAllEventKinds) : S_FALSE) {
            deliver(event);
            if (event.kind & kHXBlockEventKinds)
                CoTaskMemFree(const_cast<uint8_t*>(event.block));
        }
        return S_OK;
    }
    HRESULT eventKinds(int*, int*, int*) override { return E_NOTIMPL; }
    HRESULT acceptsKind(int) override { return S_OK; }

private:
    void deliver(const HXEvent& event)
    {
        EXPECT_EQ(event.port, kHostPort);
        if (event.kind == HXEventSystemExclusive) {
            m_core.MAPI_portMidiInput(m_pair, {event.block, event.length}, true, false);
            return;
        }
        const std::uint8_t status = statusOfEventKind(event.kind);
        if (status == 0)
            return;
        const std::array<std::uint8_t, 3> message{std::uint8_t(status | (event.channel & 0x0F)),
                                                  event.data[0], event.data[1]};
        m_core.MAPI_portMidiInput(m_pair, std::span(message).first(channelMessageLength(event.kind)), false,
                                  true);
    }

    IMemAPI& m_core;
    int m_pair;
};

/// An input is a run of deliveries, each a length of two bytes, big-endian, and that many bytes. A delivery
/// is what a port hands over at once: a whole message, a part of one or several.
std::vector<QByteArray> deliveriesOf(const QByteArray& input)
{
    std::vector<QByteArray> deliveries;
    for (qsizetype at = 0; at + 2 <= input.size();) {
        const qsizetype length = qFromBigEndian<quint16>(input.constData() + at);
        deliveries.push_back(input.mid(at + 2, length));
        at += 2 + length;
    }
    return deliveries;
}

QByteArray inputOf(const std::vector<QByteArray>& deliveries)
{
    QByteArray input;
    for (const QByteArray& delivery : deliveries) {
        quint16 length = qToBigEndian(quint16(delivery.size()));
        input += QByteArray(reinterpret_cast<const char*>(&length), 2) + delivery;
    }
    return input;
}

/// Cuts the deliveries into messages as the host's ports do, and offers each message as the host does.
void offerAll(IHXEventFilter& filter, const QByteArray& input)
{
    MessageAssembler assembler([&filter](MidiMessage message) { offerMessage(filter, kHostPort, message); });
    for (const QByteArray& delivery : deliveriesOf(input))
        assembler.take(byteView(delivery));
}

/// Damages one delivery, or splits or joins deliveries; a dump keeps its checksum half of the time.
void damageDeliveries(QByteArray& input, Mutator& mutator)
{
    const QByteArray head = input.left(1);
    std::vector<QByteArray> deliveries = deliveriesOf(input.mid(1));
    if (deliveries.empty()) {
        mutator.damage(input);
        return;
    }
    const auto at = std::size_t(mutator.below(qsizetype(deliveries.size())));
    QByteArray& delivery = deliveries[at];
    switch (mutator.below(6)) {
    case 0:
        if (delivery.size() > 1) {
            const qsizetype cut = mutator.between(1, int(delivery.size() - 1));
            const QByteArray end = delivery.mid(cut);
            delivery.truncate(cut);
            deliveries.insert(deliveries.begin() + qsizetype(at) + 1, end);
        }
        break;
    case 1:
        if (at + 1 < deliveries.size()) {
            delivery += deliveries[at + 1];
            deliveries.erase(deliveries.begin() + qsizetype(at) + 1);
        }
        break;
    case 2:
        if (mutator.oneIn(2))
            deliveries.insert(deliveries.begin() + qsizetype(at), delivery);
        else
            deliveries.erase(deliveries.begin() + qsizetype(at));
        break;
    default: {
        const Bytes message = damagedMessage(mutator, toBytes(byteView(delivery)));
        delivery = toByteArray(message);
    }
    }
    input = head + inputOf(deliveries);
}

// From the module

TransferRig& moduleRig()
{
    static TransferRig* rig = new TransferRig;
    return *rig;
}

/// Starts what the first byte asks for: a receive of a user bank, of the preset voices or of the multi, or
/// nothing.
void startReceive(TransferRig& rig, uint8_t choice)
{
    switch (choice % 10) {
    case 7:
        rig.data().requestPresetVoiceBulk();
        return;
    case 8:
        rig.data().requestMultiBulk();
        return;
    case 9:
        return;
    default:
        rig.data().requestUserVoiceBulk(choice % 10);
    }
}

void feedModuleInput(std::span<const uint8_t> input)
{
    TransferRig& rig = moduleRig();
    static const TComPtr<PortPairFilter> filter =
        makeComponent<PortPairFilter>(rig.core.api(), VantoIMemAPI::kModulePort);
    const Choices choices(input, 1);
    rig.errors.clear();
    startReceive(rig, choices[0]);
    offerAll(*filter, choices.rest);
    settle();
    rig.data().stopBulkRequest();
    rig.core.port.takeSent();
    Dice dice(input.size());
    useAnyVoice(rig, dice);
}

/// The module's answers to each kind of receive, as a port delivers them: mostly whole, some cut in two and
/// some joined to the one before.
std::vector<QByteArray> moduleSeeds()
{
    TransferRig& rig = moduleRig();
    std::vector<QByteArray> seeds;
    std::deque<Bytes> answers;
    rig.core.port.onSend = [&](const Bytes& message) {
        std::ranges::move(rig.module.receive(message).messages, std::back_inserter(answers));
    };
    for (const uint8_t choice : {0, 3, 4, 6, 7, 8}) {
        answers.clear();
        std::vector<QByteArray> deliveries;
        startReceive(rig, choice);
        for (int count = 0; count < kLongestRun && !answers.empty(); ++count) {
            const QByteArray message = toByteArray(answers.front());
            answers.pop_front();
            if (count % 7 == 3 && message.size() > 8) {
                deliveries.push_back(message.left(message.size() / 2));
                deliveries.push_back(message.mid(message.size() / 2));
            } else if (count % 7 == 5) {
                deliveries.back() += message;
            } else {
                deliveries.push_back(message);
            }
            rig.core.receive(byteView(message));
        }
        rig.data().stopBulkRequest();
        seeds.push_back(char(choice) + inputOf(deliveries));
    }
    rig.core.port.onSend = nullptr;
    rig.core.port.takeSent();
    return seeds;
}

// From the control surface

class SurfaceDoor : public SurfaceFixture {
public:
    SurfaceDoor() { startActive(); }
    void TestBody() override {}

    IMemAPI& core() { return SurfaceFixture::core().api(); }
    std::vector<uint8_t> keyNotes() const
    {
        std::vector<uint8_t> notes;
        for (const KEY_INFO& key : m_tables.keys)
            notes.push_back(key.note);
        return notes;
    }
    /// Forgets what the editor sent and asked for, which would otherwise pile up from one input to the next.
    void forgetSent()
    {
        takeSent();
        m_windows.clear();
        m_focus.clear();
        m_rig->core.port.takeSent();
    }
};

SurfaceDoor& surfaceDoor()
{
    static SurfaceDoor* door = new SurfaceDoor;
    return *door;
}

void feedSurfaceInput(std::span<const uint8_t> input)
{
    SurfaceDoor& door = surfaceDoor();
    static const TComPtr<PortPairFilter> filter =
        makeComponent<PortPairFilter>(door.core(), VantoIMemAPI::kSurfacePort);
    offerAll(*filter, Choices(input, 1).rest);
    settle();
    door.forgetSent();
}

/// Presses keys, turns encoders and moves faders, in the surface's own messages.
std::vector<QByteArray> surfaceSeeds()
{
    const std::vector<uint8_t> notes = surfaceDoor().keyNotes();
    std::vector<QByteArray> seeds;
    const auto press = [](uint8_t note) {
        return std::vector<QByteArray>{QByteArray::fromHex("90") + char(note) + '\x7F',
                                       QByteArray::fromHex("90") + char(note) + '\0'};
    };
    std::vector<QByteArray> keys;
    for (const uint8_t note : notes)
        std::ranges::move(press(note), std::back_inserter(keys));
    seeds.push_back('\0' + inputOf(keys));
    std::vector<QByteArray> moves;
    for (int strip = 0; strip < kStripsPerBank; ++strip) {
        moves.push_back(QByteArray::fromHex("B0") + char(0x10 + strip) + char(strip % 2 ? 0x41 : 0x01));
        moves.push_back(QByteArray(1, char(0xE0 + strip)) + char(strip * 9) + char(strip * 15));
    }
    for (const uint8_t note :
         {notes[SurfaceKey::kNextPage], notes[SurfaceKey::kBankUp], notes[SurfaceKey::kFirstSoft]})
        std::ranges::move(press(note), std::back_inserter(moves));
    seeds.push_back('\0' + inputOf(moves));
    return seeds;
}

} // namespace

FuzzTarget midiTarget()
{
    return {"midi", feedModuleInput, moduleSeeds, damageDeliveries};
}

FuzzTarget surfaceTarget()
{
    return {"surface", feedSurfaceInput, surfaceSeeds, damageDeliveries};
}
