#pragma once

#include "definitions/voice.h"
#include "simulator/sysex.h"

#include <chrono>
#include <map>
#include <mutex>
#include <set>

namespace zeph {

/// A VANTO-ZEPH QZ that makes no sound: its memory, and what it does with each MIDI message. It has no
/// thread of its own (see SimulatedPort), and every operation may be called on any thread.
class SimulatedModule {
public:
    /// Ways to misbehave. The last three damage every dump that the module sends.
    struct Faults {
        bool silent = false; ///< Takes everything and answers nothing.
        bool noIdentityReply = false;
        bool ignoresIntervalRequests = false; ///< Knows only the plain form of a dump request.
        bool badChecksum = false;
        bool badByteCount = false; ///< One too high, with a checksum that fits.
        bool missingBlock = false;
        bool repeatedBlock = false; ///< The first block of a voice once more in place of the second.
    };

    struct Answer {
        std::vector<Bytes> messages{};
        /// The pause between them that the request asked for.
        std::chrono::milliseconds interval{};
    };

    explicit SimulatedModule(int deviceNumber = 0) : m_deviceNumber(deviceNumber) {}

    /// Takes one message, whatever its bytes.
    Answer receive(std::span<const std::uint8_t> bytes);

    void setFaults(const Faults& faults);

    /// `bank` is the bank's place in Module::banks.
    Voice storedVoice(int bank, int number) const;
    void setStoredVoice(int bank, int number, const Voice& voice);

    Kind currentKind() const;
    Voice editBuffer(Kind kind) const;
    /// Also makes its kind the current one.
    void setEditBuffer(const Voice& voice);

    /// The value at an address of whichever edit buffer has it.
    std::optional<int> value(Address address) const;

private:
    /// A dump between its header and its footer.
    struct Frame {
        const Bank* bank;
        int number;
        Voice voice;
        std::set<Address> blocks{};
    };

    Voice& voiceAt(const Bank& bank, int number) const;
    Voice& editVoice(Kind kind) const { return voiceAt(theModule().editBuffer(kind), 0); }
    Answer respond(std::span<const std::uint8_t> bytes);
    Answer answerRequest(const sysex::Message& request) const;
    std::vector<Bytes> dumpOf(const Bank& bank, int number) const;
    void changeParameter(const sysex::Message& message);
    void changeBoard(std::span<const std::uint8_t> identity);
    void store(const Bank& bank, int number, const Voice& voice);
    void takeDump(const sysex::Message& message);
    void commit(const Frame& frame);

    const int m_deviceNumber;

    mutable std::mutex m_mutex;
    Faults m_faults;
    /// By bank and number. A place is filled when it is first looked at.
    mutable std::map<std::pair<int, int>, Voice> m_voices;
    Kind m_currentKind = Kind::Normal;
    std::optional<Frame> m_frame;
    /// The native parameters of the boards that the edited plug-in voice has had before, by identity.
    std::map<int, Bytes> m_earlierBoards;
};

} // namespace zeph
