#pragma once

#include "core/definition/midi/midi_format.h"

#include <QString>

#include <optional>
#include <vector>

class CIniFileJob;

/// A bank that a slot may select. Its name selects the copy table.
struct BANK_INFO {
    std::uint8_t msb = 0;
    std::uint8_t lsb = 0;
    int number = 0;
    QString name;
};

struct CopyPair {
    PRM_ADDRESS source;
    PRM_ADDRESS target;

    void advance(ByteView sourceStep, ByteView targetStep)
    {
        addBigEndian(source.address, sourceStep);
        addBigEndian(target.address, targetStep);
    }
};

/// The parameters that belong to one kind of bank, as slot 0 has them.
struct COPY_PRM_DATA {
    QString name;
    Bytes sourceStep;
    Bytes targetStep;
    std::vector<CopyPair> pairs;
};

/// The copy-parameter rules: a row of slots (the parts of a multi), each with a bank select and a trigger,
/// and the banks that they may select. Owned by the controller; read-only once loaded.
class CCopyPrmInfo {
public:
    /// The rules are optional, and incomplete ones count as absent: false only when the file is unreadable.
    bool load(const QString& file, const CMidiFormat& formats);

    int slotMidiType() const { return m_slotMidiType; }
    const std::vector<Bytes>& triggerAddresses() const { return m_triggers; }
    const std::vector<BANK_INFO>& banks() const { return m_banks; }

    /// The slot with that trigger, or -1.
    int triggerIndex(int midiType, ByteView address) const;
    /// Null for an unknown slot.
    const Bytes* bankMsbAddress(int slot) const { return elementAt(m_bankMsbs, slot); }
    const Bytes* bankLsbAddress(int slot) const { return elementAt(m_bankLsbs, slot); }

    /// The first bank with that bank select, or null.
    const BANK_INFO* findBank(std::uint8_t msb, std::uint8_t lsb) const;
    /// -1 for a bank that is not listed.
    int bankNumber(std::uint8_t msb, std::uint8_t lsb) const;
    int copyDataIndex(std::uint8_t msb, std::uint8_t lsb) const;
    /// The pairs of a copy table, moved to the slot.
    std::optional<std::vector<CopyPair>> expandCopyData(int table, int slot) const;

private:
    void loadSection(CIniFileJob& job, const CMidiFormat& formats);
    int tableNamed(const QString& name) const;

    int m_slotMidiType = 0;
    std::vector<Bytes> m_bankMsbs;
    std::vector<Bytes> m_bankLsbs;
    std::vector<Bytes> m_triggers;
    std::vector<BANK_INFO> m_banks;
    std::vector<COPY_PRM_DATA> m_tables;
};

/// Takes MIDI type and address of a source, then of a target, from the tokens. Throws `DefinitionError`.
CopyPair readCopyPair(const CIniFileJob& job, TokenWalk& tokens, int addressLength);
