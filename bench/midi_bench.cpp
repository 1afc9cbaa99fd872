// The editor against the speed of a MIDI cable.

#include "bench/figure.h"
#include "bench/working_editor.h"
#include "platform/widgets/controls/dial.h"

#include <QKeyEvent>

namespace {

// MIDI runs at 31,250 bits per second and frames each byte in 10 bits, which makes 320
// microseconds.
constexpr double kCableMicrosecondsPerByte = 320;

/// What reaches the port, and when. Read it only while nothing is being sent.
class PortLog {
public:
    struct Entry {
        Clock::time_point time;
        Bytes message;
    };

    explicit PortLog(EditorRig& rig) : m_rig(rig)
    {
        // The observer holds `this`, hence no copying or moving, and the destructor takes it away
        // again. Declare the log after its rig, so that it goes first.
        rig.observeSends([this](const Bytes& message) { entries.push_back({Clock::now(), message}); });
    }
    ~PortLog() { m_rig.observeSends(nullptr); }
    Q_DISABLE_COPY_MOVE(PortLog)

    std::vector<Entry> entries;

private:
    EditorRig& m_rig;
};

QList<CDial*> usableKnobs(const QWidget& window)
{
    QList<CDial*> knobs = window.findChildren<CDial*>();
    knobs.removeIf([](const CDial* knob) { return !knob->isVisible() || !knob->isEnabled(); });
    require(!knobs.isEmpty(), "the window has no knob");
    return knobs;
}

/// Each knob of the voice window in turn, with the repaint between two changes that a user would cause.
Figure knobToPort(benchmark::State& state)
{
    constexpr int kParameterChangeBytes = 9;
    WorkingEditor editor;
    editor.openAllWindows();
    const QList<CDial*> knobs = usableKnobs(editor.show(VoiceEditEditor::VoiceEdit));

    PortLog port(editor);
    std::vector<double> delays;
    for (qsizetype turn = 0; state.KeepRunning(); ++turn) {
        // Spreads the turns evenly over the knobs, in consecutive runs. With 501 turns and 50
        // knobs, turns 0 to 10 take knob 0, turn 11 takes knob 1 (550 / 501), and turn 500 takes
        // knob 49.
        CDial* knob = knobs[turn * knobs.size() / state.max_iterations];
        // A knob at its maximum steps down, since a step up would change nothing and so send
        // nothing.
        QKeyEvent step(QEvent::KeyPress, knob->value() < knob->maximum() ? Qt::Key_Up : Qt::Key_Down, {});
        port.entries.clear();
        const Clock::time_point start = Clock::now();
        QCoreApplication::sendEvent(knob, &step);
        settle();
        require(!port.entries.empty(), knob->objectName().toStdString() + " sent nothing");
        // The delay ends at the first message's own time stamp, so repainting after it does not
        // count. The factor turns milliseconds into microseconds.
        delays.push_back(1000 * milliseconds(port.entries.front().time - start));
    }
    // 9 bytes take 2880 us on the cable, which allows the editor 57.6 us.
    const double onCable = kParameterChangeBytes * kCableMicrosecondsPerByte;
    return {.unit = "us", .measured = median(delays), .reference = onCable, .most = 0.02 * onCable};
}

// The interval is a template parameter because addFigure takes a plain function pointer, which
// cannot carry a captured value.
template <int IntervalMs>
Figure pacedSend(benchmark::State& state)
{
    WorkingEditor editor({.transmitInterval = IntervalMs});
    const PortLog port(editor);
    while (state.KeepRunning())
        editor.sendBank(userBanks().back());
    const Clock::time_point end = Clock::now();

    // The identity request goes ahead of the bank.
    require(port.entries.size() > 1, "the bank was not sent");
    const auto bank = std::span(port.entries).subspan(1);
    // One interval for each message, the last included, as the clock stops only once sendBank has
    // returned. 100 messages at 20 ms plan 2000 ms and may take 1940 to 2060.
    const double planned = double(bank.size()) * IntervalMs;
    return {.measured = milliseconds(end - bank.front().time),
            .reference = planned,
            .least = 0.97 * planned,
            .most = 1.03 * planned,
            .remark = std::to_string(bank.size()) + " messages"};
}

/// The simulated module runs in this process, so its share counts against the editor.
Figure receiveAllBanks(benchmark::State& state)
{
    EditorRig editor;
    const PortLog port(editor);
    const double before = processorMilliseconds();
    while (state.KeepRunning()) {
        for (const int bank : userBanks())
            editor.receiveBank(bank);
    }
    // Taken before the answers are counted below, since that work would add to this process's
    // time.
    const double used = processorMilliseconds() - before;

    std::size_t bytes = 0;
    for (const PortLog::Entry& request : port.entries) {
        // Puts the logged requests to the module once more, just to learn how many bytes it
        // answers with.
        for (const Bytes& answer : editor.module().receive(request.message).messages)
            bytes += answer.size();
    }
    // In milliseconds: 100,000 bytes would occupy the cable for 32,000 ms, and so allow 160 ms of
    // processor time.
    const double onCable = double(bytes) * kCableMicrosecondsPerByte / 1000;
    return {.measured = used,
            .reference = onCable,
            .most = 0.005 * onCable,
            .remark = "processor time for " + std::to_string(bytes) + " bytes"};
}

const bool registered =
    addFigure("knob_to_port", 501, knobToPort) && addFigure("paced_send_5ms", 1, pacedSend<5>) &&
    addFigure("paced_send_20ms", 1, pacedSend<20>) && addFigure("receive_all_banks", 1, receiveAllBanks);

} // namespace
