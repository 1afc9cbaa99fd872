#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>

class QWidget;

/// Mouse and keys that come through the X server, as a user's do. Each call returns before the editor has
/// seen the input, so wait for what it should bring about.
namespace input {

void click(const QWidget& widget, QPoint at, int times = 1);
void drag(const QWidget& widget, QPoint from, QPoint to);
/// Clicks the wheel's buttons, such as "4" for up and "7" for right, with a key such as "alt" held.
void turnWheel(const QWidget& widget, QPoint at, const QStringList& buttons, const QString& held = {});

/// Clicks the visible button of that text.
void clickButton(const QWidget& window, const QString& text);

/// Both first give the window the focus, which no window manager does here.
void press(QWidget& window, const QString& keys);
void type(QWidget& window, const QString& text);

} // namespace input
