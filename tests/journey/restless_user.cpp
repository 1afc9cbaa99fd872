/*
 * Plays a user who operates random controls, menu items and dialogs of the editor, with choices
 * drawn from the shared dice. Controls are worked by direct calls or by events sent to the widget.
 * A dialog that no test has scripted comes to answer() through the rig's fallback, which may use
 * its controls, nested dialogs included, and then closes it. A timer runs beside this to leave
 * popups, whose own event loop could otherwise hold up the call that opened them. Since an event
 * can destroy its target, widgets are tracked through QPointer.
 */
#include "tests/journey/restless_user.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QScopedValueRollback>
#include <QTest>

namespace {

// Dialogs opened from dialogs beyond this depth are only cancelled, so the nesting comes to an
// end.
constexpr int kDeepestDialog = 3;
constexpr int kMostStepsInADialog = 8;
constexpr int kPopupPollMs = 5;

constexpr Qt::Key kKeys[] = {Qt::Key_Up,     Qt::Key_Down,   Qt::Key_Left,  Qt::Key_Right,
                             Qt::Key_End,    Qt::Key_Home,   Qt::Key_Space, Qt::Key_PageDown,
                             Qt::Key_Return, Qt::Key_Delete, Qt::Key_A,     Qt::Key_F2};

/// The manual opens in another program.
bool staysInTheEditor(const QString& text)
{
    // The ampersand marks a shortcut letter, so "&Manual" has to be recognised as well.
    return !QString(text).remove('&').contains("Manual");
}

QPoint anyPoint(Dice& dice, const QWidget& widget)
{
    return {dice.below(widget.width()), dice.below(widget.height())};
}

/// Unlike Qt Test's functions, this copes with a control that the event destroys or that ignores it.
void sendMouse(QWidget* control, QEvent::Type type, QPoint point)
{
    // The control may have been destroyed by the event before this one.
    if (!control)
        return;
    // As Qt reports them: a move has no button of its own but the left one held, and a release
    // names the left button with none held any more.
    QMouseEvent event(type, point, control->mapToGlobal(point),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(control, &event);
}

/// A paced bank takes minutes. A transmit that never gets going keeps its dialog, which fails the test.
void dismissWhenUnderWay(QDialog& progress)
{
    constexpr int kPatienceMs = 1000;
    // As a child of the dialog, the timer ends with it. It looks again each second until the bar
    // has moved.
    auto* timer = new QTimer(&progress);
    timer->callOnTimeout(&progress, [&progress] {
        if (progress.findChild<QProgressBar*>()->value() > 0)
            progress.reject();
    });
    timer->start(kPatienceMs);
}

} // namespace

RestlessUser::RestlessUser(EditorRig& rig, Dice& dice) : m_rig(rig), m_dice(dice)
{
    rig.dialogs().setFallback([this](QDialog& dialog) { answer(dialog); });
    connect(&m_popupTimer, &QTimer::timeout, this, &RestlessUser::leavePopup);
    m_popupTimer.start(kPopupPollMs);
}

RestlessUser::~RestlessUser()
{
    // The former fallback captured this object, and the rig lives on, so it is replaced by one
    // that simply cancels.
    m_rig.dialogs().setFallback([](QDialog& dialog) { dialog.reject(); });
}

void RestlessUser::useAnyControl(QWidget& window)
{
    QWidgetList controls = window.findChildren<QWidget*>();
    // Leaves out captions and frames, what is hidden or disabled, and children that are top-level
    // windows of their own, such as a dialog.
    controls.removeIf([&](const QWidget* control) {
        const bool inert = control->inherits("CCaption") || control->inherits("CGroupFrame");
        return inert || !control->isVisible() || !control->isEnabled() ||
               control->window() != window.window() ||
               !staysInTheEditor(control->property("text").toString() + control->toolTip());
    });
    if (controls.isEmpty())
        return;

    QWidget* control = m_dice.pick(controls);
    // A slider is set directly half the time; if it takes the focus, the other half splits evenly
    // into a key press and a drag.
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->click();
    else if (auto* slider = qobject_cast<QAbstractSlider*>(control); slider && m_dice.oneIn(2))
        slider->setValue(m_dice.between(slider->minimum(), slider->maximum()));
    else if (control->focusPolicy() != Qt::NoFocus && m_dice.oneIn(2))
        QTest::keyClick(control, m_dice.pick(kKeys));
    else
        drag(*control);
    leavePopup();
}

void RestlessUser::drag(QWidget& control)
{
    const QPointer<QWidget> alive(&control);
    const QPoint from = anyPoint(m_dice, control);
    // A drag out of a list would start the system's drag and drop, which waits for a real mouse.
    const bool isList = control.parent()->inherits("QAbstractItemView");
    const QPoint to = isList || m_dice.oneIn(2) ? from : anyPoint(m_dice, control);

    sendMouse(alive, QEvent::MouseButtonPress, from);
    if (to != from)
        sendMouse(alive, QEvent::MouseMove, to);
    sendMouse(alive, QEvent::MouseButtonRelease, to);
    // Together with the press and release before it, this makes the event sequence of a double
    // click.
    if (m_dice.oneIn(3)) {
        sendMouse(alive, QEvent::MouseButtonDblClick, to);
        sendMouse(alive, QEvent::MouseButtonRelease, to);
    }
}

// Two steps down and Return choose an entry. Any of the keys may close or destroy the popup, so it
// is checked before each, and closed at the end if it is still there.
void RestlessUser::leavePopup()
{
    const QPointer<QWidget> popup = QApplication::activePopupWidget();
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}) {
        if (popup && popup->isVisible())
            QTest::keyClick(popup->focusWidget() ? popup->focusWidget() : popup.data(), key);
    }
    if (popup)
        popup->close();
}

