/*
 * Checks that a saved project brings back an edited value, the ports, a preference and the editor
 * windows, and that the windows' layout outlasts the removal of the property page. sampleProject()
 * builds the bytes in a rig of its own, which is gone before the calling test makes another, as
 * rigs must not overlap. The tests load those bytes, whole or damaged, and compare what the core,
 * preferences and workspace report. The last two feed hand-made bytes to the preferences and to
 * readStoredVariant().
 */
#include "platform/appserver/app_server.h"
#include "platform/component/stream.h"
#include "platform/transport/midi_proxy.h"
#include "shell/stored_variant.h"
#include "shell/windows/window_key.h"
#include "tests/shell/shell_rig.h"

#include <QBitArray>
#include <QDateTime>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QtEndian>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

const QRect kPlace(30, 40, 320, 200);

/// Editor 1 opens at start, 2 is kept when closed, 3 is neither.
struct Rig : ShellRig {
    Rig()
    {
        // The order of the calls gives the editors their ids: ScriptedAddOn looks a record up by
        // its one-based position.
        addOn.add(EI_SingleInstance | EI_OpenAtStart);
        addOn.add(EI_SingleInstance | EI_KeepOnClose);
        addOn.add();
    }

    IMemAPI::TSingleAddress nameCharacter() const
    {
        IMemAPI::TAddressBlock block;
        core().MAPI_parseNamedAddress(&block, "00kNormalCommonExtra/kNrmComVoiceName1");
        return block.at(0);
    }
    int edited() const { return core().MAPI_getValue(nameCharacter().high, nameCharacter().low, 0); }
    void edit(int value) const { core().MAPI_setValue(nameCharacter().high, nameCharacter().low, 0, value); }

    void loadLayout(const QString& key, const QRect& geometry)
    {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << QVariant(key) << QVariant(geometry) << QVariant() << QVariant(0u);
        QDataStream stream(bytes);
        services().loadLayout(stream);
    }
};

/// A project with an edit, ports, a preference, and editor 2 above editor 3.
QByteArray sampleProject()
{
    Rig rig;
    rig.start();
    rig.choosePorts();
    rig.prefs().setValue(PrefMidiCh, 3);
    rig.edit('Q');
    // Editor 1 opened at the start, so closing it leaves editors 3 and 2 in the project; 3 is
    // opened first and therefore ends up below 2.
    rig.find(1)->close();
    rig.open(3)->privateData = "mine";
    CWorkspace::setWindowGeometry(rig.open(2), kPlace);
    return rig.save();
}

TEST(Project, HasItsDocumentedBytes)
{
    const QByteArray project = sampleProject();
    EXPECT_TRUE(project.startsWith("KDLB2000"));
    // The length field follows the eight-byte marker and counts what comes after itself: with 8 +
    // 4 bytes ahead of the rest, that is the size less 12.
    EXPECT_EQ(qFromBigEndian<qint32>(project.constData() + 8), project.size() - 12);
    EXPECT_TRUE(project.contains(QByteArray::fromHex("00000207 00000010 00000003")));
    EXPECT_TRUE(project.contains("VCE_EDIT_BUF"));
    EXPECT_TRUE(project.endsWith(QByteArray::fromHex("00000000 FFFFFFFF").repeated(4)));
}

TEST(Project, IsDirtyFromAnEditUntilTheNextSave)
{
    Rig rig;
    rig.start();
    const auto persist = rig.as<IPersistStream>();
    rig.edit('Q');
    EXPECT_EQ(persist->IsDirty(), S_OK);
    // ShellRig::save() passes false as Save's second argument, and the project is expected to
    // count as saved all the same; IsDirty then answers E_FAIL, not S_FALSE.
    onHostThread([&] { rig.save(); });
    EXPECT_EQ(persist->IsDirty(), E_FAIL);
}

