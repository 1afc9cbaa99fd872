#include "addons/common/forms/keyboard.h"

#include "platform/widgets/theme.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr QSize kSize(520, 33);
constexpr int kOctave = 12;
constexpr int kWhiteWidth = 10;
constexpr int kOctaveWidth = 7 * kWhiteWidth;
constexpr int kOriginOfNoteZero = -120;
constexpr int kKeyTop = 2;
constexpr int kBlackBottom = 21;
constexpr int kWhiteBottom = 33;
constexpr int kFirstNamedNote = 24;
/// The pictures of whole octaves start below the focus line.
constexpr int kPictureTop = kKeyTop - 1;

constexpr QColor kIvory(228, 232, 237);
constexpr QColor kEbony(20, 23, 28);
constexpr QColor kUnplayable(104, 111, 122);

/// For a white key the cuts are what the black keys take from its upper part; for a black key, how far it
/// reaches to either side of the border between its white neighbours.
struct Semitone {
    const char* name;
    bool black;
    int leftCut;
    int rightCut;
};

constexpr std::array<Semitone, kOctave> kSemitones = {{
    {"C", false, 0, 4},
    {"C#", true, 5, 2},
    {"D", false, 2, 3},
    {"D#", true, 3, 4},
    {"E", false, 4, 0},
    {"F", false, 0, 4},
    {"F#", true, 5, 2},
    {"G", false, 2, 4},
    {"G#", true, 4, 3},
    {"A", false, 3, 3},
    {"A#", true, 3, 4},
    {"B", false, 4, 0},
}};

QRect between(int left, int top, int right, int bottom)
{
    return {QPoint(left, top), QPoint(right, bottom)};
}

int octaveLeft(int octave)
{
    return kOriginOfNoteZero + octave * kOctaveWidth;
}

/// The image that the painter draws on, when a picture drawn for its format and pixel ratio, placed on whole
/// device pixels, gives the very pixels that drawing there gives; then also that ratio. Otherwise null. At a
/// ratio of one a key's outline is drawn as a thin line, whose corners come out a shade apart from one place
/// to the next, so a picture cannot stand in for it there.
const QImage* pictureTarget(QPainter& painter, qreal& ratio)
{
    const QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || !engine->paintDevice() ||
        engine->paintDevice()->devType() != QInternal::Image)
        return nullptr;
    const QTransform& transform = painter.deviceTransform();
    const auto whole = [](qreal value) { return value == std::floor(value); };
    ratio = transform.m11();
    if (painter.worldTransform().type() > QTransform::TxTranslate || transform.type() > QTransform::TxScale ||
        transform.m22() != ratio || ratio < 2 || !whole(ratio) || !whole(transform.dx()) ||
        !whole(transform.dy()) || painter.opacity() != 1 ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return nullptr;
    return static_cast<const QImage*>(engine->paintDevice());
}

int keyUnder(const QMouseEvent& event)
{
    const QPoint point = event.position().toPoint();
    return CKeyboard::keyAt(point.x(), point.y());
}

/// How far a computer key moves from the note played last; nothing for a key that does not play.
std::optional<int> intervalOf(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Space:
        return 0;
    case Qt::Key_Left:
        return -1;
    case Qt::Key_Right:
        return 1;
    case Qt::Key_Down:
        return -kOctave;
    case Qt::Key_Up:
        return kOctave;
    default:
        return {};
    }
}

} // namespace

CKeyboard::CKeyboard(QWidget* parent, const QString& name) : QWidget(parent)
{
    setObjectName(name);
    setAccessibleName(tr("Keyboard"));
    setFixedSize(kSize);
    setCursor(Qt::PointingHandCursor);
    setContextMenuPolicy(Qt::PreventContextMenu);
    // A click takes the focus too, so that the arrow keys then play here.
    setFocusPolicy(Qt::StrongFocus);
}

