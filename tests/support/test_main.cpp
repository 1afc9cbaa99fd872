#include "tests/support/test_support.h"

#include <QApplication>
#include <QFile>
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

/// The offscreen platform with a screen of a common desktop's size; its own is smaller than the editor's
/// window, which would not show whether a window keeps a size that fits.
QByteArray offscreenPlatform()
{
    const QString config = scratchPath("screen.json");
    writeFile(config, R"({"screens": [{"name": "Desk", "x": 0, "y": 0, "width": 1600, "height": 1000,
                                         "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    return "offscreen:configfile=" + QFile::encodeName(config);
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
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsSet("VANTO_TEST_PLATFORM")
                                   ? qgetenv("VANTO_TEST_PLATFORM")
                                   : offscreenPlatform());
    qInstallMessageHandler(failOnWarning);
    const QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
