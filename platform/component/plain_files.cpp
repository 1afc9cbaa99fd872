#include "platform/component/plain_files.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

std::optional<QByteArray> fail(QString* reason, const QString& text)
{
    if (reason)
        *reason = text;
    return std::nullopt;
}

} // namespace

std::optional<QByteArray> readPlainFile(const QString& fileName, qint64 largest, QString* reason)
{
    // Opened without waiting, so that a pipe without a writer is refused rather than waited for.
    const int handle = open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (handle < 0)
        return fail(reason, systemReason(errno));
    QFile file;
    file.open(handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
    struct stat status {};
    if (fstat(handle, &status) != 0)
        return fail(reason, systemReason(errno));
    if (!S_ISREG(status.st_mode))
        return fail(reason, QCoreApplication::translate("PlainFiles", "It is not a regular file."));
    if (status.st_size > largest)
        return fail(reason, systemReason(EFBIG));
    fcntl(handle, F_SETFL, fcntl(handle, F_GETFL) & ~O_NONBLOCK);

    // A file that grows while it is read is not read beyond the limit.
    QByteArray content = file.read(largest + 1);
    if (file.error() != QFileDevice::NoError)
        return fail(reason, file.errorString());
    if (content.size() > largest)
        return fail(reason, systemReason(EFBIG));
    return content;
}

QString settingsFileOf(const QString& organisation, const QString& application)
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + '/' + organisation +
           '/' + application + ".ini";
}

void replaceUnreadableSettings(const QString& fileName)
{
    const QFileInfo info(fileName);
    if (!info.exists() && !info.isSymLink())
        return;
    bool readable = info.isFile() && info.size() <= kLargestSettingsFile;
    if (readable) {
        const QSettings probe(fileName, QSettings::IniFormat);
        probe.allKeys();
        readable = probe.status() == QSettings::NoError;
    }
    if (!readable)
        QFile::remove(fileName);
}
