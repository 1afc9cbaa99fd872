#pragma once

#include <QVariant>

/// Reads a variant of a project. Qt's own reader follows lists within lists until the stack overflows; this
/// one marks the stream as corrupt instead.
QVariant readStoredVariant(QDataStream& stream);