TEST(Project, RestoresValuePortsAndWindowsAlsoWhenItArrivesBeforeTheCore)
{
    const QByteArray project = sampleProject();
    // With early set, Load comes before Initialise, when there is no core to take the values, so
    // the shell has to keep the project until there is one. Both orders must end in the same
    // state.
    for (const bool early : {false, true}) {
        SCOPED_TRACE(early);
        Rig rig;
        if (!early)
            rig.initialise();
        onHostThread([&] { EXPECT_EQ(rig.load(project), S_OK); });
        if (early)
            rig.initialise();
        rig.show();

        EXPECT_EQ(rig.edited(), 'Q');
        EXPECT_EQ(rig.prefs().value(PrefMidiCh).toInt(), 3);
        EXPECT_EQ(rig.core().MAPI_midiPort(0)->boundPortId(PortDirection::Output), kOutput.id);
        ASSERT_THAT(rig.openWindows(), ElementsAre("Editor 3", "Editor 2"));
        EXPECT_EQ(CWorkspace::windowGeometry(rig.find(2)), kPlace);
        EXPECT_EQ(rig.find(3)->privateData.toString(), "mine");
    }
}

TEST(Project, BrokenStreamsFail)
{
    const QByteArray project = sampleProject();
    Rig rig;
    // There is no core yet, so the result is not checked here; allowWarning() has to come before
    // start(), where a complaint about this project may be raised.
    onHostThread([&] { rig.load("KDLB2001"); });
    allowWarning("could not be loaded");
    rig.start();
    EXPECT_EQ(rig.as<IPersistStream>()->Load(nullptr), E_FAIL);
    // Only the marker is wrong here; in the next line the marker is right but the length field
    // promises one byte more than follows.
    EXPECT_EQ(rig.load("KDLB2001" + project.mid(8)), E_FAIL);
    EXPECT_TRUE(failed(rig.load(project.chopped(1))));
    EXPECT_NE(rig.edited(), 'Q');
}

TEST(Layout, SurvivesThePagesRemovalInTheSameWorkspace)
{
    Rig rig;
    rig.start();
    EXPECT_THAT(rig.openWindows(), ElementsAre("Editor 1"));
    CWorkspace::setWindowGeometry(rig.open(3), kPlace);
    CWorkspace::frameOf(rig.open(2))->showMaximized();
    const CWorkspace* workspace = &rig.workspace();
    const QByteArray whileShown = rig.save();

    rig.page->Deactivate();
    EXPECT_THAT(rig.openWindows(), IsEmpty());
    EXPECT_TRUE(rig.save() == whileShown) << "a project saved with the editor closed keeps its windows";
    rig.activate();
    rig.page->Deactivate();

    rig.show();
    EXPECT_EQ(&rig.workspace(), workspace);
    ASSERT_THAT(rig.openWindows(), ElementsAre("Editor 1", "Editor 3", "Editor 2"));
    EXPECT_EQ(CWorkspace::windowGeometry(rig.find(3)), kPlace);
    EXPECT_TRUE(CWorkspace::frameOf(rig.find(2))->isMaximized());

    rig.services().closeEditor(nullptr);
    rig.page->Deactivate();
    rig.show();
    EXPECT_THAT(rig.openWindows(), IsEmpty()) << "start-up editors open only once";
}

TEST(Layout, AProjectPutsAWindowThatWasKeptHiddenWhereTheProjectSays)
{
    const QByteArray project = sampleProject();
    Rig rig;
    rig.start();
    ScriptedWindow* kept = rig.open(2);
    CWorkspace::setWindowGeometry(kept, QRect(5, 5, 200, 150));
    // Editor 2 has EI_KeepOnClose, so closing only hides it. The load must show this same object
    // again and move it from 5,5 200x150 to kPlace.
    rig.services().closeEditor(kept);
    rig.page->Deactivate();

    ASSERT_EQ(rig.load(project), S_OK);
    rig.show();
    EXPECT_EQ(rig.find(2), kept);
    EXPECT_EQ(CWorkspace::windowGeometry(kept), kPlace);
}

/// Editor 4 of these rigs sits inside a scroll view.
struct ScrollViewRig : Rig {
    ScrollViewRig()
    {
        addOn.add();
        addOn.inScrollView = {4};
    }
};

