#pragma once

#include "core/definition/library_file_interface.h"
#include "core/library/library_image.h"

#include <QString>

#include <memory>
#include <optional>

/// The generation of editor to which a library file's name points.
enum class LibraryFileType { Unknown = -1, W2e = 0, W4e = 1, W6e = 2, W7e = 3, Current = 4, S7e = 5 };

/// A library file in the layout that the definition describes, plain or chunked. Files that are not in
/// that layout are offered to the converters. See `ILibraryFile` for the operations.
class CLibraryFile final : public ILibraryFile {
public:
    CLibraryFile(CPrmCtrl& controller, QString fileName);

    /// The `LibraryFileMaker`.
    static std::unique_ptr<ILibraryFile> make(CPrmCtrl& controller, const QString& fileName);

    /// By the last three characters of the name, in any letter case.
    static LibraryFileType fileType(const QString& fileName);

    std::size_t imageSize() const override;
    bool openAsDocument() override;
    bool saveFile() override;
    bool saveToStream(QDataStream& stream) override;
    bool loadFromStream(QDataStream& stream, Bytes* out) override;
    bool setImage(ByteView image) override;

    bool openAsImport() override;
    int voiceCount(int bank) const override;
    QString voiceName(int bank, int voice) const override;
    ByteView voiceDataPointer(int bank, int voice, int& blockKind) const override;
    const LIBVCEDATA_ADRS* blockAddress(int blockKind, int index) const override;
    bool copyVoiceToMemory(int bank, int voice, int category, int targetVoice) override;
    void putVoiceData(int bank, int voice, ByteView storedVoice) override;
    CPrmCtrl* setPrmCtrl(CPrmCtrl* controller) override;

private:
    std::optional<LibraryImage> readFile() const;
    std::optional<LibraryImage> buildImage() const;
    /// None unless the bytes are a sound image of the current layout.
    std::optional<LibraryImage> checkedImage(Bytes bytes) const;
    bool install(const std::optional<LibraryImage>& image);
    void clearPartFlags();

    CPrmCtrl* m_controller;
    QString m_fileName;
    std::unique_ptr<const LibraryFormat> m_format; ///< null when the definition has no usable layout
    std::optional<LibraryImage> m_import;
};
