/*
 * Exercises the proxies that tie widgets and callbacks to parameters of the core. A write on the
 * GUI thread reaches the proxies of that parameter at once, while writes from another thread wait
 * for the event loop and suspended ones for the last resume. A RefreshBatch gathers full refreshes
 * and runs them when it ends. Widgets need bind() after they are created before they show a value,
 * whereas a notifier reports as soon as it is made, so tests clear the reports before the part
 * they measure.
 */
#include "platform/memapi/proxy_tree.h"
#include "platform/memapi/simple_notifier.h"
#include "tests/support/core_rig.h"

#include <QCoreApplication>
#include <QSpinBox>

#include <gmock/gmock.h>

#include <array>
#include <thread>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Names the value that setLevel() writes at 0x41, 0x03, 0x20; the two must go on meaning the same
// parameter.
constexpr char kLevel[] = "03kNormalElementAmplitude/kNrmElmLevel";
constexpr char kDrumEqFrequency[] = "00kDrumKeyEQ/kDrmKeyEQ1Freq";

/// A parameter widget at its most naive: it writes whatever its value becomes.
class BoundSpinBox : public QSpinBox, public TMemProxy {
public:
    BoundSpinBox(QWidget* parent, const char* address) : QSpinBox(parent)
    {
        setNamedAddress(address);
        // valueChanged also fires for changes made by the program, so the setValue() in process()
        // comes back here as a write. The tests rely on that echo neither marking the data as
        // modified nor sending a message.
        connect(this, &QSpinBox::valueChanged, this, [this](int value) { writeParameter(value); });
    }

    void process(const quint8*, int, quint32) override
    {
        // The range has to come first because a spin box clamps to the range it has: with the
        // default 0 to 99, a value of 127 would be shown as 99.
        setRange(parameterMinimum(), parameterMaximum());
        setValue(parameterValue());
        setWidgetShowState(this);
    }
};

/// A proxy that lies further into its object than a widget's does.
struct Padding {
    virtual ~Padding() = default;
    std::array<char, 24> bytes{};
};
class PaddedProxy : public QObject, public Padding, public TMemProxy {
public:
    using QObject::QObject;
    void process(const quint8*, int, quint32) override {}
};

class ProxyTest : public testing::Test {
protected:
    void setLevel(int value) { rig.setValue(0x41, 0x03, 0x20, value); }
    void bind() { rig.api().MAPI_rebindProxies(&window, 0); }

    // The callback runs once inside watch() with the present value, and the notifier belongs to
    // the window unless a test deletes it earlier.
    CSimpleNotifier* watchLevel()
    {
        return CSimpleNotifier::watch(rig.api(), &window, kLevel, 0, [this](int value) {
            EXPECT_EQ(QThread::currentThread(), qApp->thread());
            reports.push_back(value);
        });
    }

    /// Drum key 0's EQ has no frequency while its type is one of the plain boosts.
    void setDrumEqUsable(bool usable)
    {
        rig.setValue(0x4A, 0x00, 0x00, usable ? 0 : 2);
        // The write above changes the type, not the frequency that the widgets are bound to, so
        // they are refreshed explicitly to look again at whether their parameter is usable.
        rig.api().MAPI_forceRecursiveUpdate(&window);
    }

    // Declared before the window and so destroyed after it: the proxies below the window go while
    // the core is still there.
    CoreRig rig;
    QWidget window;
    std::vector<int> reports;
};

TEST_F(ProxyTest, ShowingAValueNeverWritesItAndAnEditReachesTheOtherWidget)
{
    auto* first = new BoundSpinBox(&window, kLevel);
    auto* second = new BoundSpinBox(&window, kLevel);
    bind();
    EXPECT_EQ(first->value(), rig.value(0x41, 0x03, 0x20));
    EXPECT_FALSE(rig.data().isModified());

    first->setValue(0x40);
    EXPECT_EQ(second->value(), 0x40);
    // One message, although second also ran its own write when it took over the value: address 41
    // 03 20, then the value 40.
    EXPECT_THAT(rig.port.takeSentHex(), ElementsAre("F0 7D 11 22 41 03 20 40 F7"));
}

