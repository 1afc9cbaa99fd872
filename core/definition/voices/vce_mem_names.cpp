// The names of stored voices.

#include "core/definition/blocks/editor_blk.h"
#include "core/definition/voices/vce_mem.h"
#include "platform/utilities/utilities.h"

namespace {

constexpr int kNumberWidth = 3;
// The largest number that fits the three characters.
constexpr int kLastNumber = 999;

QString withoutPadding(QString name, char terminator)
{
    // Trailing spaces are padding only where the terminator is itself a space; with another
    // terminator they belong to the name.
    while (terminator == ' ' && name.endsWith(u' '))
        name.chop(1);
    return name;
}

} // namespace

QString CVceMem::fieldText(ByteView field) const
{
    // Without a NUL the search ends at the field's end and the whole field is read.
    const auto length = std::ranges::find(field, 0) - field.begin();
    return withoutPadding(QString::fromLatin1(reinterpret_cast<const char*>(field.data()), length),
                          m_blocks->nameTerminator());
}

ByteSpan CVceMem::nameField(int category, int voice)
{
    const VCEMEM_INFO* info = this->category(category);
    const auto field = info ? findVoice(category, voice, info->nameField.address) : std::nullopt;
    return field ? field->first(info->nameField.length) : ByteSpan();
}

QString CVceMem::voiceName(int category, int voice)
{
    return fieldText(nameField(category, voice));
}

void CVceMem::setVoiceName(int category, int voice, const QString& name)
{
    const ByteSpan field = nameField(category, voice);
    const char terminator = m_blocks->nameTerminator();
    // Filling first clears the old name. Five bytes of name in a field of ten give the name, the
    // terminator and four spaces; a name that fills the field leaves no room for the terminator,
    // which is cut off.
    std::ranges::fill(field, ' ');
    copyClipped(byteView(NS_Utilities::voiceNameBytes(name).append(terminator)), field);
}

QSet<QString> CVceMem::reservedNames(int category, int exceptVoice)
{
    const ByteView firstField = nameField(category, 0);
    if (firstField.empty() || m_categories[category].duplicatesAllowed)
        return {};
    // The name lies at the same place in every voice, so it is looked up once.
    const std::vector<Bytes>& voices = m_categories[category].voices;
    // The distance from the start of voice 0 to its name field, which is then applied to each
    // voice.
    const auto offset = firstField.data() - voices.front().data();
    QSet<QString> names;
    for (int voice = 0; voice < std::ssize(voices); ++voice) {
        if (voice != exceptVoice)
            names.insert(fieldText(ByteView(voices[voice]).subspan(offset, firstField.size())).toLower());
    }
    return names;
}

bool CVceMem::isNameUsed(int category, const QString& name, int exceptVoice)
{
    return reservedNames(category, exceptVoice).contains(name.toLower());
}

bool CVceMem::makeUniqueName(int category, QString& name, int maxLength)
{
    // No voice has number -1, so none is left out.
    const QSet<QString> reserved = reservedNames(category, -1);
    // The base is shortened to leave room for the number: with a limit of 10, "Grand Piano"
    // becomes "Grand P" and the first candidate is "Grand P  1".
    const QString base = name.left(std::max(maxLength - kNumberWidth, 0));
    for (int number = 1; number <= kLastNumber; ++number) {
        const QString candidate = base + QString::number(number).rightJustified(kNumberWidth);
        if (!reserved.contains(candidate.toLower())) {
            name = candidate;
            return true;
        }
    }
    // With all 999 numbers taken, `name` keeps its old value.
    return false;
}

void CVceMem::renameIfUsed(int category, int voice)
{
    QString name = voiceName(category, voice);
    // The voice itself is left out of the comparison, or its own name would count as used. When no
    // free name is found, the voice keeps the duplicate. An unknown category has no reserved
    // names, so it is not indexed here.
    if (isNameUsed(category, name, voice) &&
        makeUniqueName(category, name, m_categories[category].nameField.length))
        setVoiceName(category, voice, name);
}
