/*
 * Drives the shell from the host's side: first through its exported Dll functions, then through
 * the plug-in, services and page objects held by a ShellRig. The add-on in the rig logs what it is
 * told, so many expectations are about the order of creation, state changes and teardown. Calls
 * are made on a host thread, or while the GUI thread is blocked, where a test depends on which
 * thread acts first. Such tests settle or wait before they look at the outcome, because work for
 * the GUI thread may still be queued.
 */
#include "platform/appserver/app_server.h"
#include "platform/appserver/foreign_window_wrapper.h"
#include "platform/component/registry.h"
#include "platform/component/task_memory.h"
#include "platform/transport/midi_proxy.h"
#include "platform/utilities/time_scale.h"
#include "shell/class_ids.h"
#include "tests/shell/shell_rig.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <thread>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Gives null when the container holds no wrapper, which is how tests see that the page's window
// has gone.
CForeignWindowWrapper* wrapperOf(const ShellRig& rig)
{
    return rig.container.findChild<CForeignWindowWrapper*>();
}

TEST(ComponentServer, RegistersAndUnregisters)
{
    const QString plugin =
        "HKEY_LOCAL_MACHINE/Software/Orvane/TQ2/Plugins/{3D94E853-3992-460F-8D86-552F5FE686A0}";
    const QString server = Registry::serverKey(kPluginClassId);
    ASSERT_EQ(callShell("DllRegisterServer"), S_OK);
    // Registering over existing keys must succeed as well.
    ASSERT_EQ(callShell("DllRegisterServer"), S_OK);
    EXPECT_EQ(Registry::value(plugin, "TQ2_KEY_TYPE").toInt(), 10818);
    EXPECT_EQ(Registry::value(plugin, "TQ2_KEY_PLUGIN_NAME").toString(), "VANTO-ZEPH QZ (Voice)");
    EXPECT_EQ(Registry::value(server).toString(), shellFolder() + "/shell.so");
    EXPECT_EQ(Registry::value(server, "ThreadingModel").toString(), "Both");
    EXPECT_EQ(Registry::value(Registry::serverKey(kPropertyPageClassId), "ThreadingModel").toString(),
              "Apartment");

    EXPECT_EQ(callShell("DllUnregisterServer"), S_OK);
    EXPECT_THAT(Registry::subKeys(Registry::kClassesKey), IsEmpty());
    EXPECT_EQ(callShell("DllUnregisterServer"), SELFREG_E_CLASS);

    callShell("DllRegisterServer");
    // With only the plug-in key gone, unregistering fails before it removes either class key, so
    // the plug-in's and the property page's both remain, hence 2.
    Registry::deleteTree(plugin);
    EXPECT_EQ(callShell("DllUnregisterServer"), SELFREG_E_CLASS);
    EXPECT_EQ(Registry::subKeys(Registry::kClassesKey).size(), 2) << "removal stops at the first missing key";
}

