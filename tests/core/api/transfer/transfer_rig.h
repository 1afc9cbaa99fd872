#pragma once

#include "simulator/simulated_module.h"
#include "tests/support/core_rig.h"

#include <deque>
#include <mutex>
#include <string>

constexpr int kNormalBank = 0;
constexpr int kDrumBank = 3;
constexpr int kPluginBank = 4;
constexpr int kAllBanks = 6;

/// A text of the main definition file and what replaces its first occurrence.
using DefinitionEdits = std::vector<std::pair<QByteArray, QByteArray>>;

/// Writes a new folder with the shipped main definition, edited, and returns the file's path.
QString editedDefinitionFile(const DefinitionEdits& edits);
QString editedDefinitionFolder(const DefinitionEdits& edits);

/// A core whose port leads to a simulated module, with an interval of 5 ms.
///
/// The module's answers wait until the test hands them over. As the event loop does not run meanwhile, no
/// time-out can overtake an answer, however slow the machine is.
class TransferRig {
public:
    explicit TransferRig(const QString& definitionFolder = {}, const SurfaceTables* surface = nullptr);
    ~TransferRig();

    VantoIMemAPIQObject& data() const { return core.data(); }
    void setInterval(int milliseconds) { core.prefs.setValue(PrefDumpTransmitInterval, milliseconds); }
    bool thruIsOn() const;

    /// Hands the core that many waiting answers, or all of them and those that they lead to. Any thread.
    void answer(int count = -1);
    /// Answers and runs the event loop until the condition holds.
    [[nodiscard]] bool runUntil(const std::function<bool()>& condition);
    [[nodiscard]] bool runUntilComplete();
    /// Lets that much scaled time pass, to see that nothing happens.
    void runFor(int milliseconds);

    int completions() const;
    bool bankEqualsModule(int bank) const;

    zeph::SimulatedModule module{CoreRig::kDeviceNumber};
    CoreRig core;

    // What windows are told
    std::vector<int> progress;
    std::vector<int> errors;
    int sendFailures = 0;

private:
    std::mutex m_mutex;
    std::deque<Bytes> m_answers;
};

/// Keeps what a recall reports, as "50 Downloading Current" or "done 1460". Any thread.
class RecordingSink : public IHXProgressSink {
public:
    static std::string doneText(HRESULT result) { return "done " + std::to_string(result); }

    void progress(int minimum, int value, int maximum, const char16_t* text) override;
    void done(int reserved, HRESULT result) override;

    std::vector<std::string> reports() const;
    bool hasEnded() const;

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_reports;
};
