#include "tests/support/test_support.h"

#include <QApplication>
#include <gmock/gmock.h>

#include <cstdio>

namespace {

void failOnWarning(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtDebugMsg || type == QtInfoMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
    else if (!isAllowedWarning(message))
        ADD_FAILURE() << "Qt warning: " << message.toStdString();
}

} // namespace

/// The font configuration and the desktop bus keep their tables until the process ends.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\nleak:libdbus-1\n";
}

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();

    const Sandbox sandbox;
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariable("VANTO_TEST_PLATFORM", "offscreen").toLatin1());
    qInstallMessageHandler(failOnWarning);
    const QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
