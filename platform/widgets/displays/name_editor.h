#pragma once

#include "platform/widgets/control_look.h"

#include <QLineEdit>

/// A one-line editor in a dark well. Return accepts the text, and so does leaving the editor after typing;
/// Escape aborts. A read-only editor reports neither.
class VANTO_EXPORT CNameEditor : public QLineEdit, public ControlLook {
    Q_OBJECT

public:
    explicit CNameEditor(QWidget* parent = nullptr, const QString& name = {});

signals:
    void acceptEdit();
    void abortEdit();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};
