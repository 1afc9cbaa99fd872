/*
 * Starts a program and ends it with the object, by force if asking does not help.
 */
#include "tests/support/background_process.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/prctl.h>

BackgroundProcess::BackgroundProcess(const QString& program, const QStringList& arguments)
{
    // Set before the start, so the kernel kills the child even if a crash skips the destructor.
    setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
    start(program, arguments);
    EXPECT_TRUE(waitForStarted()) << program.toStdString();
}

BackgroundProcess::~BackgroundProcess()
{
    terminate();
    if (state() != NotRunning && !waitForFinished()) {
        kill();
        waitForFinished();
    }
}
