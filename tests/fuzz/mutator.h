#pragma once

#include "tests/support/dice.h"

#include <QByteArray>

/// Damages sound input, a little at a time, so that most of it gets past the first checks.
class Mutator : public Dice {
public:
    using Dice::Dice;

    /// Overwrites a few of the `length` bytes from `start` on. The size stays.
    void overwrite(QByteArray& bytes, qsizetype start, qsizetype length);
    /// Overwrites anywhere, and now and then cuts, removes or inserts.
    void damage(QByteArray& bytes);
    /// For files of sections, keys and comma-separated values: changes tokens and moves or drops lines.
    void damageText(QByteArray& text);

    QByteArray noise(int size);

private:
    QByteArray patch();
    QByteArray withOtherToken(const QByteArray& line, const QByteArray& donor);
};