TEST(Layout, KeepsAWindowThatSitsInsideAScrollView)
{
    QByteArray project;
    {
        ScrollViewRig rig;
        rig.start();
        // rig.open() would cast to ScriptedWindow, but the outer widget of editor 4 is the scroll
        // view.
        auto* view = qobject_cast<QScrollArea*>(openEditor(rig.addOn.services, {kScriptedAddOnId, 4}));
        ASSERT_TRUE(view);
        CWorkspace::setWindowGeometry(view, kPlace);
        project = rig.save();
    }
    ScrollViewRig rig;
    rig.start();
    ASSERT_EQ(rig.load(project), S_OK);
    rig.page->Deactivate();
    rig.show();
    ASSERT_THAT(rig.openWindows(), ElementsAre("Editor 1", "Editor 4"));
    EXPECT_EQ(CWorkspace::windowGeometry(findEditor(rig.addOn.services, {kScriptedAddOnId, 4})), kPlace);
}

TEST(Layout, AWorkspaceRemovedWhileTheCoreClosesDownIsLeftWithoutParent)
{
    Rig rig;
    rig.start();
    rig.page->Deactivate();
    EXPECT_NE(rig.workspace().parent(), nullptr);

    rig.activate();
    // Until now a removal left the workspace with a parent. Once the core closes down it must have
    // none, and be hidden, because a visible widget without a parent would stand as a window of
    // its own.
    rig.core().MAPI_closingDown(true);
    rig.page->Deactivate();
    EXPECT_EQ(rig.workspace().parent(), nullptr);
    EXPECT_TRUE(rig.workspace().isHidden());
}

TEST(Layout, ALoadedOneIsNotLostBeforeItIsUsed)
{
    const QByteArray project = sampleProject();
    Rig rig;
    rig.start();
    rig.page->Deactivate();
    ASSERT_EQ(rig.load(project), S_OK);
    // Nothing has been reopened yet, so the save has to return the loaded layout itself, not one
    // gathered from the open windows.
    EXPECT_TRUE(rig.save() == project);

    rig.activate();
    rig.page->Deactivate();
    rig.show();
    EXPECT_THAT(rig.openWindows(), ElementsAre("Editor 3", "Editor 2"));
}

TEST(Layout, AReopeningThatThePagesRemovalInterruptsStartsOver)
{
    const QByteArray project = sampleProject();
    Rig rig;
    rig.initialise();
    rig.load(project);
    bool interrupted = false;
    rig.addOn.onCreate = [&](int) {
        // exchange() returns the old value, so only the first editor made posts the removal. Being
        // posted, it runs from the event loop and not inside createEditor().
        if (!std::exchange(interrupted, true))
            CAppServer::post(&rig.container, [&] { rig.page->Deactivate(); });
        return true;
    };
    rig.show();
    EXPECT_THAT(rig.openWindows(), IsEmpty());
    rig.show();
    EXPECT_THAT(rig.openWindows(), ElementsAre("Editor 3", "Editor 2"));
}

TEST(Layout, OddRecordsAreRepairedOrSkipped)
{
    Rig rig;
    rig.start();
    rig.services().closeEditor(nullptr);
    const auto reopen = [&](const QString& key, const QRect& geometry) {
        rig.loadLayout(key, geometry);
        rig.services().restoreEditors(true);
        settle();
    };
    // Neither key leads to a window: the first is a bare number and not a result of windowKey(),
    // the second names a mixer window.
    reopen("3", kPlace);
    reopen(windowKey(MixerEditor::Mixer), kPlace);
    EXPECT_THAT(rig.openWindows(), IsEmpty());

    reopen(windowKey({kScriptedAddOnId, 3}), {10, 20, 300, 1});
    ASSERT_NE(rig.find(3), nullptr);
    EXPECT_EQ(CWorkspace::windowGeometry(rig.find(3)), QRect(10, 20, 300, 100));

    CWorkspace::frameOf(rig.find(3))->showMaximized();
    // loadLayout() writes the same last two variants every time, so the rectangle alone has to
    // tell that the window was maximised.
    const QRect maximised = CWorkspace::windowGeometry(rig.find(3));
    rig.find(3)->close();
    reopen(windowKey({kScriptedAddOnId, 3}), maximised);
    EXPECT_TRUE(CWorkspace::frameOf(rig.find(3))->isMaximized());
}

