/*
 * Sets up the built shell library in a scratch folder, loads it once, and drives it through its
 * exports and component interfaces as a host would. A rig creates the plug-in and page, start()
 * initialises the core and shows the page, and save() and load() pass project bytes through memory
 * streams. The add-on reaches the shell through one variable in its library, so only one rig can
 * be in use at a time.
 */
#include "tests/shell/shell_rig.h"

#include "platform/appserver/app_server.h"
#include "platform/utilities/time_scale.h"
#include "shell/class_ids.h"

#include <QDir>
#include <QFile>

#include <dlfcn.h>
#include <future>

namespace {

/// Links a built library into the shell's folder and loads it from there.
void* install(const QString& built, const QString& name, bool load)
{
    const QString path = shellFolder() + '/' + name;
    QFile::link(buildPath(built), path);
    return load ? dlopen(qPrintable(path), RTLD_NOW) : nullptr;
}

template <class Interface>
TComPtr<Interface> create(const QUuid& classId)
{
    TComPtr<IClassFactory> factory;
    const auto getClassObject = reinterpret_cast<DllGetClassObjectFunction>(shellExport("DllGetClassObject"));
    EXPECT_EQ(getClassObject(classId, IClassFactory::kIid, factory.putVoid()), S_OK);
    TComPtr<Interface> object;
    EXPECT_EQ(factory->CreateInstance(nullptr, Interface::kIid, object.putVoid()), S_OK);
    return object;
}

} // namespace

QString shellFolder()
{
    return scratchPath("editors");
}

void* shellExport(const char* name)
{
    // A static, so this happens once per process, on the first call. The folder is filled before
    // the shell is loaded from it.
    static void* const shell = [] {
        // The shell looks for the libraries that it links in the folder above its own.
        for (const QFileInfo& library : QDir(buildPath("lib/vanto-editor")).entryInfoList({"*.so"}))
            QFile::link(library.filePath(), scratchPath(library.fileName()));
        writeFile(shellFolder() + "/broken.so", "no library");
        install("tests/shell/test_library_null_factory.so", "null_factory.so", false);
        install("tests/shell/test_library_no_export.so", "no_export.so", false);
        install("tests/shell/test_library_add_on.so", "scripted.so.off", false);
        return install("lib/vanto-editor/editors/zeph_qz_vid21_genericeditor.so", "shell.so", true);
    }();
    if (!shell)
        throw std::runtime_error(dlerror());
    return dlsym(shell, name);
}

HRESULT callShell(const char* name)
{
    return reinterpret_cast<DllServerFunction>(shellExport(name))();
}

void onHostThread(const std::function<void()>& call)
{
    // The future is polled so that the event loop can run meanwhile; should waitUntil() give up,
    // the future's destructor still blocks until the call has returned.
    const auto done = std::async(std::launch::async, call);
    EXPECT_TRUE(
        waitUntil([&] { return done.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
}

void whileGuiIsBlocked(const std::function<void()>& call)
{
    std::async(std::launch::async, call).get();
}

ShellRig::ShellRig()
{
    // The answer is ignored: the call makes shellExport() fill the folder and load the shell
    // before the add-on is linked there.
    callShell("DllCanUnloadNow");
    // Loading the library again gives the same variable, which points to the previous rig's add-on
    // until this rig replaces it.
    void* library = install("tests/shell/test_library_add_on.so", "Scripted.SO", true);
    *static_cast<IGenericEditorPluginInterface**>(dlsym(library, "vanto_test_add_on")) = &addOn;

    plugin = create<IHXInitialise>(kPluginClassId);
    page = create<IPropertyPage>(kPropertyPageClassId);
    container.resize(kPageRect.size());
    container.show();
}

ShellRig::~ShellRig()
{
    setTimeScale(1);
    // The page goes before the plug-in it shows, and the plug-in is terminated before it is
    // released. The members are still alive during the wait, so windows deleted meanwhile can
    // write to the add-on's log.
    page.reset();
    if (plugin)
        plugin->Terminate();
    plugin.reset();
    EXPECT_TRUE(waitUntil([] { return CAppServer::clientCount() == 0; }));
    EXPECT_EQ(addOn.recordsOut, 0);
}

HRESULT ShellRig::initialise()
{
    std::uint32_t flags = kHXMidiInput;
    return plugin->Initialise(host.identity(), &host, 0, 0, &flags);
}

void ShellRig::activate()
{
    IUnknown* object = plugin.get();
    page->SetObjects(1, &object);
    page->Activate(&container, &kPageRect, false);
}

void ShellRig::show()
{
    activate();
    EXPECT_EQ(page->Show(kPageShow), S_OK);
    settle();
}

void ShellRig::start()
{
    EXPECT_EQ(initialise(), S_OK);
    show();
    addOn.takeLog();
}

void ShellRig::choosePorts()
{
    prefs().setValue(PrefInGuid, kInput.id.toString());
    prefs().setValue(PrefOutGuid, kOutput.id.toString());
    core().MAPI_loadSettings();
}

QByteArray ShellRig::save()
{
    CMemoryStream stream;
    EXPECT_EQ(as<IPersistStream>()->Save(&stream, false), S_OK);
    return stream.bytes();
}

HRESULT ShellRig::load(const QByteArray& project)
{
    return as<IPersistStream>()->Load(makeComponent<CMemoryStream>(project).get());
}

bool ShellRig::coreIsFree() const
{
    bool free = false;
    // The lock is tried and released on the same other thread. 500 attempts 2 ms apart allow about
    // a second before it counts as taken.
    whileGuiIsBlocked([&] {
        // The core's own threads take the lock too, but only for a moment.
        for (int attempt = 0; attempt < 500 && !free; ++attempt) {
            free = core().MAPI_tryLock() == S_OK;
            if (!free)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        if (free)
            core().MAPI_lock(false);
    });
    return free;
}

ScriptedWindow* ShellRig::open(int index)
{
    // The cast holds only for editors outside inScrollView, whose outermost widget is a
    // ScriptedWindow.
    return static_cast<ScriptedWindow*>(openEditor(addOn.services, {kScriptedAddOnId, index}));
}

ScriptedWindow* ShellRig::find(int index)
{
    return static_cast<ScriptedWindow*>(findEditor(addOn.services, {kScriptedAddOnId, index}));
}

QStringList ShellRig::openWindows() const
{
    QStringList titles;
    // Stacking order runs from the bottom up. Windows kept after closing are still listed, so they
    // are filtered out.
    for (const QWidget* window : workspace().windowList(QMdiArea::StackingOrder)) {
        if (!CWorkspace::isWindowHidden(window))
            titles << window->windowTitle();
    }
    return titles;
}
