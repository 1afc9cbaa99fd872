#include "tests/support/background_process.h"
#include "tests/support/editor_rig.h"
#include "tests/tour/window_tour.h"

#include <QAccessible>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QStandardPaths>
#include <gmock/gmock.h>

#include <map>
#include <optional>

namespace {

/// The widgets whose accessible names changed, once for each change that a listener heard of.
QStringList* g_renamed = nullptr;

void hearChange(QAccessibleEvent* event)
{
    if (g_renamed && event->type() == QAccessible::NameChanged && event->object())
        g_renamed->append(event->object()->objectName() + ' ' +
                          event->accessibleInterface()->text(QAccessible::Name));
}

/// A desktop's accessibility bus, with a screen reader's demand for it switched on. The toolkit reads the
/// session bus once in a process, so this runs before the first window and alone in its process.
class AccessibilityBus {
public:
    AccessibilityBus()
        : m_launcherProgram(QStandardPaths::findExecutable("at-spi-bus-launcher",
                                                           {"/usr/libexec", "/usr/lib/at-spi2-core"}))
    {}

    bool available() const
    {
        return !m_launcherProgram.isEmpty() && !QStandardPaths::findExecutable("dbus-daemon").isEmpty();
    }

    void start()
    {
        const QString busPath = scratchPath("session-bus");
        m_sessionBus.emplace("dbus-daemon", QStringList{"--session", "--nofork", "--print-address",
                                                        "--address=unix:path=" + busPath});
        ASSERT_TRUE(m_sessionBus->waitForReadyRead(10000));
        qputenv("DBUS_SESSION_BUS_ADDRESS", QFile::encodeName("unix:path=" + busPath));
        qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
        m_launcher.emplace(m_launcherProgram, QStringList{"--launch-immediately"});
    }

private:
    QString m_launcherProgram;
    std::optional<BackgroundProcess> m_sessionBus;
    std::optional<BackgroundProcess> m_launcher;
};

/// Every accessible name below `node` that a screen reader can reach.
QStringList shownNames(QAccessibleInterface* node)
{
    QStringList names;
    if (!node || node->state().invisible)
        return names;
    names << node->text(QAccessible::Name);
    for (int i = 0; i < node->childCount(); ++i)
        names << shownNames(node->child(i));
    return names;
}

/// The labels that a screen reader names each shown choice list after.
QStringList listLabels(QWidget& window)
{
    QStringList labels;
    for (QComboBox* list : window.findChildren<QComboBox*>()) {
        if (!list->isVisible())
            continue;
        QString label;
        for (const auto& [related, relation] :
             QAccessible::queryAccessibleInterface(list)->relations(QAccessible::Label))
            label += related->text(QAccessible::Name);
        labels << list->objectName() + ": " + label;
    }
    return labels;
}

} // namespace

// The toolkit gives a choice list its current item for a name, whatever name it was given, and a screen
// reader names the list after its label instead. A label that is not the list's buddy names nothing.
TEST(Accessible, EveryChoiceListOfTheTransfersAndTheImportIsNamedByItsLabel)
{
    EditorRig rig;
    std::map<std::string, QStringList> labels;
    for (const auto& [name, command] : {std::pair{"receive", DialogsCommand::ReceiveVoice},
                                        {"transmit", DialogsCommand::TransmitVoice},
                                        {"store", DialogsCommand::Store}}) {
        rig.dialogs().expect({}, [&, name = name](QDialog& shown) {
            settle();
            labels[name] = listLabels(shown);
            shown.reject();
        });
        rig.open(command);
        ASSERT_TRUE(waitUntil([&] { return rig.dialogs().finished(); }, 2000));
    }
    QWidget* import = rig.open(LibraryCommand::Import);
    ASSERT_TRUE(import);
    labels["import"] = listLabels(*import);

    EXPECT_THAT(labels, testing::ElementsAre(
                            testing::Pair("import", QStringList{"ImportBankList: Memory:"}),
                            testing::Pair("receive", QStringList{"ReceiveTypeComboBox: ReceiveType"}),
                            testing::Pair("store", QStringList{"MemBankComboBox: Memory Bank:"}),
                            testing::Pair("transmit", QStringList{"TransmitTypeComboBox: TransmitType"})));
}

// The host window holds the editor's page in a label that tells that the editor is closed, and the page hides
// that text, but not from a screen reader: the label is the page's parent, and its text is read as its name.
TEST(Accessible, TheHostWindowSaysThatTheEditorIsClosedOnlyWhileItIs)
{
    EditorRig rig;
    constexpr char kClosed[] = "The editor is closed.";
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&rig.window());
    EXPECT_THAT(shownNames(window), testing::Not(testing::Contains(kClosed)));

    QAction& editor = rig.hostButton("Editor");
    editor.trigger();
    settle();
    ASSERT_FALSE(rig.session().pageShown());
    EXPECT_THAT(shownNames(window), testing::Contains(kClosed));

    editor.trigger();
    ASSERT_TRUE(waitUntil([&] { return rig.session().pageShown(); }, 2000));
    EXPECT_THAT(shownNames(window), testing::Not(testing::Contains(kClosed)));
}

// A screen reader hears of every new accessible name, and a load that left the detail dialogs' row names as
// they were told it of every row's name again: over a thousand of them with a plug-in voice's windows open.
TEST(ListenerOnADisplay, ALoadThatKeepsTheNamesAnnouncesNoNewName)
{
    if (qEnvironmentVariable("QT_QPA_PLATFORM") != "xcb")
        GTEST_SKIP() << "needs a display";
    AccessibilityBus bus;
    if (!bus.available())
        GTEST_SKIP() << "needs an accessibility bus";
    bus.start();

    EditorRig rig;
    constexpr int kPluginBank = 4;
    rig.receiveBank(kPluginBank);
    rig.editVoice(kPluginBank, 1);
    for (const TourStop& stop : parameterWindows()) {
        if (stop.bank == kPluginBank && stop.voice == 0) {
            ASSERT_TRUE(rig.open(stop.editor)) << stop.name;
        }
    }
    ASSERT_TRUE(waitUntil([] { return QAccessible::isActive(); }, 10000));
    QStringList renamed;
    g_renamed = &renamed;
    QAccessible::installUpdateHandler(hearChange);

    rig.voices().loadToEditBuffer(short(kPluginBank), 2, false);
    settle();
    EXPECT_THAT(renamed, testing::Not(testing::IsEmpty())) << "the rows of another effect have other names";
    renamed.clear();
    rig.voices().loadToEditBuffer(short(kPluginBank), 2, false);
    settle();
    EXPECT_THAT(renamed, testing::IsEmpty());

    QAccessible::installUpdateHandler(nullptr);
    g_renamed = nullptr;
}
