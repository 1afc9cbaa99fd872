#pragma once

#include <QString>

/// The state of the shell's library as a whole. Any thread.
namespace ServerModule {

/// An address inside the library, for moduleFileName and its relatives.
const void* address();

void changeLockCount(int change);
bool canUnload();

/// Held by each root object and page: it makes them clients of the application server and keeps the
/// library loaded. That lasts until the QApplication is destroyed, since Qt may point into the library.
class Client {
public:
    Client();
    ~Client();
    Q_DISABLE_COPY_MOVE(Client)
};

} // namespace ServerModule
