// Measures the editor against its targets. Takes Google Benchmark's options, such as --benchmark_filter.

#include "bench/figure.h"
#include "tests/support/test_support.h"

#include <QApplication>
#include <QFile>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <vector>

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
    // The programs that the figures start get the plain offscreen screen; the editor measured in this
    // process gets a full-HD one, so that its window keeps that size once it is fitted into its screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(printWarning);
    const QString screens = scratchPath("screens.json");
    writeFile(screens,
              R"({"screens": [{"name": "full-hd", "x": 0, "y": 0, "width": 1920, "height": 1080}]})");
    QByteArray platform = "offscreen:configfile=" + QFile::encodeName(screens);
    std::vector<char*> arguments(argv, argv + argc);
    const std::array<char*, 2> screenArguments{const_cast<char*>("-platform"), platform.data()};
    arguments.insert(arguments.begin() + 1, screenArguments.begin(), screenArguments.end());
    int count = int(arguments.size());
    const QApplication application(count, arguments.data());

    FigureTable table;
    const bool anyRan = benchmark::RunSpecifiedBenchmarks(&table) > 0;
    // The rig reports its own troubles as test failures.
    const bool rigFailed = testing::UnitTest::GetInstance()->Failed();
    return anyRan && table.allMet() && !rigFailed ? EXIT_SUCCESS : EXIT_FAILURE;
}
