#pragma once

#include "platform/component/file_stamp.h"

#include <QByteArray>
#include <QString>

class VantoIMemAPIQObject;

/// What is to follow the save that the prompt has started.
enum class TODO_ITEM { Nothing, NewDocument, OpenPendingFile };

/// The commands New, Open and Save, the offer to save that precedes the first two, and the library's file
/// name. Part of the voice-data object, whose signals it emits.
///
/// GUI thread. The commands show message boxes, so they are called without the API lock.
class DocumentFiles {
public:
    explicit DocumentFiles(VantoIMemAPIQObject& document) : m_document(document) {}

    void fileNew();
    void fileOpen(const QString& name);
    /// The New or Open that asked for a save follows the next save, whatever its result.
    void fileSave(const QString& name);

    /// Offers to save a modified library, and waits for the save that the user asks for. False when the user
    /// keeps the editor open, or the library has not been saved after all.
    bool promptSaveBeforeClosing();

    void setCurrentFileName(const QString& name);
    const QString& currentFileName() const { return m_currentFileName; }
    const QString& backingFileName() const { return m_backingFileName; }
    /// The library now comes from elsewhere than the file, such as a project. The name stays, as Save's.
    void forgetBackingFile() { setBackingFile({}); }
    /// Another program has written the file since it was last opened or saved here.
    bool backingFileChangedElsewhere() const { return m_backingStamp.changedSince(m_backingFileName); }

private:
    /// True when the library may be replaced now. After "Yes" it may not: `fileSave` takes up `item` later.
    /// "No" leaves the library modified until it is really replaced, so that a failed open loses nothing.
    bool promptSaveChanges(TODO_ITEM item);
    bool open(const QString& file, bool currentFormat);
    bool openCurrentFormat(const QString& file);
    bool openOlderFormat(const QString& file);
    bool save(const QString& file);
    void endTransfers();
    void forgetEdits();
    /// `stamped` when the file now holds what the library holds.
    void setBackingFile(const QString& file, bool stamped = false);
    /// Makes `folder` the current directory, unless it still is since it was last made so here.
    void enter(const QString& folder);

    VantoIMemAPIQObject& m_document;
    QString m_currentFileName;
    QString m_enteredFolder;     ///< as given to enter()
    QByteArray m_enteredAsFound; ///< the current directory that it gave, as the system names it
    QString m_backingFileName;
    FileStamp m_backingStamp;
    QString m_pendingOpenFileName;
    TODO_ITEM m_todo = TODO_ITEM::Nothing;
    unsigned m_editCountWhenAsked = 0; ///< of the edit buffer, when the New or Open in m_todo was asked for
};
