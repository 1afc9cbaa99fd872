#pragma once

#include "platform/component/unknown.h"

#include <array>
#include <cstdint>

/// The kinds of MIDI event, one bit each so that they combine into masks.
enum HXEventKind : std::uint32_t {
    HXEventNone = 0x1,
    HXEventNoteOff = 0x20,
    HXEventNoteOn = 0x40,
    HXEventKeyPressure = 0x80,
    HXEventControlChange = 0x100,
    HXEventProgramChange = 0x200,
    HXEventChannelPressure = 0x400,
    HXEventPitchBend = 0x800,
    HXEventSystemExclusive = 0x10000,
};

/// Events of these kinds carry a data block.
inline constexpr std::uint32_t kHXBlockEventKinds = 0x3F0000;
inline constexpr std::uint32_t kHXAllEventKinds = 0x3F0FFF;

/// The kind of a channel message; HXEventNone for any other first byte.
constexpr std::uint32_t eventKindOfStatus(std::uint8_t status)
{
    return status >= 0x80 && status < 0xF0 ? std::uint32_t{HXEventNoteOff} << ((status >> 4) - 8)
                                           : std::uint32_t{HXEventNone};
}

/// The status byte on channel 0 of a channel message's kind; 0 for any other kind.
constexpr std::uint8_t statusOfEventKind(std::uint32_t kind)
{
    for (std::uint8_t status = 0x80; status < 0xF0; status += 0x10) {
        if (eventKindOfStatus(status) == kind)
            return status;
    }
    return 0;
}

/// The length on the wire of a channel message, its status byte included.
constexpr std::size_t channelMessageLength(std::uint32_t kind)
{
    return kind == HXEventProgramChange || kind == HXEventChannelPressure ? 2 : 3;
}

/// One MIDI message between the host and a plug-in.
struct HXEvent {
    std::uint32_t kind = HXEventNone;
    /// The host's id of the port; never 0.
    std::uint32_t port = 0;
    std::uint32_t channel = 0;
    /// Outgoing events only: a running number, and flags that are always 1.
    std::uint64_t sequence = 0;
    std::uint32_t flags = 0;
    /// System exclusive: the bytes after the leading F0, the closing F7 included. An outgoing block is
    /// borrowed for the call; an incoming one is task memory that belongs to whoever fetched the event.
    std::uint32_t length = 0;
    const std::uint8_t* block = nullptr;
    /// Channel messages: the data bytes, 0 beyond the message's length.
    std::array<std::uint8_t, 4> data{};
};

/// The bit by which the host marks a batch of events as MIDI input. A plug-in asks for such batches
/// with the same bit in the flags of IHXInitialise::Initialise.
inline constexpr std::uint32_t kHXMidiInput = 0x40;

struct HXEventContext {
    std::uint32_t flags = 0;
};

/// The host's MIDI output.
class VANTO_EXPORT IHXEventOutput : public IUnknown {
public:
    static constexpr QUuid kIid = Y_GUID("{5B1F6C0E-3D7A-4E52-9A41-7C20E8D1B6F3}");

    /// Any thread, with the plug-in's locks held: copies and queues the events, and never calls back.
    virtual HRESULT sendEvents(const HXEvent* events, std::uint32_t count) = 0;
};

/// Where the events that were sent to an output port are.
enum class HXOutputState : std::uint32_t {
    Left = 0,    ///< all handed to the port
    Waiting = 1, ///< some still in the host's queue
    Lost = 2,    ///< some never reached the port since the state was last asked, or it is not open
};

/// Offered by the object that offers IHXEventOutput.
class VANTO_EXPORT IHXOutputQueue : public IUnknown {
public:
    static constexpr QUuid kIid = Y_GUID("{3E8A7D21-94C6-4B1F-A25D-6F0C9B47E813}");

    /// Any thread, with the plug-in's locks held. `port` is the output's identifier, as it is bound. A loss
    /// is told once, so a transfer that asks as it begins hears of its own losses only.
    virtual HRESULT outputState(const QUuid& port, HXOutputState* state) = 0;
    /// Drops the events that still wait in the host's queue for that output. Same threads.
    virtual HRESULT discardQueued(const QUuid& port) = 0;
};

/// The host's batch of incoming events, valid during IHXEventFilter::filterEvents.
class VANTO_EXPORT IHXEventEnumerator : public IUnknown {
public:
    static constexpr QUuid kIid = Y_GUID("{A84D27B9-61C5-4F0B-8E36-D19F40C7525A}");

    /// Both answer S_OK when they filled `event` with one of `kinds`. The walk also ends after an event
    /// that leaves `more` 0, or when the enumerator sets `context` to null.
    virtual HRESULT firstEvent(HXEventContext*& context, HXEvent& event, std::uint32_t& more,
                               std::uint32_t kinds) = 0;
    virtual HRESULT nextEvent(HXEventContext*& context, HXEvent& event, std::uint32_t& more,
                              std::uint32_t kinds) = 0;
};
