#pragma once

#include <QImage>
#include <QWidget>

#include <array>
#include <optional>

/// An 88-key piano keyboard (notes 21 to 108) of 520 x 33 pixels, played with the mouse or, while it has the
/// focus, with the arrow keys and Space. At most one note sounds at a time. GUI thread only.
class CKeyboard : public QWidget {
    Q_OBJECT

public:
    static constexpr int kLowestNote = 21;
    static constexpr int kHighestNote = 108;
    static constexpr int kNoKey = -1;

    struct KeyShape {
        QRect first;  ///< a black key, or the lower part of a white one
        QRect second; ///< the part of a white key between the black keys
        bool black = false;
    };

    explicit CKeyboard(QWidget* parent = nullptr, const QString& name = {});

    /// Nothing for a note that the keyboard does not show.
    static std::optional<KeyShape> keyGeometry(int note);
    /// The note under a point, or kNoKey.
    static int keyAt(int x, int y);
    /// "C" for every C.
    static QString pitchName(int note);
    /// "C 3" for note 60; empty below note 24.
    static QString noteName(int note);

    /// Releases the last key and presses `note` (none for kNoKey). Pressing the last key again needs `force`.
    void pressKey(int note, bool force);
    /// Highlights a note and makes it the last key, without sounding it.
    void markKey(int note);
    bool isHighlighted(int note) const;
    int lastKey() const { return m_lastKey; }

    /// When set, only `lowKey` to `highKey` can be pressed, and the last key stays highlighted once released.
    bool rangeLimited = false;
    int lowKey = kLowestNote;
    int highKey = kHighestNote;

signals:
    void keyOn(int note);
    void keyOff(int note);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool isPlayable(int note) const;
    void hold(int note);
    void releaseLastKey();
    void endNote();

    /// Whether every key of that octave (from C, 12 notes long) is shown and looks as it does at rest.
    bool isAtRest(int octave) const;
    /// The keys of an octave one by one, the white ones first; `atRest` paints them as isAtRest() sees them.
    void paintOctave(QPainter& painter, int octave, bool atRest) const;
    void paintKey(QPainter& painter, const KeyShape& shape, bool highlighted, bool playable) const;
    /// An octave at rest below the focus line, drawn for one image format and pixel ratio and kept.
    const QImage& octaveAtRest(QImage::Format format, qreal ratio) const;

    std::array<int, 128> m_keyCounts{};
    int m_lastKey = kNoKey;
    int m_recentKey = 60;          ///< where the arrow keys go on from
    quint32 m_playingScanCode = 0; ///< the computer key that played last, where the system tells it
    bool m_sounding = false;
    mutable QImage m_octaveAtRest;
};
