/*
 * Turns sound input into slightly broken input, with every choice drawn from the inherited dice.
 * Bytes and text take separate paths: overwrite() and damage() lay patches over raw bytes, while
 * damageText() works line by line, swaps single values through withOtherToken() and now and then
 * hands one line to damage(). The caller's array is altered in place.
 */
#include "tests/fuzz/mutator.h"

#include <QList>

namespace {

constexpr int kMostChanges = 4;
constexpr int kLongestRun = 600;

constexpr const char* kEdgeBytes[] = {
    "00",   "01",   "7F",       "80",       "FF",       "F0",       "F7",
    "7F7F", "FFFF", "00000000", "7FFFFFFF", "80000000", "FFFFFFFE", "FFFFFFFF",
};

constexpr const char* kEdgeTokens[] = {
    "",    "0",        "1",   "2",    "3",     "4",     "5",          "-1",          "-2",          "16",
    "127", "128",      "255", "256",  "32767", "65536", "2147483647", "-2147483648", "99999999999", "0x7F",
    "FF",  "FFFFFFFF", "x",   "%s%n", "\"",
};

qsizetype valueStart(const QByteArray& line)
{
    // Without a '=' indexOf() gives -1, so the start is 0 and the whole line counts as values; for
    // "key=1,2" it is 4.
    return line.indexOf('=') + 1;
}

} // namespace

QByteArray Mutator::noise(int size)
{
    QByteArray bytes(size, 0);
    for (char& byte : bytes)
        byte = static_cast<char>(below(256));
    return bytes;
}

QByteArray Mutator::patch()
{
    switch (below(6)) {
    case 0:
        return noise(between(1, kLongestRun));
    case 1:
        return QByteArray::fromHex(pick(kEdgeBytes)).repeated(between(1, kLongestRun));
    case 2:
        return QByteArray::fromHex(pick(kEdgeBytes));
    default:
        // Half of the draws end here, with a single byte that leans towards small values.
        return {1, static_cast<char>(below(pick({16, 128, 256})))};
    }
}

void Mutator::overwrite(QByteArray& bytes, qsizetype start, qsizetype length)
{
    const qsizetype end = std::min(start + length, bytes.size());
    for (int changes = between(1, kMostChanges); changes > 0 && start < end; --changes) {
        const qsizetype at = start + below(end - start);
        // Cut at the end of the range, since a repeated four-byte pattern can be 2400 bytes long.
        // Replacing exactly as many bytes as the run has keeps the size.
        const QByteArray run = patch().left(end - at);
        bytes.replace(at, run.size(), run);
    }
}

void Mutator::damage(QByteArray& bytes)
{
    const qsizetype at = below(bytes.size());
    switch (below(8)) {
    case 0:
        return bytes.truncate(at);
    case 1:
        bytes.remove(at, between(1, kMostChanges));
        return;
    case 2:
        bytes.insert(at, patch());
        return;
    default:
        overwrite(bytes, 0, bytes.size());
    }
}

QByteArray Mutator::withOtherToken(const QByteArray& line, const QByteArray& donor)
{
    QList<QByteArray> tokens = line.mid(valueStart(line)).split(',');
    QByteArray& token = tokens[below(tokens.size())];
    // A quarter of the new tokens come from the donor, a quarter are the old number moved by one,
    // and half are edge values. A token that is no number reads as 0 and becomes 1 or -1.
    if (oneIn(4))
        token = pick(donor.mid(valueStart(donor)).split(','));
    else if (oneIn(3))
        token = QByteArray::number(token.toLongLong() + pick({-1, 1}));
    else
        token = pick(kEdgeTokens);
    return line.left(valueStart(line)) + tokens.join(',');
}

void Mutator::damageText(QByteArray& text)
{
    constexpr int kHeadLines = 8;
    constexpr int kNeighbours = 20;

    QList<QByteArray> lines = text.replace('\r', "").split('\n');
    // The start of the text counts as a section, so there is one to pick even without any '['.
    QList<qsizetype> sections{0};
    for (qsizetype at = 0; at < lines.size(); ++at) {
        if (lines[at].startsWith('['))
            sections << at;
    }

    // Most lines are display texts. Counts, offsets and references stand at the head of a section.
    const auto clamped = [&](qsizetype at) { return std::clamp<qsizetype>(at, 0, lines.size() - 1); };
    for (int changes = between(1, kMostChanges); changes > 0; --changes) {
        const qsizetype at =
            oneIn(4) ? below(lines.size()) : clamped(pick(sections) + between(1, kHeadLines));
        const QByteArray neighbour = lines[clamped(at + between(-kNeighbours, kNeighbours))];
        // A dropped line is only emptied: the list keeps its length, and the positions in
        // `sections` hold through all rounds.
        if (oneIn(8))
            lines[at] = oneIn(2) ? neighbour : QByteArray();
        else if (oneIn(12))
            damage(lines[at]);
        else
            lines[at] = withOtherToken(lines[at], neighbour);
    }
    text = lines.join('\n');
}
