#pragma once

#include "addons/voice_library/views/voice_list.h"

#include <QDrag>

#include <optional>

class QMimeData;

/// The voices that a drag carries: those of an import file, or else of a document.
struct VoiceDragData {
    IVantoVoiceData::ImportFile importFile = nullptr;
    short bank = 0;
    VoiceRange voices;
    IMemAPI* document = nullptr;
};

/// A drag of voices out of a view. GUI thread.
///
/// Its data is 32 bytes, little-endian: a valid flag (1) and, in the three bytes after it, the process
/// identifier of the drag's maker, the import file's address (8), the bank, the first and the last voice
/// (4 each), and the document's address (8).
class QVoiceDrag : public QDrag {
public:
    static constexpr char kMimeType[] = "application/x-orvane-ZEPH_QZ_VCE";

    QVoiceDrag(QWidget* source, const VoiceDragData& data);

    /// Nothing for data of another size, made by another process, or whose source is not alive here; nor
    /// for a drag of this process whose place no longer holds the voices that it picked up.
    static std::optional<VoiceDragData> decode(const QMimeData& mimeData);
};

/// A drag of voices over a list of the library: what dropping it there would do. Lives within one event.
class VoiceDrop {
public:
    /// Nothing when the list refuses the drag: both banks must be editable and hold one kind of voice.
    static std::optional<VoiceDrop> over(IVoiceList& target, const QMimeData& mimeData,
                                         Qt::DropAction action);

    /// Whether the voices go in front of the target voice. Otherwise they overwrite it and those after it.
    bool moves() const { return m_moves; }
    int voiceCount() const { return m_source.voices.count(); }

    /// Moves or copies the voices; false when the library stays as it was.
    [[nodiscard]] bool dropOn(short voice) const;

private:
    VoiceDrop(IVoiceList& target, const VoiceDragData& source, Qt::DropAction action);

    bool isWithinDocument() const { return m_source.document == m_target.memAPI(); }
    bool importTo(short voice) const;
    bool moveTo(short voice) const;
    bool copyTo(short voice) const;
    void selectFrom(int voice) const;

    IVoiceList& m_target;
    IVantoVoiceData& m_data;
    VoiceDragData m_source;
    bool m_moves;
};
