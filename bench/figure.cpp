/*
 * Runs a measuring function as a Google Benchmark run and prints what it found as a table row with
 * a verdict. The library has no place for a whole Figure, so its numbers travel as counters and
 * its texts packed into the run's label, and the reporter takes both apart again. A failure
 * travels as an exception that is caught around the measuring function, and ends as a FAILED row
 * that also spoils the overall verdict.
 */
#include "bench/figure.h"

#include <QString>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace {

constexpr char kRowFormat[] = "%-22s %14s %14s %20s  %-6s  %s\n";

void publish(benchmark::State& state, const Figure& figure)
{
    state.counters = {{"measured", figure.measured},
                      {"reference", figure.reference},
                      {"least", figure.least},
                      {"most", figure.most}};
    // ReportRuns cuts this label at its first space and its first line break, so a unit must not
    // contain a space, nor a remark a line break.
    std::string label = std::string(figure.unit) + ' ' + figure.remark;
    for (const std::string& line : figure.table)
        label += '\n' + line;
    state.SetLabel(label);
}

std::string numberText(double value)
{
    return QString::number(value, 'f', value < 100 ? 2 : 0).toStdString();
}

} // namespace

bool addFigure(const char* name, int samples, Figure (*measure)(benchmark::State&))
{
    const auto run = [measure](benchmark::State& state) {
        try {
            publish(state, measure(state));
        } catch (const std::exception& error) {
            // A throw can leave the sampling loop unfinished, which the library accepts only from
            // a run marked with an error.
            state.SkipWithError(error.what());
        }
    };
    return benchmark::RegisterBenchmark(name, run)->Iterations(samples) != nullptr;
}

bool FigureTable::ReportContext(const Context& context)
{
    PrintBasicContext(&GetErrorStream(), context);
    std::printf(kRowFormat, "figure", "measured", "reference", "target", "", "");
    return true;
}

void FigureTable::ReportRuns(const std::vector<Run>& runs)
{
    for (const Run& run : runs) {
        const char* name = run.run_name.function_name.c_str();
        if (run.error_occurred) {
            m_allMet = false;
            std::printf(kRowFormat, name, "", "", "", "FAILED", run.error_message.c_str());
            continue;
        }
        const std::size_t unitEnd = run.report_label.find(' ');
        // Without table lines the search gives npos; cut down to the label's size, it keeps the
        // loop below from running.
        const std::size_t tableStart = std::min(run.report_label.find('\n'), run.report_label.size());
        const auto value = [&](const char* counter) { return run.counters.at(counter).value; };
        const auto text = [&](const char* counter) {
            return numberText(value(counter)) + ' ' + run.report_label.substr(0, unitEnd);
        };
        // A `least` of 0 means no lower limit: "<= 16.67 ms" rather than "1940 to 2060 ms".
        const std::string target =
            (value("least") > 0 ? numberText(value("least")) + " to " : "<= ") + text("most");
        const bool met = value("least") <= value("measured") && value("measured") <= value("most");
        m_allMet = m_allMet && met;
        std::printf(kRowFormat, name, text("measured").c_str(), text("reference").c_str(), target.c_str(),
                    met ? "ok" : "MISSED",
                    run.report_label.substr(unitEnd + 1, tableStart - unitEnd - 1).c_str());
        for (std::size_t line = tableStart; line < run.report_label.size();) {
            const std::size_t end = std::min(run.report_label.find('\n', line + 1), run.report_label.size());
            std::printf("%24s%s\n", "", run.report_label.substr(line + 1, end - line - 1).c_str());
            line = end;
        }
    }
    std::fflush(stdout);
}

void require(bool condition, const std::string& failure)
{
    if (!condition)
        throw std::runtime_error(failure);
}

double median(std::vector<double> samples)
{
    require(!samples.empty(), "nothing was measured");
    // An even count gives the upper of the two middle values: of four samples, index 2, the third
    // smallest.
    const auto middle = samples.begin() + std::ssize(samples) / 2;
    std::ranges::nth_element(samples, middle);
    return *middle;
}

double processorMilliseconds(pid_t process)
{
    clockid_t clock{};
    timespec time{};
    require(clock_getcpuclockid(process, &clock) == 0 && clock_gettime(clock, &time) == 0,
            "the process has gone");
    return milliseconds(std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec));
}