void RestlessUser::useAnyMenuItem()
{
    const auto* bar = m_rig.window().centralWidget()->findChild<QMenuBar*>();
    if (!bar || bar->actions().isEmpty())
        return;
    QMenu* menu = m_dice.pick(bar->actions())->menu();
    // Triggers the item without showing the menu, so a menu that fills itself on opening has to be
    // told here.
    emit menu->aboutToShow();
    QAction* item = menu->isEmpty() ? nullptr : m_dice.pick(menu->actions());
    if (item && item->isEnabled() && staysInTheEditor(item->text()))
        item->trigger();
}

void RestlessUser::answer(QDialog& dialog)
{
    // Counts this dialog until answer() returns; a dialog opened meanwhile comes in again with a
    // higher count.
    const QScopedValueRollback depth(m_openDialogs, m_openDialogs + 1);
    const QPointer<QDialog> alive(&dialog);
    const auto isOpen = [&] { return alive && alive->isVisible(); };

    // A patient user leaves a transmit alone. Otherwise three in four are dismissed once under
    // way, and the fourth is handled like any other dialog.
    if (dialog.inherits("TransmittingDialog") && (m_patient || !m_dice.oneIn(4)))
        return m_patient ? void() : dismissWhenUnderWay(dialog);
    if (!m_patient && m_openDialogs <= kDeepestDialog) {
        if (interruption && m_dice.oneIn(8))
            interruption();
        if (isOpen() && dialog.inherits("QFileDialog"))
            chooseFile(dialog);
        for (int steps = m_dice.below(kMostStepsInADialog); steps > 0 && isOpen(); --steps) {
            if (!dialog.inherits("QFileDialog"))
                useAnyControl(dialog);
            QApplication::processEvents();
        }
    }
    // Stop comes before the rejection, so that a running operation is ended first; it may close
    // the dialog by itself.
    if (QAbstractButton* stop = isOpen() ? findButton(dialog, "Stop") : nullptr)
        stop->click();
    if (isOpen())
        dialog.reject();
    // A recall that is cancelled keeps its dialog until it has ended.
    if (isOpen())
        QTimer::singleShot(kPopupPollMs, this, [this, alive] {
            if (alive && alive->isVisible())
                answer(*alive);
        });
}

void RestlessUser::chooseFile(QDialog& dialog)
{
    const bool forProject = dialog.windowTitle().contains("Project");
    // With just two names, a later open can meet a file that an earlier save has written.
    const QString name = m_dice.pick({"one", "two"}) + QString(forProject ? ".vproj" : ".w9e");
    dialog.findChild<QLineEdit*>("fileNameEdit")->setText(scratchPath(name));
    dialog.accept();
}
