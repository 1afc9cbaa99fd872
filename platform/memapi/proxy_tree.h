#pragma once

#include "platform/export.h"

#include <functional>

class QObject;
class TMemProxy;

/// Visits every proxy in the tree of `root`, children before their parent. The visitor may create and delete
/// objects of the tree. GUI thread.
VANTO_EXPORT void forEachProxy(QObject* root, const std::function<void(QObject&, TMemProxy&)>& visit);

/// The proxy that `object` is, or null.
VANTO_EXPORT TMemProxy* asProxy(QObject& object);
