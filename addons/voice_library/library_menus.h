#pragma once

#include <QObject>

class QMenu;
class VoiceLibrary;
class VoiceLibraryAddOn;

/// Keeps the shell's menu items in step with the library window, which owns it, and lists the open
/// editors under "&Windows". GUI thread.
class LibraryMenus : public QObject {
public:
    LibraryMenus(VoiceLibrary& window, VoiceLibraryAddOn& addOn);
    /// Leaves the items as they must be without a library window.
    ~LibraryMenus() override;

    /// Follows the shell's present menus. Calling it again for the same ones does no harm.
    void connectMenus();

private:
    QMenu* menu(int id) const;
    void refreshItems();
    void OnPopupFileMenu();
    void OnPopupEditMenu();
    void OnPopupSetupMenu();
    void OnPopupWindowsMenu();
    /// Shows the window at that place of the workspace's list, and gives it the focus.
    void OnWindowsMenuActivated(int position);

    VoiceLibrary& m_window;
    VoiceLibraryAddOn& m_addOn;
};
