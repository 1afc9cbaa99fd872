#pragma once

#include <QWidget>

class IMemAPI;

/// What the add-on's windows share: a fixed size, pop-ups that list the core's texts, and compare mode.
/// The workspace owns them and keeps them, hidden, when they are closed. GUI thread.
class LFOForm : public QWidget {
    Q_OBJECT

public:
    /// Null until a core is attached.
    virtual IMemAPI* memAPI() const { return nullptr; }

public slots:
    /// Connects the window to the core, once its parameter widgets are bound.
    virtual void connectMemAPI();
    /// Disables the switches and pop-ups while comparing. The other controls refuse input by themselves.
    virtual void OnEnterCompareMode(bool compare);
    /// Fills the bound pop-ups' items from the parameters' texts.
    void initComboBoxesFromMemAPI();

protected:
    /// The window is named after its class.
    LFOForm(const QMetaObject& formClass, QSize size);

    /// Supplied by the add-on, since a form does not know the shell.
    virtual void openUserLFOEditor() {}
};
