#pragma once

#include <QString>

#include <functional>

using FailureReporter = std::function<void(const QString& title, const QString& text)>;

/// Replaces the message box that tells the user of a definition that does not load, for the whole process.
/// An empty reporter brings the box back. Not to be called while a core is being built.
void setFailureReporter(FailureReporter reporter);

/// Any thread; away from the GUI thread it does not wait for the box.
void reportMemoryMapFailure();
