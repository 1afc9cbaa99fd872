#pragma once

#include "platform/component/host_events.h"

#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

/// One whole message, from its status byte on.
using MidiMessage = std::vector<uint8_t>;

/// Takes incoming messages, on a thread of the back end's.
using MidiReceiver = std::function<void(MidiMessage)>;

enum class MidiDirection { Input, Output };

/// An open input. Its receiver is not called once it has been destroyed.
class MidiInput {
public:
    virtual ~MidiInput() = default;
};

/// An open output. Destroying it first sends what is still queued.
class MidiOutput {
public:
    virtual ~MidiOutput() = default;

    /// Queues the message and returns at once. Any thread.
    virtual void send(MidiMessage message) = 0;

    /// Drops what is queued, because nobody listens any more. Any thread.
    virtual void abandon() = 0;

    /// Drops what is queued and not yet sent, and goes on with the messages sent after. Any thread.
    virtual void discard() {}
    /// What is queued still leaves, but from now on a service that takes nothing is waited for only a
    /// short while before the rest is dropped, as at the output's destruction. Any thread.
    virtual void end() {}

    /// Where the messages sent are: lost once one of them was, until the loss is forgotten. Any thread.
    virtual HXOutputState state() const { return HXOutputState::Left; }
    virtual void forgetLosses() {}
};

/// A source of MIDI ports. Its owner makes one call at a time, and closes its ports before it goes.
class MidiBackend {
public:
    virtual ~MidiBackend() = default;

    /// The ports that are there now. A name is unique, and the same in every run.
    virtual QStringList portNames(MidiDirection direction) = 0;

    /// Null when the port cannot be opened.
    virtual std::unique_ptr<MidiInput> openInput(const QString& name, MidiReceiver receiver) = 0;
    virtual std::unique_ptr<MidiOutput> openOutput(const QString& name) = 0;

    /// The names of the ports made since the last call. A port among them that was open already went away
    /// and was made again between two looks: what is open on it leads nowhere any more.
    virtual QStringList takeRemadePorts() { return {}; }

    /// True once when the service answers again after it did not: a port that could not be opened
    /// meanwhile may be opened now.
    virtual bool takeAnswersAgain() { return false; }
};
