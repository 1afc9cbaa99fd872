#pragma once

#include "contracts/ivanto_voice_data.h"

#include <QList>
#include <QPoint>
#include <QString>

#include <optional>

class IVoiceList;
class QAbstractItemView;
class VoiceLibrary;

/// One voice of a view. Valid for as long as that view.
struct YVoiceItem {
    /// The texts of a voice that can change. A view of names alone shows only the first.
    enum Column { NameColumn = 0, CategoryColumn = 2 };

    void setColumnText(int column, const QString& text) const;

    IVoiceList* voiceList = nullptr;
    short bank = 0;
    short voice = 0;
};

/// The voices from `first` to `last`, both included.
struct VoiceRange {
    short first = 0;
    short last = 0;

    int count() const { return last - first + 1; }
};

/// What every view of a bank's voices has, whatever it looks like. Row n shows voice n. GUI thread.
class IVoiceList {
public:
    virtual ~IVoiceList();
    Q_DISABLE_COPY_MOVE(IVoiceList)

    /// The list of this process that shows that import file or, without one, that document; null when
    /// there is none. The addresses are only compared, so they may come from anywhere.
    static const IVoiceList* findLive(quint64 importFile, quint64 document);

    QAbstractItemView& view() const { return m_view; }
    /// The window whose document the list shows. Null for a list of an import file, which takes neither
    /// drops nor new names.
    VoiceLibrary* library() const { return m_library; }
    IMemAPI* memAPI() const;

    short bank() const { return m_bank; }
    void setBank(short bank) { m_bank = bank; }
    /// Null for the document's own voices.
    IVantoVoiceData::ImportFile importFile() const { return m_importFile; }
    void setImportFile(IVantoVoiceData::ImportFile file) { m_importFile = file; }

    /// Adds the row of the next voice.
    virtual void appendVoice(const QString& name, const QString& category, bool renamable) = 0;
    /// Sets one of a voice's texts; a column that the view does not show is ignored.
    virtual void setColumnText(short voice, int column, const QString& text) = 0;
    short voiceCount() const;

    /// Walks the voices in order: the first, then the next one at each call, until there is none.
    std::optional<YVoiceItem> firstVoiceItem();
    std::optional<YVoiceItem> nextVoiceItem();

    std::optional<YVoiceItem> voiceItem(int row);
    /// `position` is in the viewport's coordinates.
    std::optional<YVoiceItem> voiceItemAt(const QPoint& position);
    std::optional<YVoiceItem> currentVoiceItem();

    /// In ascending order.
    QList<short> selectedVoices() const;
    /// From the lowest to the highest selected voice, the unselected ones between them included.
    std::optional<VoiceRange> selectedRange() const;
    /// Selects as much of the range as the list has, and makes its first voice the current one.
    void selectVoices(VoiceRange range);
    void clearVoiceSelection();

    /// Gives a voice of the list's document the name that the user typed, and has the library window read
    /// it again. Lists of an import file pass no names on.
    void renameVoice(int bank, int voice, const QString& text);
    /// A name typed into the row of `voice`.
    void OnItemRenamed(int voice, const QString& text) { renameVoice(bank(), voice, text); }

    /// The voices that the last drag out of this list carried.
    int dragFirst() const { return m_dragFirst; }
    int dragLast() const { return m_dragLast; }

protected:
    IVoiceList(QAbstractItemView& view, VoiceLibrary* library, short bank);

private:
    QAbstractItemView& m_view;
    VoiceLibrary* const m_library;
    short m_bank;
    IVantoVoiceData::ImportFile m_importFile = nullptr;
    int m_itemCursor = 0;

protected:
    int m_dragFirst = 0;
    int m_dragLast = 0;
};
