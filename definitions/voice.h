#pragma once

#include "definitions/module.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zeph {

/// One voice record of the module, read and changed by parameter address as the module does it. A value type.
class Voice {
public:
    /// The initial voice of a kind.
    explicit Voice(Kind kind);

    Kind kind() const { return m_kind; }
    const Bytes& record() const { return m_record; }

    /// The data of one of the layout's dump messages.
    std::span<const std::uint8_t> dump(const DumpMessage& message) const;
    /// Stores the data of a dump message; no link runs. False, and nothing stored, unless address and length
    /// are those of one of the layout's messages.
    bool storeDump(Address address, std::span<const std::uint8_t> data);

    /// Applies a parameter change and then the parameter's link; a change of board initialises the native
    /// parameters. False, and nothing changed, unless the address is a parameter of this voice and the data
    /// has its size.
    bool applyChange(Address address, std::span<const std::uint8_t> data);
    /// As `applyChange`, but also false for a value outside the parameter's present range.
    bool setValue(Address address, int value);
    std::optional<int> value(Address address) const;

    /// What the parameter means with the voice's present settings and board; null for no parameter.
    const Spec* spec(Address address) const;
    /// Every repeat of every parameter, in record order. A link's source comes before its targets, except
    /// for the tempo-sync switches, whose links change no range.
    std::vector<Address> addresses() const;

    /// Without trailing spaces.
    std::string name() const;
    /// Cut or padded to the length of a name.
    void setName(std::string_view name);

    /// Null unless this is a plug-in voice that names a known board.
    const Board* board() const;
    /// Plug-in voices only: changes to the board and its first bank.
    void setBoard(const Board& board);

private:
    struct Place {
        const Block* block;
        const Parameter* parameter;
        /// Of the parameter's repeat in the record.
        int repeatOffset;

        int offset() const { return repeatOffset + parameter->offset; }
    };

    const Block& withBoard(const Block& block) const;
    std::optional<Place> find(Address address) const;
    std::optional<int> read(const Parameter& parameter, int repeatOffset) const;
    void write(const Place& place, int value);
    void runLink(const Link& link, Address source);

    Kind m_kind;
    Bytes m_record;
};

} // namespace zeph
