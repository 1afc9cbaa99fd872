#pragma once

#include "addons/common/forms/form_builder.h"
#include "addons/common/forms/voice_kind.h"

#include <functional>

// The pieces that the controller-set windows of all three voice kinds are built from.

inline constexpr int kWindowMargin = 8;
inline constexpr int kCaptionHeight = 11;
inline constexpr int kRowHeight = 13;
inline constexpr int kValueFieldWidth = 25;
inline constexpr QSize kKnobSize(26, 26);
/// The line that holds the column headings of the controller sets.
inline constexpr int kSetHeadingsTop = 22;

/// An object name of a numbered family: the first has no number, the others "_2" and so on.
QString familyName(const QString& stem, int number);

/// A value field and a knob on one parameter.
struct DepthControls {
    QString fieldName;
    QRect field;
    QString knobName;
    QPoint knob;
    bool knobToolTip = false;
};

/// Headings explain the two controls; `name` is their accessible name.
void addDepth(form::Builder& builder, const DepthControls& controls, const QString& address,
              const QString& name);

/// The number in front of a row.
void addRowNumber(form::Builder& builder, int number, QPoint origin);

/// Adds the card with a voice kind's controller sets across the top of a window that wide: one row of source
/// buttons, depth and destination for each. `finishRow` may add to a row (counted from 1, with its top), so
/// that its controls follow in the tab order.
void addControllerSets(form::Builder& builder, VoiceKind kind, int windowWidth,
                       const std::function<void(int set, int top)>& finishRow = {});
