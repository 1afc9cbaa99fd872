#pragma once

#include <QProcess>

/// A program that runs for as long as this object lives, and never longer than the test's process.
class BackgroundProcess : public QProcess {
public:
    BackgroundProcess(const QString& program, const QStringList& arguments);
    ~BackgroundProcess() override;
};
