#pragma once

#include "contracts/iclient_services.h"
#include "contracts/iprefs_query.h"
#include "platform/appserver/workspace.h"
#include "platform/memapi/imem_api.h"
#include "tests/shell/recording_host.h"
#include "tests/shell/scripted_add_on.h"

#include <gmock/gmock.h>

/// One of the shell's exports. The library is loaded from a folder of its own, which also holds the
/// scripted add-on under an upper-case ending and some files that are no add-ons.
void* shellExport(const char* name);
HRESULT callShell(const char* name);
QString shellFolder();

/// Runs `call` on another thread while this one runs the event loop.
void onHostThread(const std::function<void()>& call);
/// The same while the GUI thread stands still; `call` must not wait for it.
void whileGuiIsBlocked(const std::function<void()>& call);

/// The real shell and core between a recording host and a scripted add-on. Rigs must not overlap.
class ShellRig {
public:
    static constexpr PageRect kPageRect{0, 0, 900, 600};

    /// Creates the plug-in and its page, nothing more.
    ShellRig();
    ~ShellRig();

    HRESULT initialise();
    void activate();
    /// Activates and shows the page, and waits for the windows.
    void show();
    void start();
    void choosePorts();

    QByteArray save();
    HRESULT load(const QByteArray& project);

    template <class Interface>
    TComPtr<Interface> as() const
    {
        return queryInterface<Interface>(plugin.get());
    }
    IMemAPI& core() const { return *addOn.core; }
    IPrefsQuery& prefs() const { return *core().MAPI_prefs(); }
    IClientServices& services() const { return *addOn.services; }
    CWorkspace& workspace() const { return *core().MAPI_workspace(); }
    /// Whether another thread could take the core's lock.
    bool coreIsFree() const;

    ScriptedWindow* open(int index);
    ScriptedWindow* find(int index);
    /// The titles of the open windows, the topmost last.
    QStringList openWindows() const;

    ScriptedAddOn addOn;
    RecordingHost host;
    QWidget container;
    TComPtr<IHXInitialise> plugin;
    TComPtr<IPropertyPage> page;
};
