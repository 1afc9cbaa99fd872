/*
 * Runs the loop around a door: one generator supplies all inputs, so a seed repeats the whole
 * sequence, and a failure names the input's number and the seed.
 */
#include "tests/fuzz/driver.h"

#include <QDeadlineTimer>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <unistd.h>

void fuzz(int inputs, const Door& door)
{
    constexpr unsigned kHangSeconds = 120;

    const int seed = qEnvironmentVariableIntValue("VANTO_FUZZ_SEED");
    const std::chrono::seconds duration(qEnvironmentVariableIntValue("VANTO_FUZZ_SECONDS"));
    const QDeadlineTimer end(duration);
    std::signal(SIGALRM, [](int) { std::abort(); });

    Mutator mutator(seed);
    int fed = 0;
    int accepted = 0;
    for (; (duration.count() ? !end.hasExpired() : fed < inputs) && !testing::Test::HasFailure(); ++fed) {
        SCOPED_TRACE(testing::Message() << "input " << fed << " of seed " << seed);
        // Replaces the alarm of the previous input, so the time limit is for one input and not for
        // the run.
        alarm(kHangSeconds);
        accepted += door(mutator);
    }
    alarm(0);
    std::printf("%d inputs, %d accepted\n", fed, accepted);
}
