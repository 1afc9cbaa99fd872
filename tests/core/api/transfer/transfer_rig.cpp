/*
 * Couples a core to a simulated module for the transfer tests. What the core sends goes straight
 * to the module, on the sending thread, while the module's answers queue up behind a mutex until
 * answer() passes them on. runUntil alternates answer() with the event loop, and the other waits
 * are built on it; they judge a transfer by the progress and failure signals that the constructor
 * connects. The rest writes edited copies of the shipped definition file and keeps a progress
 * sink's reports as text.
 */
#include "tests/core/api/transfer/transfer_rig.h"

#include "platform/utilities/time_scale.h"
#include "platform/utilities/utilities.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>

QString editedDefinitionFile(const DefinitionEdits& edits)
{
    static int count = 0; // A file name is parsed only once in a process.
    const QString name = "/VEVANTO-ZEPHQZ.tpm";
    // Edits can span lines with a bare line feed, so the carriage returns have to go before the
    // search.
    QByteArray text = readFile(shippedDefinitionsPath() + name).replace('\r', "");
    for (const auto& [before, after] : edits) {
        const auto position = text.indexOf(before);
        EXPECT_GE(position, 0) << before.constData();
        text.replace(position, before.size(), after);
    }
    QString file = scratchPath("definition" + QString::number(++count)) + name;
    writeFile(file, text);
    return file;
}

QString editedDefinitionFolder(const DefinitionEdits& edits)
{
    return QFileInfo(editedDefinitionFile(edits)).path();
}

TransferRig::TransferRig(const QString& definitionFolder, const SurfaceTables* surface)
    : core(definitionFolder, surface)
{
    setInterval(5);
    core.port.onSend = [this](const Bytes& message) {
        const std::scoped_lock lock(m_mutex);
        std::ranges::move(module.receive(message).messages, std::back_inserter(m_answers));
    };
    QObject::connect(&data(), &VantoIMemAPIQObject::bulkProgressChanged, [this](int percent) {
        EXPECT_TRUE(NS_Utilities::mainThreadRunning());
        progress.push_back(percent);
    });
    QObject::connect(&data(), &VantoIMemAPIQObject::bulkRcvErrorOccurred,
                     [this](int code) { errors.push_back(code); });
    QObject::connect(&data(), &VantoIMemAPIQObject::bulkSendFailed, [this] { ++sendFailures; });
}

TransferRig::~TransferRig()
{
    // Members die in reverse order, m_answers and m_mutex before core, and the port's handler uses
    // both. The core therefore has to be released before they go.
    core.releaseCore();
}

bool TransferRig::thruIsOn() const
{
    return core.prefs.properties->get<HXMidiThru>(kHXMidiThruProperty).front() != 0;
}

void TransferRig::answer(int count)
{
    // With the default of -1 the count does not reach zero, and the loop ends when the queue is
    // empty.
    for (; count != 0; --count) {
        std::unique_lock lock(m_mutex);
        if (m_answers.empty())
            return;
        const Bytes message = std::move(m_answers.front());
        m_answers.pop_front();
        // receive may make the core send, and the port's handler takes this same mutex.
        lock.unlock();
        core.receive(message);
    }
}

bool TransferRig::runUntil(const std::function<bool()>& condition)
{
    for (const QDeadlineTimer deadline(std::chrono::minutes(2)); !deadline.hasExpired();
         QThread::usleep(200)) {
        answer();
        QCoreApplication::processEvents();
        if (condition())
            return true;
    }
    return false;
}

bool TransferRig::runUntilComplete()
{
    // The count starts here, so a completion reported inside the call that began the transfer
    // would be missed; it has to come from the event loop.
    const int before = completions();
    // A failure or an error ends the wait early, even one recorded before this call.
    return runUntil([&] { return completions() > before || !errors.empty() || sendFailures > 0; }) &&
           completions() > before;
}

void TransferRig::runFor(int milliseconds)
{
    const QDeadlineTimer end(scaledTimeout(milliseconds));
    EXPECT_TRUE(runUntil([&] { return end.hasExpired(); }));
}

int TransferRig::completions() const
{
    return static_cast<int>(std::ranges::count(progress, 100));
}

bool TransferRig::bankEqualsModule(int bank) const
{
    for (int voice = 0; voice < zeph::theModule().banks[bank].voiceCount; ++voice) {
        if (core.storedVoice(bank, voice) != module.storedVoice(bank, voice).record())
            return false;
    }
    return true;
}

void RecordingSink::progress(int minimum, int value, int maximum, const char16_t* text)
{
    EXPECT_EQ(minimum, 0);
    EXPECT_EQ(maximum, 100);
    const std::scoped_lock lock(m_mutex);
    m_reports.push_back(std::to_string(value) + ' ' + QString::fromUtf16(text).toStdString());
}

void RecordingSink::done(int, HRESULT result)
{
    const std::scoped_lock lock(m_mutex);
    m_reports.push_back(doneText(result));
}

std::vector<std::string> RecordingSink::reports() const
{
    const std::scoped_lock lock(m_mutex);
    return m_reports;
}

bool RecordingSink::hasEnded() const
{
    const auto all = reports();
    return !all.empty() && (all.back().starts_with("done") || all.back().starts_with("100 Completed"));
}
