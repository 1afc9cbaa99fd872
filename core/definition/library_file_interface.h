#pragma once

#include "core/definition/bytes.h"
#include "core/definition/voices/blk_adrs.h"

#include <QString>

#include <cstddef>
#include <functional>
#include <memory>

class CPrmCtrl;
class QDataStream;

/// Moves the voice library between the voice memory and a file or a stream.
///
/// The front makes one for each operation. An object that was opened as an import keeps its image and
/// is the import handle, owned by whoever asked for it; the controller must outlive its use. It takes no
/// lock: callers hold the API mutex. An operation that fails changes neither the voice memory nor a file.
class ILibraryFile {
public:
    virtual ~ILibraryFile() = default;

    /// The size of the library image; 0 when the definition describes no usable layout.
    virtual std::size_t imageSize() const = 0;

    /// The file, converted if it is of an older layout, becomes the voice memory.
    [[nodiscard]] virtual bool openAsDocument() = 0;

    /// Writes the voice memory. The file is replaced only by a complete image.
    [[nodiscard]] virtual bool saveFile() = 0;

    /// Writes the voice memory as a 32-bit length and the image.
    [[nodiscard]] virtual bool saveToStream(QDataStream& stream) = 0;

    /// Reads and checks an image without installing it. `out` may be null.
    [[nodiscard]] virtual bool loadFromStream(QDataStream& stream, Bytes* out) = 0;

    /// Installs an image of `imageSize()` bytes into the voice memory.
    [[nodiscard]] virtual bool setImage(ByteView image) = 0;

    /// Reads the file for the operations below, which find no voices until this has succeeded.
    [[nodiscard]] virtual bool openAsImport() = 0;

    virtual int voiceCount(int bank) const = 0;
    virtual QString voiceName(int bank, int voice) const = 0;

    /// A voice's bytes as the file holds them, and the number of the bank block list that describes
    /// them. Empty, with `blockKind` unchanged, when there is no such voice.
    virtual ByteView voiceDataPointer(int bank, int voice, int& blockKind) const = 0;

    /// An entry of such a list; null when there is none.
    virtual const LIBVCEDATA_ADRS* blockAddress(int blockKind, int index) const = 0;

    /// Copies a voice over a stored voice, name and all. False when either does not exist or the two
    /// have no block in common.
    virtual bool copyVoiceToMemory(int bank, int voice, int category, int targetVoice) = 0;

    /// Replaces a voice of the image, and its directory record, by a stored voice of category `bank`.
    /// Does nothing to a chunked file.
    virtual void putVoiceData(int bank, int voice, ByteView storedVoice) = 0;

    /// Swaps the controller that the object works on and returns the previous one.
    virtual CPrmCtrl* setPrmCtrl(CPrmCtrl* controller) = 0;
};

using LibraryFileMaker = std::function<std::unique_ptr<ILibraryFile>(CPrmCtrl&, const QString& fileName)>;
