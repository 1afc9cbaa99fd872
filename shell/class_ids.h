#pragma once

#include "platform/component/guid.h"

/// The two classes of this component server. Host projects and the registry hold these identifiers.
inline constexpr QUuid kPluginClassId = Y_GUID("{3D94E853-3992-460F-8D86-552F5FE686A0}");
inline constexpr QUuid kPropertyPageClassId = Y_GUID("{C51A5B32-9A71-4D63-BB96-2804DB7F4323}");
