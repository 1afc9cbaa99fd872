#pragma once

#include "platform/export.h"

/// Lets a tear-down get the application's modal dialogs out of its way. GUI thread.
class VANTO_EXPORT TModalDialogObserver {
public:
    /// Whether a modal dialog is open.
    bool needsMoreProcessing() const;

    /// Rejects every open modal dialog, the innermost first. Their loops unwind only after the caller
    /// has returned to the event loop.
    void cancelAllDialogs();
};
