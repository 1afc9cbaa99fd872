#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <string>
#include <vector>

using Clock = std::chrono::steady_clock;

/// What a benchmark found. It meets its target when `measured` lies between `least` and `most`.
struct Figure {
    const char* unit = "ms";
    double measured = 0;
    double reference = 0;
    double least = 0;
    double most = 0;
    std::string remark{};
    /// Lines printed below the figure's row, such as how it grows.
    std::vector<std::string> table{};
};

/// Registers a function that takes `samples` samples, one in each iteration, and returns its figure.
/// An exception from it counts as a miss.
bool addFigure(const char* name, int samples, Figure (*measure)(benchmark::State&));

/// Prints the figures as a table, one row as each is known.
class FigureTable : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context& context) override;
    void ReportRuns(const std::vector<Run>& runs) override;

    bool allMet() const { return m_allMet; }

private:
    bool m_allMet = true;
};

/// Throws when what was to be measured did not happen.
void require(bool condition, const std::string& failure);

double median(std::vector<double> samples);

inline double milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

template <class Action>
double millisecondsOf(Action&& action)
{
    const Clock::time_point start = Clock::now();
    action();
    return milliseconds(Clock::now() - start);
}

/// The processor time that all threads of a process have used so far; 0 is this process.
double processorMilliseconds(pid_t process = 0);
