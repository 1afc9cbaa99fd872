#pragma once

#include "core/definition/bytes.h"

#include <QString>

#include <map>
#include <vector>

/// The link number of a parameter that drives no others.
constexpr int kNoLink = -1;
/// The display style of a parameter that is not available at present.
constexpr int kNoDisplay = -1;

/// One address range of a block. The bytes at which `low` and `high` differ count the repeats.
struct BLKADRINFO {
    Bytes start;
    Bytes end;
    Bytes low;
    Bytes high;
    int stride = 0; ///< bytes between two repeats in the images

    /// False for a range that the definition left out.
    bool isDefined() const { return !start.empty(); }
    bool contains(ByteView address) const;
    /// The address of the first repeat.
    Bytes normalised(ByteView address) const;
    int repeatIndex(ByteView address) const;
};

/// What a link can redefine for a single repeat of a parameter.
struct ParamRepeat {
    Bytes minimum; ///< device bytes, as many as the parameter was loaded with
    Bytes maximum;
    QString name;
    int assignStyle = 0;
    int displayStyle = 0;
};

struct BLKPRM {
    Bytes address; ///< of the first repeat
    int infoIndex = 0;
    int offset = 0;     ///< of the first repeat in the images
    int size = 0;       ///< a link may make it smaller than `loadedSize`
    int loadedSize = 0; ///< the room it has in the images
    int link = kNoLink;
    std::vector<ParamRepeat> repeats;
};

/// A block of parameters with its three images, each `MemSize` bytes long.
struct BLK {
    int MemSize = 0;
    int midiType = 0;
    int messageFormat = 0; ///< the MIDI type whose templates carry this block's data
    int lineCount = 0;     ///< also the bytes of one repeat
    QString Name;
    std::vector<BLKADRINFO> addressInfos;
    std::vector<BLKPRM> parameters;
    std::map<Bytes, int> parameterByAddress;

    Bytes editImage; ///< the current values
    Bytes compareImage;
    Bytes thirdImage;

    /// The first range that contains the address, or null.
    const BLKADRINFO* rangeOf(ByteView address) const;
    /// Whether one block can stand for the other: same MIDI type, sizes and name.
    bool matches(const BLK& other) const;
};

/// One repeat of one parameter. Points into the tables; valid until the definition is loaded again.
struct ParamRef {
    BLK* block = nullptr;
    BLKPRM* param = nullptr;
    int index = 0; ///< of the parameter in its block
    int repeat = 0;
    int position = 0; ///< of this repeat's bytes in the images: offset + repeat × stride

    ParamRepeat& description() const { return param->repeats[repeat]; }
    ByteSpan bytesIn(Bytes& image) const { return ByteSpan(image).subspan(position, param->size); }
    ByteSpan editBytes() const { return bytesIn(block->editImage); }
    /// How many bytes of this repeat of the block lie at and after the parameter.
    int restOfRepeat() const { return std::max(block->lineCount - param->offset, 0); }
};

/// The description of one repeat of a parameter. The limits are device bytes and point into the tables.
struct ParamInfo {
    int size = 0;
    int link = kNoLink;
    int assignStyle = 0;
    int displayStyle = 0;
    QString name;
    ByteView minimum;
    ByteView maximum;
};
