#pragma once

#include "core/definition/voices/voice_category.h"

#include <QSet>
#include <QString>

#include <optional>
#include <vector>

class CEditorBlk;
class CMidiFormat;
class CPrmCtrl;
struct LIBHDRDATA;

/// The editor's copy of the module's stored voices, and the way between them and the edit buffer (the edit
/// images of the editor blocks).
///
/// Owned by the controller and used under the API mutex. An unknown category or voice, or a category that
/// keeps no voices, gives false, none or empty and changes nothing. Spans point into the stored voice; they
/// are valid until the next `load`, and follow the voice when it is moved.
class CVceMem {
public:
    void setContext(CEditorBlk* blocks, const CMidiFormat* formats, CPrmCtrl* controller);
    bool load(const QString& file);

    int categoryCount() const { return static_cast<int>(m_categories.size()); }
    const VCEMEM_INFO* category(int category) const { return elementAt(m_categories, category); }
    std::optional<VoiceCategorySummary> summary(int category) const;
    /// The first category that holds that kind of voice; `categoryCount()` when none does.
    int firstCategoryOfKind(int templateNumber) const;
    /// The category's initial voice.
    ByteView templateData(int category) const;
    bool isMemoryAddressColumn(int entry, const LIBHDRDATA& column) const;

    // The edit buffer

    bool storeEditBuffer(int category, int voice);
    bool loadToEditBuffer(int category, int voice, bool withCompareImages);
    /// The edit images in the layout of a voice of the category.
    Bytes voiceParameterData(int category);
    bool restoreParameterData(int category, ByteView data);
    /// The same for the category of the edit buffer's origin, followed on request by all boards' images.
    Bytes editBufferToArray(bool withBoardData);
    /// Refuses data of any other size than `editBufferToArray` gives. With board data it deselects the board.
    bool arrayToEditBuffer(ByteView data, bool withBoardData);
    /// Room for one result of `editBufferToArray`, for comparing.
    Bytes& editBufferCopy() { return m_editBufferCopy; }

    // Stored voices

    ByteSpan voiceData(int category, int voice);
    /// Stores a whole voice and renames it where names must be unique. False when `data` is too short.
    bool setVoiceData(int sourceCategory, ByteView data, int category, int voice);
    /// Takes `count` voices out at `first` and puts them in before the voice that was at `dest`.
    bool moveVoices(int category, int first, int dest, int count);
    /// Replaces the voice by the category's initial voice.
    void initVoice(int category, int voice);

    // Fields of stored voices

    std::optional<VoiceField> findVoice(int category, int voice, ByteView address);
    /// With `fallback`, an address that the voice lacks is tried again as its duplicate.
    std::optional<VoiceField> voiceColumn(int category, int voice, ByteView address, bool fallback);
    /// Copy `data` to the addressed parameter, no further than the end of that repeat of its block.
    bool putVoiceParam(int category, int voice, ByteView address, ByteView data);
    bool writeVoiceParam(int category, int voice, ByteView address, ByteView data, bool* changed = nullptr);
    /// The second address of the pair whose first this is (with `reverse`, the other way), else itself.
    Bytes mapDuplicateAddress(int midiType, ByteView address, bool reverse) const;

    // Names

    /// Reads a Latin-1 field up to its first NUL, without the padding.
    QString fieldText(ByteView field) const;
    QString voiceName(int category, int voice);
    void setVoiceName(int category, int voice, const QString& name);
    /// Letter case does not count. Always false where duplicates are allowed.
    bool isNameUsed(int category, const QString& name, int exceptVoice);
    /// Appends the first number, three characters wide, that makes the name unused.
    bool makeUniqueName(int category, QString& name, int maxLength);

    // The preset store

    /// Replaces the file only after a complete write.
    bool writePresetStore(const QString& file) const;
    /// Stops at the first record that does not fit; the categories before it keep what was read.
    bool readPresetStore(const QString& file);

private:
    void copyFromEditImages(const VCEMEM_INFO& category, ByteSpan voice);
    void copyToImages(const VCEMEM_INFO& category, ByteView voice, Bytes BLK::*image);
    void synchroniseDuplicates();
    ByteSpan nameField(int category, int voice);
    /// The names that a voice may not take, in lower case.
    QSet<QString> reservedNames(int category, int exceptVoice);
    void renameIfUsed(int category, int voice);

    CEditorBlk* m_blocks = nullptr;
    const CMidiFormat* m_formats = nullptr;
    CPrmCtrl* m_controller = nullptr;
    std::vector<VCEMEM_INFO> m_categories;
    std::vector<VCEMEM_DUPLICATE_ADRS> m_duplicates;
    std::vector<PARAM_INFO> m_templates;
    Bytes m_editBufferCopy;
};
