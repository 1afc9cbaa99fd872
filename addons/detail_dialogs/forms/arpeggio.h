#pragma once

#include "addons/common/forms/voice_kind.h"
#include "addons/detail_dialogs/framework/detail_dialog.h"

class CSimpleNotifier;
class QLabel;

/// The arpeggio settings, and the types assigned to the five sub-functions. The rows edit the dialog's kind
/// of voice; the type names are those of the voice in the edit buffer, whatever its kind.
class Arpeggio : public DetailDialog {
    Q_OBJECT

public:
    Arpeggio();

protected:
    void connectMemAPI() override;

private:
    void watchTypes(VoiceKind kind);
    /// Shows the name that `type` has for `value`, if the edited voice is of that kind.
    void showArpTypeName(VoiceKind kind, const CSimpleNotifier& type, int value, QLabel& label);
};
