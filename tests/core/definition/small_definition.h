#pragma once

#include "core/definition/synth_memory.h"
#include "tests/support/recording_shell.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QStringList>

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

/// The reasons that the definition loader gives in the meantime. Fails the test when another thread than
/// the test's own gives one.
class GivenReasons {
public:
    GivenReasons();
    ~GivenReasons();
    GivenReasons(const GivenReasons&) = delete;
    GivenReasons& operator=(const GivenReasons&) = delete;

    /// The section that each reason names, after "board" for the reasons about the board file "b.tpm".
    QStringList sections() const;

private:
    QStringList m_reasons;
    QtMessageHandler m_previous;
};