std::optional<CKeyboard::KeyShape> CKeyboard::keyGeometry(int note)
{
    if (note < kLowestNote || note > kHighestNote)
        return {};
    const int step = note % kOctave;
    const Semitone& semitone = kSemitones.at(step);
    const int whiteKeysBefore = (step > 4 ? step + 1 : step) / 2;
    const int left = kOriginOfNoteZero + note / kOctave * kOctaveWidth + whiteKeysBefore * kWhiteWidth;
    const int right = left + kWhiteWidth - 1;
    const int leftCut = note == kLowestNote ? 0 : semitone.leftCut;
    const int rightCut = note == kHighestNote ? 0 : semitone.rightCut;
    if (semitone.black)
        return KeyShape{between(right + 1 - leftCut, kKeyTop, right + rightCut, kBlackBottom), {}, true};
    return KeyShape{between(left, kBlackBottom + 1, right, kWhiteBottom),
                    between(left + leftCut, kKeyTop, right - rightCut, kBlackBottom)};
}

int CKeyboard::keyAt(int x, int y)
{
    // Upwards, so that a white key wins the column it shares with the next black key.
    for (int note = kLowestNote; note <= kHighestNote; ++note) {
        const KeyShape shape = *keyGeometry(note);
        if (shape.first.contains(x, y) || shape.second.contains(x, y))
            return note;
    }
    return kNoKey;
}

QString CKeyboard::pitchName(int note)
{
    return note < 0 ? QString() : kSemitones.at(note % kOctave).name;
}

QString CKeyboard::noteName(int note)
{
    const int offset = note - kFirstNamedNote;
    if (offset < 0)
        return {};
    return QStringLiteral("%1 %2").arg(pitchName(note)).arg(offset / kOctave);
}

void CKeyboard::pressKey(int note, bool force)
{
    if ((note == m_lastKey && !force) || !isPlayable(note))
        return;
    releaseLastKey();
    if (note == kNoKey)
        return;
    hold(note);
    m_sounding = true;
    emit keyOn(note);
}

void CKeyboard::markKey(int note)
{
    if (note >= lowKey && note <= highKey)
        hold(note);
}

bool CKeyboard::isHighlighted(int note) const
{
    return m_keyCounts.at(note) > 0;
}

bool CKeyboard::isPlayable(int note) const
{
    return !rangeLimited || (note >= lowKey && note <= highKey);
}

void CKeyboard::hold(int note)
{
    ++m_keyCounts.at(note);
    m_lastKey = m_recentKey = note;
    update();
}

void CKeyboard::releaseLastKey()
{
    if (m_lastKey == kNoKey)
        return;
    const int note = std::exchange(m_lastKey, kNoKey);
    --m_keyCounts.at(note);
    m_sounding = false;
    update();
    emit keyOff(note);
}

void CKeyboard::endNote()
{
    if (!rangeLimited)
        releaseLastKey();
    else if (std::exchange(m_sounding, false))
        emit keyOff(m_lastKey);
}

void CKeyboard::mousePressEvent(QMouseEvent* event)
{
    if (const int note = keyUnder(*event); note != kNoKey)
        pressKey(note, true);
}

void CKeyboard::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons().testFlag(Qt::LeftButton))
        pressKey(keyUnder(*event), false);
}

void CKeyboard::mouseReleaseEvent(QMouseEvent*)
{
    endNote();
}

void CKeyboard::keyPressEvent(QKeyEvent* event)
{
    const std::optional<int> interval = intervalOf(*event);
    if (!interval)
        return QWidget::keyPressEvent(event);
    pressKey(std::clamp(m_recentKey + *interval, lowKey, highKey), !event->isAutoRepeat());
    if (!event->isAutoRepeat())
        m_playingScanCode = event->nativeScanCode();
}

void CKeyboard::keyReleaseEvent(QKeyEvent* event)
{
    // A key of the number pad comes back as another key when Shift or Num Lock changed while it was held,
    // so the key that played is known by where it lies too.
    const bool playedHere = m_playingScanCode != 0 && event->nativeScanCode() == m_playingScanCode;
    if (!intervalOf(*event) && !playedHere)
        QWidget::keyReleaseEvent(event);
    else if (!event->isAutoRepeat()) {
        m_playingScanCode = 0;
        endNote();
    }
}