TEST(ComponentServer, ServesTwoClassesAndCountsLocks)
{
    const auto getClassObject = reinterpret_cast<DllGetClassObjectFunction>(shellExport("DllGetClassObject"));
    TComPtr<IClassFactory> factory;
    EXPECT_EQ(getClassObject(kScriptedAddOnId, IClassFactory::kIid, factory.putVoid()),
              CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(getClassObject(kPluginClassId, IStream::kIid, factory.putVoid()), E_NOINTERFACE);
    ASSERT_EQ(getClassObject(kPluginClassId, IClassFactory::kIid, factory.putVoid()), S_OK);

    // The factory held here may itself affect the answer, so unlocking is compared with the answer
    // taken before the lock, not with S_OK.
    const HRESULT before = callShell("DllCanUnloadNow");
    factory->LockServer(1);
    EXPECT_EQ(callShell("DllCanUnloadNow"), S_FALSE);
    factory->LockServer(0);
    EXPECT_EQ(callShell("DllCanUnloadNow"), before);

    TComPtr<IStream> none;
    EXPECT_EQ(factory->CreateInstance(nullptr, IStream::kIid, none.putVoid()), E_NOINTERFACE);
    // A refused interface must not leave a client of the application server behind.
    EXPECT_TRUE(waitUntil([] { return CAppServer::clientCount() == 0; }));
}

TEST(ComponentServer, MayBeUnloadedOnlyAfterTheApplicationObject)
{
    // Post routines run last in, first out, so this one comes after the shell's.
    qAddPostRoutine([] {
        // This runs while the application object is being destroyed, when a failed expectation
        // could come too late to count, so it ends the process instead.
        if (callShell("DllCanUnloadNow") != S_OK)
            std::abort();
    });
    // The temporary rig is destroyed at the end of this statement, so the S_FALSE below is not due
    // to a rig still in use.
    ShellRig().start();
    EXPECT_EQ(callShell("DllCanUnloadNow"), S_FALSE);
}

TEST(Root, InitialisesOneCoreAndTheOneAddOnOnce)
{
    ShellRig rig;
    // Preset to all ones so that a refused call can be seen to leave the flags untouched.
    std::uint32_t flags = 0xFFFFFFFF;
    EXPECT_EQ(rig.plugin->Initialise(nullptr, &rig.host, 0, 0, &flags), E_INVALIDARG);
    EXPECT_EQ(flags, 0xFFFFFFFF);
    onHostThread(
        [&] { EXPECT_EQ(rig.plugin->Initialise(rig.host.identity(), &rig.host, 0, 0, &flags), S_OK); });
    EXPECT_EQ(flags, 0x40u);
    // COM gives an object one IUnknown pointer as its identity, so equal pointers prove that the
    // sink and the services' owner are the same object.
    EXPECT_EQ(queryInterface<IUnknown>(rig.host.sink.get()).get(), rig.services().owner());
    rig.choosePorts();

    rig.plugin->Terminate();
    // The second call must change nothing: the bindings below show each port released once.
    rig.plugin->Terminate();
    EXPECT_FALSE(rig.host.sink);
    EXPECT_EQ(rig.core().MAPI_midiPort(0), nullptr);
    EXPECT_THAT(rig.host.takeBindings(), ElementsAre("1 2 -1", "1 1 -1", "0 2 -1", "0 1 -1"));

    // The first pass initialises after Terminate, the second while already initialised. Sending
    // works without choosing ports again, and the log still holds a single "initialise", so the
    // add-on is kept throughout.
    for (int again = 0; again < 2; ++again) {
        ASSERT_EQ(rig.initialise(), S_OK);
        EXPECT_TRUE(rig.core().MAPI_midiPort(0)->send(fromHex("90 3C 64")));
        EXPECT_FALSE(rig.save().isEmpty());
    }
    EXPECT_THAT(rig.addOn.log, ElementsAre("initialise"));
}

TEST(Root, AnswersTheHostWithoutACore)
{
    const ShellRig rig;
    const auto services = rig.as<IHXServices>();
    CMemoryStream stream;
    EXPECT_EQ(services->startTotalRecall(true, nullptr, 0), E_UNEXPECTED);
    EXPECT_EQ(services->cancelTotalRecall(), E_UNEXPECTED);
    EXPECT_EQ(rig.as<IPersistStream>()->Save(&stream, true), E_UNEXPECTED);
    EXPECT_EQ(rig.as<IPersistStream>()->Load(&stream), E_FAIL);
    EXPECT_EQ(rig.as<IHXNotificationSink>()->onNotify(kHXRemoteSurfaceSupported), S_FALSE);
    EXPECT_EQ(EventBatch().offerTo(*rig.as<IHXEventFilter>()), E_FAIL);

    int state = 0;
    char16_t* text = nullptr;
    EXPECT_EQ(services->totalRecallStatus(&state, &text, nullptr, nullptr, nullptr), S_OK);
    EXPECT_EQ(state, 1);
    EXPECT_EQ(takeOLEString(text), "All;Current");
    services->numberText(-12, &text);
    EXPECT_EQ(takeOLEString(text), "-12");
    services->buttonImages(nullptr, &text);
    EXPECT_EQ(takeOLEString(text), "file://" + shellFolder() + "/image_on.png");
}

TEST(Root, APageShownBeforeInitialiseCatchesUp)
{
    ShellRig rig;
    rig.addOn.add(EI_OpenAtStart);
    rig.show();
    // Told of the interface, but given no core and asked for no window.
    EXPECT_THAT(rig.addOn.takeLog(), ElementsAre("state 0", "state 2"));

    rig.initialise();
    settle();
    // The page repeats "state 0" now that there is a core, and the window marked to open at start
    // is created before "state 2" is sent.
    EXPECT_THAT(rig.addOn.log, ElementsAre("initialise", "state 0", "create 1", "opened 1", "state 2"));
    EXPECT_THAT(rig.openWindows(), ElementsAre("Editor 1"));
}

TEST(Root, TheLastReleaseCancelsDialogsAndTearsDownInOrder)
{
    ShellRig rig;
    rig.addOn.add();
    rig.addOn.add(EI_Dialog);
    rig.start();
    rig.open(1);
    QObject::connect(rig.core().MAPI_qself(), &QObject::destroyed, [&] { rig.addOn.log << "core gone"; });

    // Declared after the rig, so it is joined before the rig is destroyed, even if an assertion
    // leaves the test early.
    std::jthread host;
    rig.addOn.onRunModal = [&](QDialog& dialog) {
        rig.addOn.takeLog();
        // The release comes from another thread because this one is about to block in exec, which
        // has to be ended from outside.
        host = std::jthread([&] {
            rig.plugin->Terminate();
            rig.plugin.reset();
        });
        EXPECT_EQ(dialog.exec(), QDialog::Rejected);
        // Gives a premature teardown the chance to run while the dialog's caller is still on the
        // stack. "unwound" must nevertheless be the first entry in the log.
        settle();
        rig.addOn.log << "unwound";
    };
    rig.open(2);
    // The rig still holds the page, so one client remains after the plug-in has gone.
    ASSERT_TRUE(waitUntil([] { return CAppServer::clientCount() == 1; }));
    host.join();

    const auto window = testing::AnyOf(QString("deleted Editor 1"), QString("deleted Editor 2"));

    EXPECT_THAT(rig.addOn.log, ElementsAre("unwound", window, window, "released", "core gone"));
    EXPECT_EQ(rig.page->Show(kPageShow), E_UNEXPECTED) << "the page outlives its owner safely";
}

TEST(Root, ReleasesThatTimeOutAreCompletedLater)
{
    ShellRig rig;
    rig.start();
    rig.plugin->Terminate();
    // Shrinks time limits to a thousandth, so that the calls below give up on the blocked GUI
    // thread quickly.
    setTimeScale(0.001);
    whileGuiIsBlocked([&] {
        EXPECT_EQ(rig.page->Deactivate(), S_OK);
        rig.page.reset();
        rig.plugin.reset();
    });
    EXPECT_THAT(rig.addOn.log, IsEmpty());
    ASSERT_TRUE(waitUntil([] { return CAppServer::clientCount() == 0; }));
    // The postponed work keeps the order of the calls: the page's deactivation first, then the
    // plug-in's release.
    EXPECT_THAT(rig.addOn.log, ElementsAre("state 1", "released"));
}

TEST(Page, ChecksItsArgumentsAndFollowsMoves)
{
    ShellRig rig;
    const auto reportedSize = [&] {
        PageInfo info;
        rig.page->GetPageInfo(&info);
        // The three strings are joined so that one comparison also fails if the docString or
        // helpFile holds any text.
        EXPECT_EQ(takeOLEString(info.title) + takeOLEString(info.docString) + takeOLEString(info.helpFile),
                  "VANTO-ZEPH QZ (Voice)");
        return info.size;
    };
    EXPECT_EQ(reportedSize(), QSize(996, 716));
    EXPECT_EQ(rig.page->Activate(&rig.container, &ShellRig::kPageRect, false), S_OK);
    // A null rectangle is accepted, and the answer comes without the GUI thread's help.
    whileGuiIsBlocked([&] { EXPECT_EQ(rig.page->Activate(&rig.container, nullptr, false), S_OK); });
    EXPECT_EQ(rig.page->Show(kPageShow), E_UNEXPECTED) << "no owner, so nothing was activated";

    rig.start();
    rig.activate();
    EXPECT_EQ(rig.container.findChildren<CForeignWindowWrapper*>().size(), 1);
    EXPECT_EQ(rig.page->Show(3), E_INVALIDARG);

    whileGuiIsBlocked([&] {
        // The edges are left, top, right and bottom: 1010 - 10 gives a width of 1000 and 736 - 20
        // a height of 716. The wrapper stays at 0, 0, so only the size is taken over.
        const PageRect rect{10, 20, 1010, 736};
        rig.page->Move(&rect);
    });
    settle();
    EXPECT_EQ(reportedSize(), QSize(1000, 716));
    EXPECT_EQ(wrapperOf(rig)->geometry(), QRect(0, 0, 1000, 716));
    EXPECT_FALSE(wrapperOf(rig)->isWindow());
}

TEST(Page, ADeactivateWaitsForTheActivateBeforeIt)
{
    ShellRig rig;
    rig.initialise();
    // The activation cannot be carried out yet. If Deactivate overtook it, a window would appear
    // after the page was closed; "state 0" before "state 1" shows that it did not.
    whileGuiIsBlocked([&] { rig.activate(); });
    onHostThread([&] { rig.page->Deactivate(); });
    EXPECT_EQ(wrapperOf(rig), nullptr);
    EXPECT_THAT(rig.addOn.log, ElementsAre("initialise", "state 0", "state 1"));
}

TEST(Page, ADeactivateEndsARunningMessageBoxWithoutDeletingIt)
{
    ShellRig rig;
    rig.addOn.add(EI_Dialog);
    rig.start();
    rig.addOn.onRunModal = [&](QDialog& dialog) {
        // Makes the dialog a child of the wrapper too. The flag is passed because setParent would
        // otherwise turn it into an embedded widget.
        dialog.setParent(wrapperOf(rig), Qt::Dialog);
        // The timer fires inside the message box's own event loop, since information() does not
        // return until the box is closed.
        QTimer::singleShot(0, [&] { rig.page->Deactivate(); });
        // Qt keeps this box on the stack as a child of the wrapper. Deleting the wrapper before
        // the call returns would delete a stack object, so the box has to end first.
        QMessageBox::information(wrapperOf(rig), "Title", "On the caller's stack");
    };
    EXPECT_EQ(rig.open(1), nullptr);
    EXPECT_EQ(wrapperOf(rig), nullptr);
    EXPECT_TRUE(rig.coreIsFree());
}

} // namespace
