#pragma once

#include "core/definition/bytes.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <variant>
#include <vector>

/// In a field that names a bank, a strip or a condition: whichever it is.
constexpr int kAny = -1;
/// In a field that indexes a table: no entry.
constexpr int kNoEntry = -1;

constexpr int kStripsPerBank = 8;
/// The strip number, and the fader channel, of the master.
constexpr int kMasterStrip = 8;

/// What the keys mean, by their index in the key table. A key's LED has the same index.
namespace SurfaceKey {
constexpr int kFirstSelect = 0; ///< one a strip, then the master's
constexpr int kSelectMaster = 8;
constexpr int kFirstStrip = 9; ///< one a strip: mute or solo
constexpr int kMark = 17;
constexpr int kFirstSoft = 18; ///< one a strip
constexpr int kLayer = 26;     ///< its LED chooses between two sets of top windows
constexpr int kPageSet = 38;
constexpr int kFirstMode = 39; ///< the mode keys hand the surface to one program or another
constexpr int kActivate = 41;  ///< the mode key of this editor
constexpr int kLastMode = 43;
constexpr int kModifier = 44;
constexpr int kSoloView = 45;
constexpr int kBankDown = 47;
constexpr int kBankUp = 48;
constexpr int kHomeStep = 49; ///< held, it makes the next two stop at home pages only
constexpr int kPreviousPage = 50;
constexpr int kNextPage = 51;
} // namespace SurfaceKey

/// Each is a byte count, a comma or a line feed, and two hexadecimal digits a byte: "3,904C7F".
using MessageStrings = QStringList;

/// The way to a page: the index of a top window, then of a child at each level of its tree.
using TreeRoute = std::vector<std::uint8_t>;

struct KEY_INFO {
    std::uint8_t note = 0;
    std::uint8_t pressed = 0; ///< the velocity of the last note-on
    std::uint8_t led = 0;
};

struct ENCODER_INFO {
    int number = 0;
    int pendingSteps = 0;
};

/// The parameter of a strip's fader in each of the first two banks.
using FADER_ADDR_INFO = std::array<std::optional<ParamAddress>, 2>;

/// A cell of the display, with one entry for each line.
struct LCD_ADDR_LIST {
    std::array<std::uint8_t, 2> position{};
    std::array<int, 2> spanCount{}; ///< how many cells a text written here has spread over
};

/// Any other number is a normal cell as well.
enum class CellKind {
    Normal = 0,
    CategorySelect = 17, ///< a range of values for each row of category table `tableIndex`
    AssignedBit = 32,    ///< shows whether one of four parameters is `tableIndex`; edits as `MaskBit`
    Voice = 33,          ///< the parameter is a bank MSB, followed by LSB and program
    Bank = 34,           ///< likewise
    PartDependent = 35,  ///< a normal cell, while the part has the parameter that it depends on
    MaskBit = 37,        ///< bit `tableIndex` of the mask parameter
};

struct PageLabel {
    int bank = kAny;
    int cell = 0;
    QString text = {};
};

struct ValueCell {
    int bank = kAny;     ///< strip pages only
    int knob = kNoEntry; ///< in the knob table
    int cell = 0;
    int span = 1;
    int midiType = kMainMidiType;
    ParamAddress address{};
    CellKind kind = CellKind::Normal;
    int tableIndex = 0;
    int bitMask = kNoEntry;
    int displayStyle = kNoEntry;
    bool toggles = false; ///< by its soft key
    /// On a strip page the fixed text stands for the value, on a list page for the parameter's name.
    bool usesFixedText = false;
    QString fixedText = {};
};

/// Labels above values, in two sets.
struct StripPage {
    struct Set {
        std::vector<PageLabel> labels;
        std::vector<ValueCell> cells;
    };

    std::array<Set, 2> sets;
};

/// Names above values in the first page set, the header above the names in the second.
struct ListPage {
    int headerCell = 0;
    QString header;
    std::vector<ValueCell> cells;
};

struct WINDOW_INFO {
    QString name;
    std::variant<StripPage, ListPage> page;
    MessageStrings enterMessages = {};
    MessageStrings leaveMessages = {};
};

struct windowTreeStruct {
    std::vector<windowTreeStruct> subtree = {};
    int window = kNoEntry;
    int homeChild = kNoEntry;
};

struct TOP_WINDOW_TREE {
    std::vector<windowTreeStruct> root = {};
    int form = 0;
    bool layer = false; ///< the state of the layer LED that it belongs to
    int strip = kAny;
    int bank = kAny;
    int window = kNoEntry; ///< its only page, when it has no tree
    QString name = {};
    int display = 0; ///< the number by which the editor knows it
};

/// Top windows of one form share the place where the user last was.
struct WIND_FORM_INFO {
    TreeRoute route;
};

struct KEY_ON_JUMP_INFO {
    int layer = kAny; ///< or the state, 0 or 1, that the layer LED must have
    int key = 0;
    int heldKey = kNoEntry;
    TreeRoute route;
};

struct KNOB_COMB_INFO {
    int softKey = 0;
    int encoder = 0;
};

struct BIT_MASK {
    int mask = 0;
};

struct DISP_STYLE_INFO {
    struct Entry {
        int value = 0;
        QString text;
    };

    std::vector<Entry> entries;
};

struct PARAM_SELECT_CATEGORY_DATA {
    QString fullText;
    QString shortText;
    int minimum = 0;
    int maximum = 0;
    int displayStyle = kNoEntry; ///< a display table of the definition
};

/// Describes a control surface and what the editor shows on it. An index outside its table stands for
/// something that does not exist, so with empty tables nothing happens.
struct SurfaceTables {
    static constexpr int kCategoryTableCount = 10;

    MessageStrings initMessages;
    std::vector<KEY_INFO> keys;
    std::vector<ENCODER_INFO> encoders;
    std::vector<LCD_ADDR_LIST> displayCells; ///< left to right

    int bankCount = 0;
    int partCount = 0;
    std::vector<FADER_ADDR_INFO> faders; ///< one a strip
    std::optional<ParamAddress> masterFader;
    int stripFaderType = kMainMidiType;
    int masterFaderType = kMainMidiType;

    std::vector<WINDOW_INFO> windows;
    std::vector<TOP_WINDOW_TREE> topWindows;
    std::vector<WIND_FORM_INFO> forms;
    std::vector<KEY_ON_JUMP_INFO> jumps;
    TreeRoute homeRoute;

    std::vector<KNOB_COMB_INFO> knobs;
    std::vector<BIT_MASK> bitMasks;
    std::vector<DISP_STYLE_INFO> displayStyles;
    /// The rows of each are ordered by range.
    std::array<std::vector<PARAM_SELECT_CATEGORY_DATA>, kCategoryTableCount> categories;

    /// For how many milliseconds something shown over a page stays.
    int holdTime = 0;
    /// A cell without a value shows this text, or else is filled with `blankFill`.
    std::optional<QString> blankText;
    char blankFill = ' ';
};