// The release would go elsewhere after these two, and the note would hang.

void CKeyboard::focusOutEvent(QFocusEvent* event)
{
    endNote();
    QWidget::focusOutEvent(event);
}

void CKeyboard::hideEvent(QHideEvent*)
{
    endNote();
}

void CKeyboard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), theme::kShadow);
    painter.fillRect(0, 0, width(), kKeyTop - 1, hasFocus() ? theme::kFocus : theme::kSelection);
    // No key reaches into the next octave, and no octave's number into a key, so the octaves can be drawn in
    // turn. Drawing 88 keys costs far more than placing the pictures of a whole octave.
    qreal ratio = 0;
    const QImage* target = pictureTarget(painter, ratio);
    for (int octave = kLowestNote / kOctave; octave <= kHighestNote / kOctave; ++octave) {
        if (target && isAtRest(octave))
            painter.drawImage(QPointF(octaveLeft(octave), kPictureTop),
                              octaveAtRest(target->format(), ratio));
        else
            paintOctave(painter, octave, false);
        if (const int c = octave * kOctave; c >= kLowestNote) {
            const QString number = QString::number((c - kFirstNamedNote) / kOctave);
            theme::paintText(painter, keyGeometry(c)->first.adjusted(0, 0, -1, -1), number,
                             theme::font(theme::Font::Legend), theme::kWire);
        }
    }
}

bool CKeyboard::isAtRest(int octave) const
{
    const int c = octave * kOctave;
    if (c < kLowestNote || c + kOctave - 1 > kHighestNote)
        return false;
    for (int note = c; note < c + kOctave; ++note) {
        if (isHighlighted(note) || (!kSemitones.at(note % kOctave).black && !isPlayable(note)))
            return false;
    }
    return true;
}

void CKeyboard::paintOctave(QPainter& painter, int octave, bool atRest) const
{
    for (const bool black : {false, true}) {
        for (int note = octave * kOctave; note < (octave + 1) * kOctave; ++note) {
            const std::optional<KeyShape> shape = keyGeometry(note);
            if (shape && shape->black == black)
                paintKey(painter, *shape, !atRest && isHighlighted(note), atRest || isPlayable(note));
        }
    }
}

void CKeyboard::paintKey(QPainter& painter, const KeyShape& shape, bool highlighted, bool playable) const
{
    if (shape.black) {
        theme::paintBox(painter, shape.first.adjusted(0, -1, 0, 0), highlighted ? theme::kValue : kEbony,
                        theme::kShadow, 1);
        if (!highlighted)
            painter.fillRect(shape.first.adjusted(2, shape.first.height() - 4, -2, -2), theme::kRaised);
        return;
    }
    const QRect key = between(shape.first.left(), kKeyTop, shape.first.right() - 1, height() - 1);
    const QColor face = highlighted ? theme::kValue : playable ? kIvory : kUnplayable;
    theme::paintBox(painter, key, face, face, 1);
}

const QImage& CKeyboard::octaveAtRest(QImage::Format format, qreal ratio) const
{
    if (!m_octaveAtRest.isNull() && m_octaveAtRest.format() == format &&
        m_octaveAtRest.devicePixelRatio() == ratio)
        return m_octaveAtRest;
    // Drawn as the keyboard draws it, on the same ground, so that it gives the very same pixels.
    const QSize size(kOctaveWidth, height() - kPictureTop);
    QImage picture((QSizeF(size) * ratio).toSize(), format);
    picture.setDevicePixelRatio(ratio);
    QPainter painter(&picture);
    painter.fillRect(QRect(QPoint(), size), theme::kShadow);
    constexpr int kSample = kFirstNamedNote / kOctave;
    painter.translate(-octaveLeft(kSample), -kPictureTop);
    paintOctave(painter, kSample, true);
    painter.end();
    m_octaveAtRest = picture;
    return m_octaveAtRest;
}
