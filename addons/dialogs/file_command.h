#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class IClientServices;
class IMemAPI;
class QWidget;

enum class FileCommandMode { Open, OpenVoiceFile, Save, SaveAs, New };

/// One file command. It asks the user what it needs to know and hands the file's name to the core, which
/// does the reading and writing and reports the errors. GUI thread.
///
/// It runs a moment after it was made, so that a save which the core asks for in the middle of a New or an
/// Open begins after that has returned. Then it deletes itself.
class FileIEditorExtensions : public QObject {
    Q_OBJECT

public:
    FileIEditorExtensions(FileCommandMode mode, IMemAPI& core, IClientServices* services,
                          QWidget* mainWindow);

signals:
    // Each reaches the core's slot of the same name, and only for the moment of the emission.
    void fileNew();
    void fileOpen(const QString& name, const bool voiceFile);
    void fileSave(const QString& name);

private slots:
    void EX_execute();

private:
    /// Connects `signal` to the core's `coreSlot`, runs `emission`, and disconnects again. Each of these may
    /// see this command deleted in the loops that it runs, when the host takes the page away.
    void tellCore(const char* coreSlot, const char* signal, const std::function<void()>& emission);
    void open();
    /// Before New and Open: offers to store a modified edited voice, as loading a voice from the library
    /// does. It asks before the core asks about the library, so that a voice stored now is in what the core
    /// then offers to save.
    bool mayReplaceEditBuffer();
    void save();
    QWidget* mainWindow() const;

    const FileCommandMode m_mode;
    IMemAPI& m_core;
    IClientServices* const m_services;
    /// Null once the core is gone.
    const QPointer<QObject> m_document;
};
