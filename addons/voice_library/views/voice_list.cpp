#include "addons/voice_library/views/voice_list.h"

#include "addons/voice_library/voice_library.h"

#include <QAbstractItemView>

#include <algorithm>
#include <vector>

namespace {

std::vector<const IVoiceList*>& liveLists()
{
    static std::vector<const IVoiceList*> lists;
    return lists;
}

} // namespace

IVoiceList::IVoiceList(QAbstractItemView& view, VoiceLibrary* library, short bank)
    : m_view(view), m_library(library), m_bank(bank)
{
    liveLists().push_back(this);
}

IVoiceList::~IVoiceList()
{
    std::erase(liveLists(), this);
}

const IVoiceList* IVoiceList::findLive(quint64 importFile, quint64 document)
{
    if (!importFile && !document)
        return nullptr;
    const auto found = std::ranges::find_if(liveLists(), [=](const IVoiceList* list) {
        return quintptr(list->importFile()) == importFile && quintptr(list->memAPI()) == document;
    });
    return found == liveLists().end() ? nullptr : *found;
}

IMemAPI* IVoiceList::memAPI() const
{
    return m_library ? m_library->memAPI() : nullptr;
}

short IVoiceList::voiceCount() const
{
    return short(m_view.model()->rowCount());
}

void YVoiceItem::setColumnText(int column, const QString& text) const
{
    voiceList->setColumnText(voice, column, text);
}

std::optional<YVoiceItem> IVoiceList::firstVoiceItem()
{
    m_itemCursor = 0;
    return voiceItem(m_itemCursor);
}

std::optional<YVoiceItem> IVoiceList::nextVoiceItem()
{
    return voiceItem(++m_itemCursor);
}

std::optional<YVoiceItem> IVoiceList::voiceItem(int row)
{
    if (row < 0 || row >= voiceCount())
        return std::nullopt;
    return YVoiceItem{this, m_bank, short(row)};
}

std::optional<YVoiceItem> IVoiceList::voiceItemAt(const QPoint& position)
{
    return voiceItem(m_view.indexAt(position).row());
}

std::optional<YVoiceItem> IVoiceList::currentVoiceItem()
{
    return voiceItem(m_view.currentIndex().row());
}

QList<short> IVoiceList::selectedVoices() const
{
    QList<short> voices;
    for (const QModelIndex& row : m_view.selectionModel()->selectedRows())
        voices.append(short(row.row()));
    std::ranges::sort(voices);
    return voices;
}

std::optional<VoiceRange> IVoiceList::selectedRange() const
{
    const QList<short> voices = selectedVoices();
    if (voices.isEmpty())
        return std::nullopt;
    return VoiceRange{voices.first(), voices.last()};
}

void IVoiceList::selectVoices(VoiceRange range)
{
    const QModelIndex first = m_view.model()->index(range.first, 0);
    const QModelIndex last = m_view.model()->index(std::min<int>(range.last, voiceCount() - 1), 0);
    // Through the view, so that a Shift-click extends the selection from here.
    m_view.setCurrentIndex(first);
    m_view.selectionModel()->select(QItemSelection(first, last),
                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void IVoiceList::clearVoiceSelection()
{
    m_view.clearSelection();
}

void IVoiceList::renameVoice(int bank, int voice, const QString& text)
{
    if (m_library)
        m_library->renameVoice(short(bank), short(voice), text);
}
