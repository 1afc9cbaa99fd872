#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

/// The VANTO-ZEPH QZ as plain data: its memory map, its banks and its expansion boards. The generator writes
/// the definition files from it and the simulated module lives by it; the core never sees it.
namespace zeph {

using Bytes = std::vector<std::uint8_t>;

struct Address {
    int high = 0;
    int mid = 0;
    int low = 0;

    auto operator<=>(const Address&) const = default;
};

/// The values a parameter takes and how they read. Cheap to copy.
struct Scale {
    int minimum = 0;
    int maximum = 0;
    /// Null for a value that is shown as a bare number, or not shown by itself.
    std::shared_ptr<const std::map<int, std::string>> texts{};
    /// When not empty, value n is stored as the two bytes of code n.
    std::vector<int> codes{};
    /// Only the values that have a text are meaningful (the arpeggio types).
    bool sparse = false;

    bool contains(int value) const;
    std::string text(int value) const;
};

/// What a parameter means. A link can replace it while a voice is edited.
struct Spec {
    std::string name{};
    Scale scale{};
    int initial = 0;
    /// False for reserved bytes and for parameters that the voice's settings leave unused.
    bool available = true;
};

/// How a parameter redefines its neighbours, which share its high and middle address bytes.
struct Link {
    /// The targets' low address bytes.
    std::vector<int> targets{};
    /// For each value of the source, one spec for each target.
    std::map<int, std::vector<Spec>> cases{};
    /// Targets keep their values, one-byte ones clamped into the new range. Otherwise they take the new
    /// initial values. Editor and module each do this by themselves: no message tells of it.
    bool keepsValues = true;
};

enum class Packing {
    Plain,       ///< One data byte; or three, each one byte of the value (bank select, board identity).
    FourteenBit, ///< Two data bytes, the upper seven bits first.
    Code,        ///< Two data bytes taken from the scale's codes.
};

struct Parameter {
    /// Of the first repeat.
    Address address{};
    /// From the start of the repeat.
    int offset = 0;
    int size = 1;
    /// As it is in the initial voice.
    Spec spec{};
    std::shared_ptr<const Link> link{};

    Packing packing() const;
    /// A value that no code stands for gives no bytes.
    Bytes encode(int value) const;
    /// Takes `size` bytes. Bytes that are none of the codes give no value.
    std::optional<int> decode(std::span<const std::uint8_t> bytes) const;
};

/// The unit of a dump: one repeat of a block travels in one message, under its first parameter's address.
/// The parameters fill the repeat without gaps, but may lie at several high or middle addresses.
struct Block {
    std::string name{};
    /// Repeat n has the middle address byte n.
    int repeats = 1;
    std::vector<Parameter> parameters{};

    Address address() const { return parameters.front().address; }
    /// Bytes in one repeat.
    int size() const;
    /// The parameter at `low` that has the high and middle bytes of `parameter`; null for none.
    const Parameter* neighbour(const Parameter& parameter, int low) const;
};

/// The numbers are the `template` numbers of the definition files.
enum class Kind { Normal, Drum, PlugIn };
inline constexpr std::array kKinds{Kind::Normal, Kind::Drum, Kind::PlugIn};

/// A data message of a voice dump and the part of the voice record that it carries.
struct DumpMessage {
    Address address{};
    int offset = 0;
    int size = 0;
};

/// A voice record is its blocks, each with all its repeats, one after the other.
struct VoiceLayout {
    Kind kind = Kind::Normal;
    std::string name{};
    std::vector<Block> blocks{};
    /// The room a record has in a library file.
    int fileStride = 0;

    int recordSize() const;
    std::vector<DumpMessage> dumpMessages() const;
    Address nameAddress() const { return blocks.front().address(); }
    Address categoryAddress() const;
};

inline constexpr int kNameLength = 10;
/// The low address byte of the main category, which the sub-category follows, in the block of the name.
inline constexpr int kCategoryLow = 0x0C;

// A voice dump is framed by two bulk messages without data: header, bank, voice and footer, bank, voice.
inline constexpr int kHeaderHigh = 0x0E;
inline constexpr int kFooterHigh = 0x0F;
/// In the place of the bank: the outer frame round the dumps of one or more whole banks.
inline constexpr int kMultipleMid = 0x70;
/// A parameter change to this address, with the kind as its value, announces a dump to the edit buffer.
inline constexpr Address kEditKindAddress{0x0A, 0x00, 0x01};

enum class BankRole { User, Preset, EditBuffer };

/// How a drum key names a bank whose voices it can play.
struct BankSelect {
    std::string shortName{};
    int msb = 0;
    int lsb = 0;
};

struct Bank {
    /// Its position among the banks, and its voice memory category in the editor.
    int category = 0;
    std::string name{};
    Kind kind = Kind::Normal;
    BankRole role = BankRole::User;
    int voiceCount = 0;
    /// The middle address byte of its headers, footers and dump requests.
    int mid = 0;
    std::optional<BankSelect> select{};

    Address header(int voice) const { return {kHeaderHigh, mid, voice}; }
    Address footer(int voice) const { return {kFooterHigh, mid, voice}; }
};

struct BoardBank {
    int msb = 0;
    int lsb = 0;
    /// By program number; later programs are silent.
    std::vector<std::string> voices{};
};

inline constexpr Address kBoardBankMsbAddress{0x4C, 0x10, 0x00};
inline constexpr Address kBoardBankLsbAddress{0x4C, 0x10, 0x01};
inline constexpr Address kBoardProgramAddress{0x4C, 0x10, 0x02};
/// Holds the identity of a plug-in voice's board, 0 for none.
inline constexpr Address kBoardIdentityAddress{0x4C, 0x20, 0x40};

struct Board {
    std::string name{};
    /// Three data bytes: MSB, LSB and product number.
    int identity = 0;
    /// Stands in for the plug-in voice's block of the same name.
    Block native{};
    std::vector<BoardBank> banks{};
};

struct Module {
    /// In the order of the kinds.
    std::vector<VoiceLayout> layouts{};
    std::vector<Bank> banks{};
    std::vector<Board> boards{};

    const VoiceLayout& layout(Kind kind) const { return layouts.at(static_cast<std::size_t>(kind)); }
    /// Null when no bank has that middle byte.
    const Bank* bankAt(int mid) const;
    const Bank& editBuffer(Kind kind) const;
    /// Null when no board has that identity.
    const Board* board(int identity) const;
};

/// Built on first use and never changed: any thread may read it.
const Module& theModule();

} // namespace zeph
