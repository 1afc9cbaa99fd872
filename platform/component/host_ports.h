#pragma once

#include "platform/component/unknown.h"

#include <QString>

#include <vector>

struct HXPortEntry {
    std::uint32_t hostId = 0;
    QUuid id;
    char16_t* name = nullptr;
};

/// A port list as it crosses an interface: the array and each name are task memory for the receiver.
struct HXPortList {
    std::uint32_t count = 0;
    HXPortEntry* entries = nullptr;
};

/// One MIDI port of the host.
struct MIDIPortInfo {
    /// What events carry. Starts at 1 and may change when the port comes back.
    std::uint32_t hostId = 0;
    /// What settings and projects store. The same from run to run.
    QUuid id;
    QString name;

    bool operator==(const MIDIPortInfo&) const = default;
};

[[nodiscard]] VANTO_EXPORT HXPortList makePortList(const std::vector<MIDIPortInfo>& ports);
/// Frees and empties `list`, and answers what it held.
VANTO_EXPORT std::vector<MIDIPortInfo> takePortList(HXPortList& list);

/// Offered by the host site. Any thread.
class VANTO_EXPORT IHXPortList : public IUnknown {
public:
    static constexpr QUuid kIid = Y_GUID("{0958ECA9-6709-4267-9696-33D56FEC4F6A}");

    virtual HRESULT listPorts(bool output, HXPortList* list) = 0;
};

enum class HXBindOperation { Remove = 0, Add = 1, Change = 3 };

/// Offered by the host site: a plug-in says which ports it uses. Any thread.
class VANTO_EXPORT IHXPortBinding : public IUnknown {
public:
    static constexpr QUuid kIid = Y_GUID("{D2CB5842-C52D-421A-8547-F5CB3AEB2E6C}");

    /// `label` is borrowed and may be null. `client` only tells plug-in objects apart. `pairNumber` is -1
    /// for the main pair and 0 for the remote pair. A change names the new port.
    virtual HRESULT bindPort(HXBindOperation operation, const QUuid& port, const char16_t* label,
                             const QUuid& classId, void* client, int pairNumber) = 0;
};
