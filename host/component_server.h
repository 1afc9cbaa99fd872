#pragma once

#include "platform/component/com_ptr.h"
#include "platform/component/interfaces.h"

#include <QCoreApplication>
#include <QLibrary>

/// A component server's library, reached through its four exports. It stays loaded until the process
/// ends. Failures throw HostError.
class ComponentServer {
    Q_DECLARE_TR_FUNCTIONS(ComponentServer)

public:
    explicit ComponentServer(const QString& fileName);

    void registerServer();
    void unregisterServer();
    bool canUnloadNow();

    template <class Interface>
    TComPtr<Interface> create(const QUuid& classId)
    {
        return TComPtr<Interface>::adopt(static_cast<Interface*>(create(classId, Interface::kIid)));
    }

private:
    void* create(const QUuid& classId, const QUuid& iid);
    QFunctionPointer resolve(const char* name);
    HRESULT call(const char* name);

    QLibrary m_library;
};

/// The class of the editor plug-in that the registry names; null when it names none.
QUuid registeredEditorClass();

/// The library that the registry names for a class.
QString registeredServerFile(const QUuid& classId);

/// Registers the server in `fileName`, unless the registry's editor plug-in already is that file. A
/// registration that could only be held for this run, as the registry could not be written, counts.
void registerUnlessCurrent(const QString& fileName);