// The walk learns once a class where its proxy lies; each object of the class must still be found itself.
TEST_F(ProxyTest, AWalkFindsEachProxyOfEachClassWhereItLies)
{
    std::vector<QObject*> proxies{new BoundSpinBox(&window, kLevel), new PaddedProxy(&window),
                                  new BoundSpinBox(&window, kLevel)};
    auto* inner = new QWidget(&window);
    proxies.push_back(new PaddedProxy(inner));
    // PaddedProxy has no Q_OBJECT, so its metaObject() is the one of QObject itself. A walk that
    // remembered proxy positions by meta-object would take this plain object for a proxy.
    new QObject(inner);
    // The second walk works from what the first one learned about each class, and must give the
    // same answer.
    for (int walk = 0; walk < 2; ++walk) {
        std::vector<QObject*> found;
        forEachProxy(&window, [&](QObject& object, TMemProxy& proxy) {
            EXPECT_EQ(&proxy, dynamic_cast<TMemProxy*>(&object));
            found.push_back(&object);
        });
        EXPECT_THAT(found, testing::UnorderedElementsAreArray(proxies));
        EXPECT_EQ(asProxy(*inner), nullptr);
    }
}

TEST_F(ProxyTest, InputIsRefusedWhileComparing)
{
    auto* box = new BoundSpinBox(&window, kLevel);
    bind();
    rig.data().setCompareMode(true);
    EXPECT_FALSE(box->acceptsInput());
    // The write itself must refuse, not just the query, since a widget such as BoundSpinBox writes
    // without asking first.
    EXPECT_FALSE(box->writeParameter(1));
    rig.data().setCompareMode(false);
    EXPECT_TRUE(box->writeParameter(1));
}

TEST_F(ProxyTest, AWidgetHidesWithItsParameterButNeverUndoesItsFormsHiding)
{
    auto* plain = new BoundSpinBox(&window, kDrumEqFrequency);
    auto* hiddenBefore = new BoundSpinBox(&window, kDrumEqFrequency);
    auto* hiddenMeanwhile = new BoundSpinBox(&window, kDrumEqFrequency);
    auto* unknown = new BoundSpinBox(&window, "00kDrumKeyEQ/kNoSuchName");
    auto* unbound = new BoundSpinBox(&window, "");
    hiddenBefore->hide();
    bind();

    setDrumEqUsable(false);
    window.show();
    EXPECT_TRUE(plain->isHidden());
    // The parameter has already hidden this widget, so the call changes nothing on screen. It must
    // be remembered all the same, or the widget would appear when the parameter becomes usable
    // again.
    hiddenMeanwhile->hide();

    setDrumEqUsable(true);
    EXPECT_FALSE(plain->isHidden());
    EXPECT_TRUE(hiddenBefore->isHidden());
    EXPECT_TRUE(hiddenMeanwhile->isHidden());
    EXPECT_TRUE(unknown->isHidden());
    EXPECT_FALSE(unbound->isHidden());
}

TEST_F(ProxyTest, ANotifierReportsAtOnceOnChangesAndOnRefreshes)
{
    setLevel(1);
    QSpinBox receiver;
    // This is the text that Qt's SLOT() macro produces, with a leading 1 for a slot; the spaces
    // mean that the signature must be normalised before it can match.
    CSimpleNotifier::Create(rig.api(), &receiver, kLevel, 0, "1setValue( int )");
    EXPECT_EQ(receiver.value(), 1);

    watchLevel()->setValue(2);
    rig.data().NotifyAll();
    bind();
    // 1 comes from watching, then 2 from the edit, from NotifyAll() and from bind(): a refresh
    // reports even a value that has not changed.
    EXPECT_THAT(reports, ElementsAre(1, 2, 2, 2));
    EXPECT_EQ(receiver.value(), 2);
}

TEST_F(ProxyTest, SlotsMayDeleteAndCreateNotifiersDuringAnyWalk)
{
    const std::function<void()> walks[] = {[this] { setLevel(7); }, [this] { rig.data().NotifyAll(); },
                                           [this] { bind(); }};
    for (const auto& walk : walks) {
        CSimpleNotifier* killer = nullptr;
        CSimpleNotifier* victim = nullptr;
        killer = CSimpleNotifier::watch(rig.api(), &window, kLevel, 0, [&] {
            // The first call comes from inside watch(), before either pointer is set, and must do
            // nothing.
            if (!victim)
                return;
            // Removes a notifier that the walk has yet to reach, adds another during the walk, and
            // finally deletes the one whose callback is running. Nothing may follow that last
            // deletion, as the callback's own storage can go with it.
            delete victim;
            CSimpleNotifier::watch(rig.api(), &window, kDrumEqFrequency, 0, [] {});
            delete killer;
        });
        victim = watchLevel();
        reports.clear();
        walk();
        EXPECT_THAT(reports, IsEmpty());
    }
}

