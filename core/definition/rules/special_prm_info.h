#pragma once

#include "core/definition/midi/midi_format.h"

#include <QString>

#include <vector>

class CPrmCtrl;

/// A group of members that each have a switch (the trigger) and a setting (the target).
struct SPECIAL_PRM_DATA {
    int functionType = 0;
    std::vector<PRM_ADDRESS> triggers;
    std::vector<PRM_ADDRESS> targets;
};

/// The special parameter functions: members of a group that are switched on must agree on their setting.
/// Owned by the controller and used under the API mutex.
class CSpecialPrmInfo {
public:
    /// Skips incomplete groups: false only when the file is unreadable.
    bool load(const QString& file);

    /// Runs after a write to the address. Switching a member on switches off those that disagree with it;
    /// changing its setting switches the member itself off. That happens in the edit image only, and is
    /// queued as a change. True when a member was switched off.
    bool apply(CPrmCtrl& controller, int midiType, ByteView address) const;

private:
    std::vector<SPECIAL_PRM_DATA> m_groups;
};
