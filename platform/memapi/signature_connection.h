#pragma once

#include "platform/component/result.h"

#include <QObject>

// Connections named by signature strings with Qt's code digit in front, as SIGNAL() and SLOT() make them.
// Both functions warn and give E_INVALIDARG when a signature does not exist or the two do not fit.

/// Connects the pair unless it is connected already.
HRESULT connectBySignature(QObject* sender, const char* signal, QObject* receiver, const char* member,
                           Qt::ConnectionType type);

/// Disconnects the pair if it is connected.
HRESULT disconnectBySignature(QObject* sender, const char* signal, QObject* receiver, const char* member);
