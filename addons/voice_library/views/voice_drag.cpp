#include "addons/voice_library/views/voice_drag.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QDataStream>
#include <QIODevice>
#include <QMimeData>
#include <QWidget>

#include <utility>

namespace {

constexpr qsizetype kRecordSize = 32;
constexpr quint32 kValid = 1;
constexpr quint32 kValidMask = 0xFF;

/// The bits above the valid flag name the process that made the record. Its addresses mean nothing in
/// another process, where they may still equal those of a document there, as two editors started alike
/// often lay out their memory alike.
quint32 processStamp()
{
    return quint32(QCoreApplication::applicationPid()) << 8;
}

void prepare(QDataStream& stream)
{
    stream.setVersion(QDataStream::Qt_3_3);
    stream.setByteOrder(QDataStream::LittleEndian);
}

/// What the place of a drag's voices in a document holds: the bank's kind and the voices themselves. A
/// receive, a Store or Initialize can change the place while the pointer carries the drag, and the drop
/// then must not take whatever stands there instead. The voices of an import file stay as they were read.
QByteArray placeContent(const VoiceDragData& data)
{
    QByteArray content;
    if (IVantoVoiceData* voices = data.importFile ? nullptr : voiceDataOf(data.document)) {
        QDataStream stream(&content, QIODevice::WriteOnly);
        QByteArray packed;
        voices->getVoiceData(data.bank, data.voices.first, data.voices.last, packed);
        stream << qint32(voices->bankType(data.bank)) << packed;
    }
    return content;
}

/// The record of the last drag that this process made, and what its place held then. One drag runs at a
/// time, so a record of this process that equals it is that drag's.
struct CarriedDrag {
    QByteArray record;
    QByteArray content;
};

CarriedDrag& lastDrag()
{
    static CarriedDrag drag;
    return drag;
}

} // namespace

QVoiceDrag::QVoiceDrag(QWidget* source, const VoiceDragData& data) : QDrag(source)
{
    QByteArray record;
    QDataStream stream(&record, QIODevice::WriteOnly);
    prepare(stream);
    stream << (kValid | processStamp()) << quint64(quintptr(data.importFile)) << qint32(data.bank)
           << qint32(data.voices.first) << qint32(data.voices.last) << quint64(quintptr(data.document));

    auto* content = new QMimeData;
    content->setData(kMimeType, record);
    lastDrag() = {record, placeContent(data)};
    setMimeData(content);
}

std::optional<VoiceDragData> QVoiceDrag::decode(const QMimeData& mimeData)
{
    // What a drag of another program offers comes from the window system, which hands all of it over at
    // each look, however large. Such a drag is never taken, so it is not read; a drag of this process
    // carries the plain data that it was given.
    if (mimeData.metaObject() != &QMimeData::staticMetaObject)
        return std::nullopt;
    const QByteArray record = mimeData.data(kMimeType);
    if (record.size() != kRecordSize)
        return std::nullopt;

    quint32 flag = 0;
    quint64 importFile = 0;
    qint32 bank = 0;
    qint32 first = 0;
    qint32 last = 0;
    quint64 document = 0;
    QDataStream stream(record);
    prepare(stream);
    stream >> flag >> importFile >> bank >> first >> last >> document;

    const IVoiceList* source = IVoiceList::findLive(importFile, document);
    const bool inRange =
        std::in_range<short>(bank) && 0 <= first && first <= last && std::in_range<short>(last);
    if ((flag & kValidMask) != kValid || (flag & ~kValidMask) != processStamp() || !source || !inRange)
        return std::nullopt;
    const VoiceDragData data{
        source->importFile(), short(bank), {short(first), short(last)}, source->memAPI()};
    if (record == lastDrag().record && lastDrag().content != placeContent(data))
        return std::nullopt;
    return data;
}

std::optional<VoiceDrop> VoiceDrop::over(IVoiceList& target, const QMimeData& mimeData, Qt::DropAction action)
{
    IVantoVoiceData* data = voiceDataOf(target.memAPI());
    const std::optional<VoiceDragData> source = QVoiceDrag::decode(mimeData);
    if (!data || !source || !data->isBankEditable(target.bank()) ||
        data->importBankType(source->importFile, source->bank) != data->bankType(target.bank()))
        return std::nullopt;
    return VoiceDrop(target, *source, action);
}

VoiceDrop::VoiceDrop(IVoiceList& target, const VoiceDragData& source, Qt::DropAction action)
    : m_target(target), m_data(*voiceDataOf(target.memAPI())), m_source(source),
      m_moves(isWithinDocument() && action != Qt::CopyAction)
{}

bool VoiceDrop::dropOn(short voice) const
{
    if (m_source.importFile)
        return importTo(voice);
    return m_moves ? moveTo(voice) : copyTo(voice);
}

bool VoiceDrop::importTo(short voice) const
{
    bool changed = false;
    for (int i = 0; i < voiceCount() && voice + i < m_target.voiceCount(); ++i) {
        changed |=
            m_data.copyToMainVoices(m_source.importFile, m_source.bank, short(m_source.voices.first + i),
                                    m_target.bank(), short(voice + i), true);
    }
    return changed;
}

bool VoiceDrop::moveTo(short voice) const
{
    const auto [first, last] = m_source.voices;
    const bool alreadyThere = voice >= first && voice <= last + 1;
    if (m_source.bank != m_target.bank() || alreadyThere ||
        !m_data.moveVoices(m_source.bank, first, last, voice))
        return false;
    if (m_target.view().selectionMode() == QAbstractItemView::SingleSelection) {
        // A list that selects one voice selects the moved voice nearest to where the drop was.
        const short nearest = voice < first ? voice : short(voice - 1);
        m_target.selectVoices({nearest, nearest});
    } else {
        selectFrom(voice < first ? voice : voice - voiceCount());
    }
    return true;
}

bool VoiceDrop::copyTo(short voice) const
{
    const auto [first, last] = m_source.voices;
    const bool ontoItself = isWithinDocument() && m_source.bank == m_target.bank() && voice == first;
    IVantoVoiceData* source = voiceDataOf(m_source.document);
    QByteArray voices;
    if (ontoItself || !source || !source->getVoiceData(m_source.bank, first, last, voices))
        return false;
    m_data.setVoiceData(m_target.bank(), voice, voices);
    if (isWithinDocument())
        selectFrom(voice);
    return true;
}

void VoiceDrop::selectFrom(int voice) const
{
    m_target.selectVoices({short(voice), short(voice + voiceCount() - 1)});
}
