// Measures the editor against its targets. Takes Google Benchmark's options, such as --benchmark_filter.

#include "bench/figure.h"
#include "tests/support/test_support.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdio>

namespace {

void printWarning(QtMsgType, const QMessageLogContext&, const QString& message)
{
    if (!isAllowedWarning(message))
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return EXIT_FAILURE;

    const Sandbox sandbox;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(printWarning);
    const QApplication application(argc, argv);

    FigureTable table;
    const bool anyRan = benchmark::RunSpecifiedBenchmarks(&table) > 0;
    // The rig reports its own troubles as test failures.
    const bool rigFailed = testing::UnitTest::GetInstance()->Failed();
    return anyRan && table.allMet() && !rigFailed ? EXIT_SUCCESS : EXIT_FAILURE;
}