TEST_F(ProxyTest, ABatchRefreshesEachProxyOnceAtItsEndButAWriteAtOnce)
{
    watchLevel();
    CSimpleNotifier* leaving = watchLevel();
    QObject owner;
    auto* gone = new QObject;
    int tasks = 0;
    reports.clear();
    {
        // The waiting refreshes run in the destructor, so the end of this scope is the moment they
        // arrive.
        const RefreshBatch batch;
        setLevel(3);
        EXPECT_THAT(reports, ElementsAre(3, 3));
        reports.clear();
        for (int round = 0; round < 2; ++round) {
            rig.data().NotifyAll();
            rig.api().MAPI_forceRecursiveUpdate(&window);
            RefreshBatch::later(owner, [&] { ++tasks; });
            RefreshBatch::later(*gone, [&] { ++tasks; });
        }
        delete leaving;
        delete gone;
        EXPECT_THAT(reports, IsEmpty());
    }
    // Four full refreshes were asked for, yet the remaining notifier reports once and the deleted
    // one not at all.
    EXPECT_THAT(reports, ElementsAre(3));
    // The two requests for owner come down to one run, and those for gone lapse with it.
    EXPECT_EQ(tasks, 1);
}

// A window whose controls each report a load asks for its own update once per control; it runs once, after
// every waiting refresh, and the refreshes that it asks for in turn still run before the batch ends.
TEST_F(ProxyTest, ATaskThatRefreshesAskForRunsOnceTheirTurnsAreOver)
{
    QObject owner;
    std::vector<std::size_t> seen;
    CSimpleNotifier* last = nullptr;
    for (int notifier = 0; notifier < 3; ++notifier) {
        last = CSimpleNotifier::watch(rig.api(), &window, kLevel, 0, [&](int value) {
            reports.push_back(value);
            RefreshBatch::later(owner, [&] {
                seen.push_back(reports.size());
                // The size check stops a cycle, since the refresh makes last report and so ask for
                // this task again. The check for an open batch keeps last from being used while
                // the notifiers are still being created and it may be null.
                if (seen.size() == 1 && RefreshBatch::isOpen())
                    RefreshBatch::refresh(*last);
            });
        });
    }
    setLevel(4);
    reports.clear();
    seen.clear();
    {
        const RefreshBatch batch;
        rig.api().MAPI_forceRecursiveUpdate(&window);
        EXPECT_THAT(reports, IsEmpty());
    }
    // The task first runs after all 3 refreshes; the one it then asks for makes 4 reports and
    // brings the task round once more.
    EXPECT_THAT(seen, ElementsAre(3, 4));
    EXPECT_THAT(reports, ElementsAre(4, 4, 4, 4));
}

TEST_F(ProxyTest, WritesFromAnotherThreadArriveOnceOnTheGuiThread)
{
    watchLevel();
    reports.clear();
    std::thread([this] {
        for (int value = 1; value <= 50; ++value)
            setLevel(value);
    }).join();
    // The writes are finished, but this thread has not turned its loop, so nothing may have been
    // reported. The 50 changes then merge into one report of the latest value.
    EXPECT_THAT(reports, IsEmpty());
    settle();
    EXPECT_THAT(reports, ElementsAre(50));
}

TEST_F(ProxyTest, SuspendedRefreshesFollowAfterTheLastResume)
{
    watchLevel();
    reports.clear();
    rig.api().MAPI_suspendNotifications(true);
    rig.api().MAPI_suspendNotifications(true);
    setLevel(5);
    // Suspensions are counted: this undoes one of two, so the change to 5 stays held back even
    // when the loop turns.
    rig.api().MAPI_suspendNotifications(false);
    settle();
    EXPECT_THAT(reports, IsEmpty());
    rig.api().MAPI_suspendNotifications(false);
    settle();
    EXPECT_THAT(reports, ElementsAre(5));
}

TEST_F(ProxyTest, AProxyOutlivesTheCore)
{
    CSimpleNotifier* notifier = watchLevel();
    rig.releaseCore();
    EXPECT_EQ(notifier->memAPI(), nullptr);
    // With the core gone a write has no effect and a read gives 0, so widgets may be torn down
    // after it.
    notifier->setValue(3);
    EXPECT_EQ(notifier->getValue(), 0);
}

} // namespace
