#pragma once

#include "core/definition/synth_memory.h"
#include "tests/support/recording_shell.h"

#include <gtest/gtest.h>

#include <QMap>

#include <memory>

/// The files of a definition folder, by relative path.
using DefinitionFiles = QMap<QString, QByteArray>;

inline const QString kMainFile = "VEVANTO-ZEPHQZ.tpm";

/// Writes the files to a folder of their own, since the reader never parses a path twice.
QString writeDefinition(const DefinitionFiles& files);

/// A front on a definition small enough to read: see small_definition.cpp. Device number 1.
class SmallDefinition : public testing::Test {
protected:
    using Messages = std::vector<std::string>;
    using Changes = std::vector<ChangedAddress>;

    static DefinitionFiles sampleFiles();

    SmallDefinition();

    /// Replaces the first `from`, for the next `load`.
    void change(const QByteArray& from, const QByteArray& to, const QString& file = kMainFile);
    bool load();

    CSynthMemory& memory() { return *m_memory; }
    CPrmCtrl& controller() { return *m_memory->controller(); }
    CVceMem& voices() { return controller().voiceMemory(); }
    std::string editImage(std::string_view address);

    /// Address and data of the parameter changes sent since the last call.
    Messages takeSent();
    Changes takeChanges();

    DefinitionFiles m_files = sampleFiles();
    RecordingPort m_port;
    QStringList m_failures;
    int m_wakeUps = 0;

private:
    std::unique_ptr<CSynthMemory> m_memory;
};
