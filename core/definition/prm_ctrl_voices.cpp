// The edit buffer's origin, and the texts of library rows.

#include "core/definition/prm_ctrl.h"

bool CPrmCtrl::loadToEditBuffer(int category, int voice, bool withCompareImages)
{
    return m_voices.loadToEditBuffer(category, voice, withCompareImages);
}

// The category and kind of m_origin use -1 for "not set", and the more exact answer is tried
// first. A kind without a category is answered with voice 0 of the first category of that kind.
EditBufferVoice CPrmCtrl::editBufferVoice() const
{
    if (m_origin.category != -1)
        return {EditBufferVoice::Source::StoredVoice, m_origin.kind, m_origin.category, m_origin.voice};
    if (m_origin.kind == -1)
        return {};
    return {EditBufferVoice::Source::KindOnly, m_origin.kind, m_voices.firstCategoryOfKind(m_origin.kind), 0};
}

// The counter goes up twice when the replaced voice is the origin, because storedVoicesReplaced()
// counts too. It shows that something changed, not how many voices did.
void CPrmCtrl::storedVoiceReplaced(int category, int voice)
{
    ++m_storedVoicesChanges;
    if (m_origin.category == category && m_origin.voice == voice)
        storedVoicesReplaced();
}

// `dest` is a position counted before the block is taken out, so a move towards the end lands
// `count` lower. With first 2, count 3 and dest 8 the block then starts at 5: voice 3 becomes 6,
// and voices 5 to 7 become 2 to 4.
void CPrmCtrl::storedVoicesMoved(int category, int first, int dest, int count)
{
    ++m_storedVoicesChanges;
    if (m_origin.category != category)
        return;
    int& voice = m_origin.voice;
    const int end = first + count;
    // A `dest` from `first` to `end` leaves the order as it is, so the block keeps its start and
    // no other voice shifts.
    if (voice >= first && voice < end)
        voice += (dest < first ? dest : (dest > end ? dest - count : first)) - first;
    else if (dest < first && voice >= dest && voice < first)
        voice += count;
    else if (dest > end && voice >= end && voice < dest)
        voice -= count;
}

void CPrmCtrl::storedVoicesReplaced()
{
    ++m_storedVoicesChanges;
    if (m_origin.category != -1)
        m_origin = {.kind = m_origin.kind};
}

std::optional<Bytes> CPrmCtrl::headerFieldBytes(int templateNumber, int category, int column, int voice)
{
    const LIBHDRDATA* header = m_headers.column(templateNumber, column);
    if (!header || header->isText)
        return std::nullopt;
    // Without an address there is nothing to look up in the voice: the value is the voice number
    // itself.
    if (header->addressLength == 0)
        return intToBytes(header->byteLength, voice);
    const auto field = m_voices.findVoice(category, voice, header->firstAddress);
    return field ? decodeValue(header->midiType, header->firstAddress, field->paramBytes()) : std::nullopt;
}

QString CPrmCtrl::libraryColumnText(int templateNumber, int category, int column, int voice)
{
    const LIBHDRDATA* header = m_headers.column(templateNumber, column);
    if (header && header->isText) {
        const auto field = m_voices.findVoice(category, voice, header->firstAddress);
        return field ? m_voices.fieldText(field->first(header->byteLength)) : QString();
    }
    // An unknown column gives no value here, so `header` is not null below the next check.
    const auto value = headerFieldBytes(templateNumber, category, column, voice);
    if (!value)
        return {};
    if (header->addressLength == 0)
        return m_displayStyles.text(header->displayStyle, *value, &m_boards).value_or(QString());
    if (const auto text = valueText(kMainMidiType, header->firstAddress, *value))
        return *text;
    const bool isMemoryNumber = m_voices.isMemoryAddressColumn(templateNumber, *header);
    return QString::number(qint64{bytesToInt(*value)} -
                           (isMemoryNumber ? m_copyBlocks.memoryOffset(templateNumber) : 0));
}

// No value means an unknown category or a voice out of its range; a column that merely has nothing
// to show gives an empty text.
std::optional<QString> CPrmCtrl::voiceColumnText(int category, int column, int voice)
{
    const VCEMEM_INFO* info = voiceCategory(category);
    if (!info || voice < 0 || voice >= info->voiceCount)
        return std::nullopt;
    return libraryColumnText(info->templateNumber, category, column, voice);
}

// A space follows each text, the last one included, so "A", "" and "B" give "A  B ".
std::optional<QString> CPrmCtrl::voiceRowText(int category, int voice)
{
    QString row;
    for (const int column : {kHeaderNumberColumn, kHeaderCategoryColumn, kHeaderNameColumn}) {
        const auto text = voiceColumnText(category, column, voice);
        if (!text)
            return std::nullopt;
        row += *text + u' ';
    }
    return row;
}
