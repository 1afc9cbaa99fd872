/*
 * Keeps the module's voices in one map, edit buffers included, and reads or changes them as MIDI
 * messages arrive. A message passes from receive through respond to one of three handlers. An
 * incoming voice collects in m_frame from its header on and reaches the map at its footer. Every
 * public operation locks m_mutex, which is not recursive, so the private ones rely on the lock
 * being held and must not call the public ones.
 */
#include "simulator/simulated_module.h"

#include "simulator/factory_voices.h"

#include <algorithm>

namespace zeph {
namespace {

/// In the place of a header's high byte: a request whose data byte is the interval to answer at.
constexpr int kIntervalRequestHigh = 0x12;

/// The bank that has the voice which a header, footer or request names; null when there is none.
const Bank* bankOf(Address address)
{
    const Bank* bank = theModule().bankAt(address.mid);
    return bank && address.low < bank->voiceCount ? bank : nullptr;
}

DumpMessage nativeMessage()
{
    const std::vector<DumpMessage> messages = theModule().layout(Kind::PlugIn).dumpMessages();
    return *std::ranges::find(messages, theModule().boards.front().native.address(), &DumpMessage::address);
}

} // namespace

SimulatedModule::Answer SimulatedModule::receive(std::span<const std::uint8_t> bytes)
{
    const std::scoped_lock lock(m_mutex);
    // A silent module still acts on the message, so this runs before the fault is looked at.
    Answer answer = respond(bytes);
    return m_faults.silent ? Answer{} : answer;
}

SimulatedModule::Answer SimulatedModule::respond(std::span<const std::uint8_t> bytes)
{
    // Comes first because parse refuses the universal form, and the request would be lost.
    if (sysex::isIdentityRequest(bytes, m_deviceNumber))
        return m_faults.noIdentityReply ? Answer{} : Answer{{sysex::identityReply()}};

    const std::optional<sysex::Message> message = sysex::parse(bytes);
    if (!message || message->device != m_deviceNumber)
        return {};

    switch (message->type) {
    case sysex::Type::DumpRequest:
        return answerRequest(*message);
    case sysex::Type::BulkDump:
        takeDump(*message);
        break;
    case sysex::Type::ParameterChange:
        changeParameter(*message);
        break;
    }
    return {};
}

SimulatedModule::Answer SimulatedModule::answerRequest(const sysex::Message& request) const
{
    const bool plain = request.address.high == kHeaderHigh && request.data.empty();
    // parse lets no data byte exceed 127, so the interval is 0 to 127 ms; a data byte of 20 asks
    // for pauses of 20 ms.
    const bool withInterval = request.address.high == kIntervalRequestHigh && request.data.size() == 1 &&
                              !m_faults.ignoresIntervalRequests;
    const Bank* bank = bankOf(request.address);
    if (!bank || !(plain || withInterval) ||
        (bank->role == BankRole::EditBuffer && bank->kind != m_currentKind))
        return {};
    return {dumpOf(*bank, request.address.low),
            std::chrono::milliseconds(withInterval ? request.data[0] : 0)};
}

std::vector<Bytes> SimulatedModule::dumpOf(const Bank& bank, int number) const
{
    std::vector<DumpMessage> blocks = theModule().layout(bank.kind).dumpMessages();
    if (m_faults.missingBlock)
        blocks.pop_back();
    if (m_faults.repeatedBlock && blocks.size() > 1)
        blocks[1] = blocks[0];

    const Voice& voice = voiceAt(bank, number);
    std::vector<Bytes> messages{sysex::bulkDump(m_deviceNumber, bank.header(number))};
    for (const DumpMessage& block : blocks) {
        messages.push_back(sysex::bulkDump(m_deviceNumber, block.address, voice.dump(block),
                                           m_faults.badByteCount ? 1 : 0, m_faults.badChecksum ? 1 : 0));
    }
    messages.push_back(sysex::bulkDump(m_deviceNumber, bank.footer(number)));
    return messages;
}

void SimulatedModule::changeParameter(const sysex::Message& message)
{
    if (message.address == kBoardIdentityAddress)
        return changeBoard(message.data);
    // The change is offered to the edit buffer of every kind, not just the current one.
    for (const Kind kind : kKinds)
        editVoice(kind).applyChange(message.address, message.data);
}

/// Each board keeps its native parameters until another voice is loaded.
void SimulatedModule::changeBoard(std::span<const std::uint8_t> identity)
{
    const DumpMessage native = nativeMessage();
    Voice& voice = editVoice(Kind::PlugIn);
    const auto nativeBytes = [&native](const Voice& of) {
        return Bytes(of.dump(native).begin(), of.dump(native).end());
    };

    // Must come before the change, while the voice still tells the old identity. Going from board
    // 3 to 5 and back saves the bytes of 3, then those of 5, and ends by restoring those of 3.
    m_earlierBoards[*voice.value(kBoardIdentityAddress)] = nativeBytes(voice);
    // Identity 0 starts from a fresh voice's parameters unless some were saved for it already.
    m_earlierBoards.try_emplace(0, nativeBytes(Voice(Kind::PlugIn)));
    voice.applyChange(kBoardIdentityAddress, identity);
    if (const auto earlier = m_earlierBoards.find(*voice.value(kBoardIdentityAddress));
        earlier != m_earlierBoards.end())
        voice.storeDump(native.address, earlier->second);
}

void SimulatedModule::takeDump(const sysex::Message& message)
{
    const Address address = message.address;
    // A damaged message of any address ends the dump, so a voice with one bad block is dropped
    // whole.
    if (!message.intact) {
        m_frame.reset();
    } else if (address.high == kHeaderHigh) {
        // A second header abandons an unfinished dump. One that names a preset or no voice opens
        // no frame, and the blocks after it are ignored.
        m_frame.reset();
        if (const Bank* bank = bankOf(address); bank && bank->role != BankRole::Preset)
            m_frame = Frame{bank, address.low, Voice(bank->kind)};
    } else if (address.high == kFooterHigh) {
        // The footer must name the same place as the header; otherwise the voice is dropped.
        if (m_frame && address == m_frame->bank->footer(m_frame->number))
            commit(*m_frame);
        m_frame.reset();
    } else if (m_frame && m_frame->voice.storeDump(address, message.data)) {
        m_frame->blocks.insert(address);
    }
}

void SimulatedModule::commit(const Frame& frame)
{
    // The set counts a repeated block once: with four blocks expected and the first sent again in
    // place of the second, it holds three and nothing is stored.
    if (frame.blocks.size() == theModule().layout(frame.bank->kind).dumpMessages().size())
        store(*frame.bank, frame.number, frame.voice);
}

void SimulatedModule::store(const Bank& bank, int number, const Voice& voice)
{
    m_voices.insert_or_assign({bank.category, number}, voice);
    // Loading an edit buffer makes its kind current and drops the board parameters saved for the
    // voice before it.
    if (bank.role == BankRole::EditBuffer) {
        m_currentKind = bank.kind;
        m_earlierBoards.clear();
    }
}

Voice& SimulatedModule::voiceAt(const Bank& bank, int number) const
{
    // Inserts on the first look although it is const, so readers need the lock too. References
    // stay good while other places are filled, as std::map does not move its elements.
    auto place = m_voices.find({bank.category, number});
    if (place == m_voices.end())
        place = m_voices.emplace(std::pair(bank.category, number), factoryVoice(bank, number)).first;
    return place->second;
}

void SimulatedModule::setFaults(const Faults& faults)
{
    const std::scoped_lock lock(m_mutex);
    m_faults = faults;
}

Voice SimulatedModule::storedVoice(int bank, int number) const
{
    const std::scoped_lock lock(m_mutex);
    // The copy is made before the lock is released. A bank out of range throws; the number is the
    // caller's to get right.
    return voiceAt(theModule().banks.at(bank), number);
}

void SimulatedModule::setStoredVoice(int bank, int number, const Voice& voice)
{
    const std::scoped_lock lock(m_mutex);
    store(theModule().banks.at(bank), number, voice);
}

Kind SimulatedModule::currentKind() const
{
    const std::scoped_lock lock(m_mutex);
    return m_currentKind;
}

Voice SimulatedModule::editBuffer(Kind kind) const
{
    const std::scoped_lock lock(m_mutex);
    return editVoice(kind);
}

void SimulatedModule::setEditBuffer(const Voice& voice)
{
    const std::scoped_lock lock(m_mutex);
    store(theModule().editBuffer(voice.kind()), 0, voice);
}

std::optional<int> SimulatedModule::value(Address address) const
{
    const std::scoped_lock lock(m_mutex);
    // The first kind in kKinds that has the address wins, whichever kind is current.
    for (const Kind kind : kKinds) {
        if (const std::optional<int> found = editVoice(kind).value(address))
            return found;
    }
    return std::nullopt;
}

} // namespace zeph
