// The fuzz targets as libFuzzer sees them. VANTO_FUZZ_TARGET names the target; with VANTO_FUZZ_WRITE_SEEDS
// the program writes that target's seed corpus into the folder it names, and ends.

#include "tests/fuzz/targets/fuzz_target.h"
#include "tests/support/test_support.h"

#include <QApplication>
#include <QDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

namespace {

const FuzzTarget* target = nullptr;

/// An unexpected warning is a finding, as in the tests.
void stopOnWarning(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtDebugMsg || type == QtInfoMsg || isAllowedWarning(message))
        return;
    std::fprintf(stderr, "Qt warning: %s\n", qPrintable(message));
    std::abort();
}

void writeSeeds(const QString& folder)
{
    QDir().mkpath(folder);
    int number = 0;
    for (const QByteArray& seed : target->seeds())
        writeFile(QString("%1/seed-%2").arg(folder).arg(++number, 2, 10, QChar('0')), seed);
    std::_Exit(EXIT_SUCCESS);
}

} // namespace

/// The font configuration and the desktop bus keep their tables until the process ends.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\nleak:libdbus-1\n";
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    target = findFuzzTarget(qEnvironmentVariable("VANTO_FUZZ_TARGET").toStdString());
    if (!target) {
        std::fprintf(stderr, "Set VANTO_FUZZ_TARGET to one of:");
        for (const FuzzTarget& each : fuzzTargets())
            std::fprintf(stderr, " %s", each.name);
        std::fprintf(stderr, "\n");
        std::exit(2);
    }
    // A check that fails ends the process, so that libFuzzer keeps the input.
    GTEST_FLAG_SET(throw_on_failure, true);
    static const Sandbox sandbox;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(stopOnWarning);
    static int argc = 1;
    static char name[] = "vanto_fuzzer";
    static char* argv[] = {name, nullptr};
    // Never destroyed: the targets keep their windows until the process ends.
    new QApplication(argc, argv);

    if (const QString folder = qEnvironmentVariable("VANTO_FUZZ_WRITE_SEEDS"); !folder.isEmpty())
        writeSeeds(folder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    target->feed({data, size});
    return 0;
}

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

/// Half of the time libFuzzer's own mutations, half of the time those that know the target's format.
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed)
{
    Mutator mutator(seed);
    if (mutator.oneIn(2))
        return LLVMFuzzerMutate(data, size, maxSize);
    QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    target->damage(input, mutator);
    const std::size_t length = std::min(std::size_t(input.size()), maxSize);
    std::memcpy(data, input.constData(), length);
    return length;
}
