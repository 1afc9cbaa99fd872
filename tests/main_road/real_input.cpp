/*
 * Turns clicks, drags, wheel notches and keys into xdotool commands. Pointer input is aimed by
 * screen position, while keys go to whichever window has the focus, so the window is activated
 * first.
 */
#include "tests/main_road/real_input.h"

#include "tests/support/dialog_script.h"
#include "tests/support/test_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Blocks until xdotool exits; a program that can't be started gives a negative code and fails here
// too.
void xdotool(const QStringList& arguments)
{
    EXPECT_EQ(QProcess::execute("xdotool", arguments), 0);
}

// Only builds the arguments, so that callers can chain the move with what follows in one command.
QStringList moveTo(const QWidget& widget, QPoint point)
{
    EXPECT_TRUE(QTest::qWaitForWindowExposed(widget.window(), 60000));
    const QPoint global = widget.mapToGlobal(point);
    return {"mousemove", QString::number(global.x()), QString::number(global.y())};
}

void focus(QWidget& window)
{
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window, 60000));
    window.activateWindow();
    EXPECT_TRUE(waitUntil([&] { return QApplication::activeWindow() == &window; }));
}

} // namespace

// With one millisecond between repeats, two clicks count as a double click.
void input::click(const QWidget& widget, QPoint at, int times)
{
    xdotool(moveTo(widget, at) +
            QStringList{"click", "--repeat", QString::number(times), "--delay", "1", "1"});
}

void input::drag(const QWidget& widget, QPoint from, QPoint to)
{
    xdotool(moveTo(widget, from) + QStringList{"mousedown", "1"} + moveTo(widget, to) +
            QStringList{"mouseup", "1"});
}

void input::turnWheel(const QWidget& widget, QPoint at, const QStringList& buttons, const QString& held)
{
    QStringList arguments = moveTo(widget, at);
    if (!held.isEmpty())
        arguments << "keydown" << held;
    for (const QString& button : buttons)
        arguments << "click" << button;
    // Without this the key would stay down in the X server and alter later input.
    if (!held.isEmpty())
        arguments << "keyup" << held;
    xdotool(arguments);
}

void input::clickButton(const QWidget& window, const QString& text)
{
    const QAbstractButton* button = findButton(window, text);
    // Returns on null, before the button is dereferenced below.
    ASSERT_TRUE(button) << text.toStdString();
    click(*button, button->rect().center());
}

void input::press(QWidget& window, const QString& keys)
{
    focus(window);
    xdotool({"key", keys});
}

// Sends the text character by character, so "ctrl+a" would arrive as six letters and not as a
// shortcut.
void input::type(QWidget& window, const QString& text)
{
    focus(window);
    xdotool({"type", "--delay", "1", text});
}
