#pragma once

#include "platform/widgets/control_look.h"

#include <QFrame>
#include <QLabel>
#include <QTabWidget>

/// A caption on a panel: a transparent label that sets a long text smaller, and elides it with a tool tip
/// when that is not enough.
class VANTO_EXPORT CCaption : public QLabel, public ControlLook {
    Q_OBJECT

public:
    explicit CCaption(const QString& text, QWidget* parent = nullptr, const QString& name = {},
                      theme::Font font = theme::Font::Caption, const QColor& colour = theme::kCaption);

    /// Hides and shows the caption together with `control` from now on.
    void follow(QWidget& control);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

/// A titled card. It is only a backdrop: the controls on it are its siblings, stacked above it.
class VANTO_EXPORT CGroupFrame : public QFrame {
    Q_OBJECT

public:
    explicit CGroupFrame(const QString& title, QWidget* parent = nullptr, const QString& name = {});

    QString title() const { return accessibleName(); }
    void setTitle(const QString& title);

protected:
    void paintEvent(QPaintEvent* event) override;
};

class VANTO_EXPORT CTabWidget : public QTabWidget {
    Q_OBJECT

public:
    explicit CTabWidget(QWidget* parent = nullptr, const QString& name = {});

    QTabBar* getTabBar() const { return tabBar(); }
};

/// Does nothing. Whoever makes one links, and so loads, this library.
class VANTO_EXPORT CDummy {
public:
    CDummy();
};
