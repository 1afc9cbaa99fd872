#pragma once

#include "addons/common/forms/voice_kind.h"

#include <QSize>

class QWidget;

inline constexpr QSize kPageSize(653, 416);
inline constexpr int kElementCount = 4;
inline constexpr int kVoiceNameLength = 10;

/// Puts all controls, captions and groups of a voice kind's page on `frame`, in their tab order.
void layOutPage(QWidget& frame, VoiceKind kind);