TEST(Preferences, DefaultsAreNeverSavedAndALoadKeepsWhatItCouldRead)
{
    Rig rig;
    rig.initialise();
    IPrefsQuery& prefs = rig.prefs();
    const auto saved = [&] {
        QByteArray bytes;
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        stream.setVersion(kDataStreamVersion);
        prefs.save(stream);
        return bytes.toHex();
    };
    // Neither of these arrives whole in the stream below, so the load has to put them back to
    // their defaults, 1 and an invalid variant.
    prefs.setValue(PrefGeneral1, 9);
    prefs.setValue(PrefInPort, "In");

    // The count says three, but only one record of three numbers is whole; the second breaks off
    // one byte into its last number. saved() then gives a count of 1 and that record.
    QDataStream cutShort(QByteArray::fromHex("00000003 00000207 00000010 00000003 00000208 00000010 00"));
    cutShort.setVersion(kDataStreamVersion);
    EXPECT_EQ(prefs.load(cutShort), S_OK);
    EXPECT_EQ(saved(), "00000001000002070000001000000003");
    EXPECT_EQ(prefs.value(PrefGeneral1).toInt(), 1);
    EXPECT_FALSE(prefs.value(PrefInPort).isValid());
    EXPECT_EQ(prefs.value(PrefOutGuid).toString(), "{00000000-0000-0000-0000-000000000000}");
}

} // namespace

TEST(StoredVariant, ReadsWhatQtWritesAndRefusesWhatItsReaderWouldTakeOnTrust)
{
    const auto read = [](const QByteArray& bytes) {
        QDataStream stream(bytes);
        stream.setVersion(kDataStreamVersion);
        const QVariant value = readStoredVariant(stream);
        // A failed stream gives nullopt, so a refusal can be told from an invalid variant that was
        // read properly.
        return stream.status() == QDataStream::Ok ? std::optional(value) : std::nullopt;
    };
    const auto written = [](const QVariant& value) {
        QByteArray bytes;
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        stream.setVersion(kDataStreamVersion);
        stream << value;
        return bytes;
    };

    const QDateTime time(QDate(2026, 12, 29), QTime(3, 4, 5));
    for (const QVariant& value : std::initializer_list<QVariant>{
             QVariant(), "text", QStringList{"a", "b"}, QRect(1, 2, 3, 4), QSize(5, 6), QPoint(7, 8), -9, 10u,
             true, 1.5, time.date(), time.time(), time, QByteArray("\0\1", 2), QBitArray(9, true),
             -(qlonglong(1) << 40), qulonglong(1) << 40,
             QVariantList{QStringList{"c"}, QVariantMap{{"d", 1}}}}) {
        SCOPED_TRACE(value.typeName() ? value.typeName() : "invalid");
        const std::optional<QVariant> back = read(written(value));
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, value);
    }

    // A list that claims more strings than there are bytes; graphical types, which Qt writes as invalid
    // variants; an easing curve, whose reader takes a function's address from the stream.
    for (const char* hex :
         {"00000004 ffffffff", "00000004 00000003 00000000 00000000", "00000002 00000001 00000004 7fffffff",
          "00000015 ffffffff", "00000016 00000000", "0000000f 00000000", "00000023 00 0000000000001234 00"}) {
        SCOPED_TRACE(hex);
        EXPECT_FALSE(read(QByteArray::fromHex(hex)));
    }
    // Each string takes at least four bytes for its length: two fit the eight bytes left here,
    // while the three claimed in the second row above would need twelve.
    EXPECT_TRUE(read(QByteArray::fromHex("00000004 00000002 00000000 00000000")));
}
