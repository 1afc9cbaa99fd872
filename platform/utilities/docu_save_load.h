#pragma once

#include "platform/export.h"

#include <QString>

#include <atomic>

class QDataStream;

/// The base of a document that is part of the host project. It keeps the project's modified flag, which
/// may be read and written on any thread.
class VANTO_EXPORT TDocuSaveLoad {
public:
    virtual ~TDocuSaveLoad();

    virtual bool isModified() const { return m_modified; }
    void setModified(bool modified) { m_modified = modified; }

    virtual QString DSL_moduleName() const = 0;
    virtual QString DSL_hostAppName() const = 0;
    /// Starts over with an empty document.
    virtual void DSL_newSession() = 0;
    /// Both answer 0 for success.
    virtual int DSL_saveViaStream(QDataStream& stream) = 0;
    virtual int DSL_loadViaStream(QDataStream& stream) = 0;
    /// Lets the document amend the status text shown for it.
    virtual void DSL_updateDocumentStatus(QString& status) = 0;
    virtual void DSL_eraseCurrentDocument(int flags) = 0;

protected:
    /// Erases the document without asking and marks it unmodified.
    void discardCurrentDocument(int flags);

private:
    std::atomic<bool> m_modified{false};
};
