#pragma once

#include "platform/component/unknown.h"
#include "platform/export.h"

/// The core library's only entry point: the process's factory, with a reference for the caller. Every query
/// of it for IMemAPI builds a new core; it answers no other identifier, not even IUnknown's. Any thread.
extern "C" VANTO_EXPORT IUnknown* MemAPI_Factory();
