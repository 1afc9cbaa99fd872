#pragma once

#include <QString>
#include <QTemporaryDir>

/// Gives the process a home of its own, so that it never touches the user's settings, registry file or
/// data folder, and points it at the shipped definitions. Made once, before the application object.
class Sandbox {
public:
    Sandbox();

private:
    QTemporaryDir m_home;
};

/// A path in the sandbox, which is removed when the process ends.
QString scratchPath(const QString& name);

/// A path in the build tree, which has the run-time layout.
QString buildPath(const QString& name);

/// The sandbox's own copy of the shipped definition folder, without a preset store.
QString shippedDefinitionsPath();
