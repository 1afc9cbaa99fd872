#pragma once

#include "contracts/editors.h"
#include "shell/add_on_list.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <optional>

class CUserInterfaceServer;

/// How an editor is to be opened.
struct OpenOptions {
    RecordKind recordKind = RecordKind::Window;
    /// The position of the frame and the size of the window, for a window that is not open yet.
    std::optional<QRect> geometry;
    bool activate = true;
    /// The caller takes the window, so a dialog with EI_ReturnWidget is not run.
    bool windowWanted = true;
};

/// Carries out one request to open editors, as their records say. GUI thread.
class EditorOpener {
public:
    EditorOpener(CUserInterfaceServer& manager, const OpenOptions& options)
        : m_manager(manager), m_options(options)
    {}

    /// Opens editor `index` of one add-on, or for 0 those with EI_OpenAtStart. Answers the last window
    /// opened; null after a dialog or a command.
    QWidget* openEditorWindow(const TAddOnDescriptor& descriptor, int index);

private:
    QWidget* open(const EditorInfo& info, int index);
    void closeOtherEditors(const EditorInfo& info, int index);
    QWidget* create(const EditorInfo& info, const QString& key, int number);
    void reportNoRoom(const EditorInfo& info);
    void runDialog(const QPointer<QWidget>& dialog, IEditorExtensions* extensions);
    void place(QWidget* window);
    void activate(QWidget* window, const QString& key);

    CUserInterfaceServer& m_manager;
    const OpenOptions m_options;
    bool m_dialogHasRun = false;
};
