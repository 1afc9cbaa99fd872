#include "contracts/core_signatures.h"
#include "tests/addons/voice_library/library_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QScrollBar>

#include <chrono>
#include <functional>
#include <tuple>
#include <utility>

namespace {

class LibraryDrag : public LibraryFixture {
protected:
    QByteArray voices(int first, int last, int bank = kNormalBank)
    {
        return dragRecord(nullptr, bank, first, last, &rig.api());
    }

    template <class Event>
    bool send(const QPoint& position, Qt::DropAction action, QWidget* target = nullptr)
    {
        Event event(position, Qt::CopyAction | Qt::MoveAction, &m_content, Qt::LeftButton,
                    action == Qt::CopyAction ? Qt::ControlModifier : Qt::ShiftModifier);
        QApplication::sendEvent(target ? target : view().viewport(), &event);
        return event.isAccepted();
    }

    /// Answers whether the view takes the drag.
    bool enter(const QByteArray& record)
    {
        m_content.setData(kVoiceDragType, record);
        return send<QDragEnterEvent>({1, 1}, Qt::MoveAction);
    }

    void drop(const QByteArray& record, int row, Qt::DropAction action = Qt::MoveAction)
    {
        ASSERT_TRUE(enter(record));
        send<QDropEvent>(centreOf(view(), row), action);
        settle();
    }

    /// Picks up the selected voices with the pointer on `row`. The tests' platform ends the drag at once,
    /// but the view has made it, and the events that the test sends then carry its record.
    static void pickUp(QAbstractItemView& list, int row)
    {
        const QPoint start = rowCentre(list, row);
        QTest::mousePress(list.viewport(), Qt::LeftButton, {}, start);
        for (int step = 1; step <= 3; ++step)
            QTest::mouseMove(list.viewport(), start + QPoint(0, 10 * step));
        QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, start + QPoint(0, 30));
        settle();
    }

private:
    QMimeData m_content;
};

TEST_F(LibraryDrag, MovesVoicesInFrontOfTheTarget)
{
    drop(voices(3, 5), 8);
    expectVoices(2, {2, 6, 7, 3, 4, 5, 8});
    EXPECT_EQ(selectedRows(), (QList{5, 6, 7}));
    EXPECT_EQ(view().currentIndex().row(), 5);
    EXPECT_EQ(view().model()->rowCount(), 128);
    EXPECT_TRUE(isModified());

    drop(voices(5, 7), 3);
    expectVoices(2, {2, 3, 4, 5, 6, 7, 8});
    EXPECT_EQ(selectedRows(), (QList{3, 4, 5}));

    // The list of names selects one voice: the moved one nearest to the drop.
    chooseFromContextMenu(0, "List");
    for (const auto& [first, target, selected] : {std::tuple{3, 8, 7}, {5, 3, 3}}) {
        drop(voices(first, first + 2), target);
        EXPECT_EQ(selectedRows(), QList{selected}) << first << " onto " << target;
        EXPECT_EQ(view().currentIndex().row(), selected);
    }
    expectVoices(2, {2, 3, 4, 5, 6, 7, 8});
}

TEST_F(LibraryDrag, CopiesOverTheTargetExceptInTheListOfNames)
{
    drop(voices(3, 5), 8, Qt::CopyAction);
    expectVoices(3, {3, 4, 5, 6, 7, 3, 4, 5, 11});
    EXPECT_EQ(selectedRows(), (QList{8, 9, 10}));

    tabs().setCurrentIndex(1);
    drop(voices(3, 5), 126, Qt::CopyAction);
    expectVoices(126, {3, 4});

    tabs().setCurrentIndex(kNormalBank);
    chooseFromContextMenu(0, "List");
    drop(voices(0, 0), 3, Qt::CopyAction);
    expectVoices(0, {1, 2, 0, 3});
    EXPECT_EQ(selectedRows(), QList{2});
}

TEST_F(LibraryDrag, DropsThatMoveNothingLeaveLibraryAndSelectionAlone)
{
    click(20);
    drop(voices(3, 5), 4);
    drop(voices(0, 9), 127);
    drop(voices(3, 5, 1), 8);
    drop(voices(120, 200), 8, Qt::CopyAction);
    expectVoices(2, {2, 3, 4, 5, 6, 7, 8});
    EXPECT_EQ(selectedRows(), QList{20});
    EXPECT_FALSE(isModified());
}

TEST_F(LibraryDrag, RefusesForeignDataAndUnfitBanks)
{
    const int stranger = 0;
    const QByteArray refused[] = {
        voices(0, 0).chopped(1),
        voices(0, 0) + '\0',
        voices(5, 3),
        voices(0, 0, kDrumBank),
        voices(0, 0, kPresetBank),
        dragRecord(nullptr, 0, 0, 0, &stranger),
        dragRecord(&stranger, 0, 0, 0, nullptr),
        dragRecord(&stranger, 0, 0, 0, &rig.api()),
        dragRecord(nullptr, 0, 0, 0, nullptr),
        // Another editor's addresses can equal ours when both were started alike.
        dragRecord(nullptr, 0, 0, 0, &rig.api(), QCoreApplication::applicationPid() + 1),
        dragRecord(nullptr, 0, 0, 0, &rig.api(), 0),
    };
    for (const QByteArray& record : refused)
        EXPECT_FALSE(enter(record)) << record.toHex().toStdString();
    tabs().setCurrentIndex(kPresetBank);
    EXPECT_FALSE(enter(voices(0, 0)));
}

// A drag carries where its voices stand. Other roads can put other voices there while the pointer carries
// them; the drop then takes none, rather than voices that the user never picked up.
TEST_F(LibraryDrag, RefusesTheDropOnceOtherVoicesStandWhereItsVoicesStood)
{
    const std::pair<const char*, std::function<void(EditorRig&)>> roads[] = {
        {"a receive's end",
         [](EditorRig& rig) {
             rig.module().setStoredVoice(kNormalBank, 5, rig.module().storedVoice(kNormalBank, 40));
             rig.receiveBank(kNormalBank);
         }},
        {"a Store of the edited voice",
         [](EditorRig& rig) {
             rig.editVoice(kNormalBank, 41);
             rig.voices().storeEditBuffer(kNormalBank, 4);
         }},
        {"Initialize", [](EditorRig& rig) { rig.voices().initVoice(kNormalBank, 3); }},
    };
    for (const auto& [road, change] : roads) {
        click(3);
        click(5, Qt::ShiftModifier);
        pickUp(view(), 4);
        change(rig);
        const Bytes standing = rig.storedRecord(kNormalBank, 4);
        rig.voices().setVoiceLibraryDirty(false);
        for (const Qt::DropAction action : {Qt::MoveAction, Qt::CopyAction}) {
            EXPECT_FALSE(enter(voices(3, 5))) << road;
            EXPECT_FALSE(send<QDropEvent>(centreOf(view(), 9), action)) << road;
            settle();
        }
        EXPECT_TRUE(rig.storedRecord(kNormalBank, 4) == standing) << road;
        EXPECT_TRUE(rig.storedRecord(kNormalBank, 9) == rig.module().storedVoice(kNormalBank, 9).record())
            << road;
        EXPECT_FALSE(isModified()) << road;
    }

    // Nor does a voice that was changed and then changed back count as another: the place holds what the
    // drag carried.
    click(10);
    pickUp(view(), 10);
    const Bytes carried = rig.storedRecord(kNormalBank, 10);
    rig.voices().initVoice(kNormalBank, 10);
    EXPECT_FALSE(enter(voices(10, 10)));
    rig.receiveBank(kNormalBank);
    ASSERT_TRUE(rig.storedRecord(kNormalBank, 10) == carried);
    drop(voices(10, 10), 13);
    expectVoices(10, {11, 12, 10, 13});
}

// A receive's end reads the lists anew and shows each from its top, which puts other voices under a pointer
// that rests where the user aimed. Only a move after that shows where the drop would now land.
TEST_F(LibraryDrag, RefusesADropOnAListReadAnewUntilThePointerMovesAgain)
{
    ASSERT_TRUE(enter(voices(3, 3)));
    const QPoint aimed = centreOf(view(), 100);
    ASSERT_TRUE(send<QDragMoveEvent>(aimed, Qt::CopyAction));
    ASSERT_TRUE(rig.tryTransfer(CoreSlot::kRequestPresetVoiceBulk, 0, std::chrono::minutes(1)));
    settle();
    const int nowUnderThePointer = view().indexAt(aimed).row();
    ASSERT_NE(nowUnderThePointer, 100) << "the list was expected to start from its top again";
    rig.voices().setVoiceLibraryDirty(false);

    EXPECT_FALSE(send<QDropEvent>(aimed, Qt::CopyAction));
    settle();
    EXPECT_TRUE(rig.storedRecord(kNormalBank, nowUnderThePointer) ==
                rig.module().storedVoice(kNormalBank, nowUnderThePointer).record());
    EXPECT_FALSE(isModified());

    ASSERT_TRUE(enter(voices(3, 3)));
    EXPECT_TRUE(send<QDragMoveEvent>(aimed, Qt::CopyAction));
    EXPECT_TRUE(send<QDropEvent>(aimed, Qt::CopyAction));
    settle();
    expectVoices(nowUnderThePointer, {3});
}

/// What the window system brings for a drag of another program: data of a class of its own, which fetches
/// all that the program offers at each look.
class ForeignDragContent : public QMimeData {
    Q_OBJECT
public:
    explicit ForeignDragContent(QByteArray offered) : m_offered(std::move(offered)) {}
    int looks() const { return m_looks; }
    QStringList formats() const override { return {kVoiceDragType}; }
    bool hasFormat(const QString& type) const override { return type == kVoiceDragType; }

protected:
    QVariant retrieveData(const QString&, QMetaType) const override
    {
        ++m_looks;
        return m_offered;
    }

private:
    QByteArray m_offered;
    mutable int m_looks = 0;
};

// Another program may offer hundreds of megabytes under the type, fetched anew at each move over a list.
TEST_F(LibraryDrag, NeverReadsTheDataOfADragOfAnotherProgram)
{
    // Even one that looks like a drag of this process.
    ForeignDragContent content(voices(0, 0));
    QWidget* header = static_cast<QTreeWidget&>(view()).header();
    for (QWidget* target : {view().viewport(), header}) {
        const QPoint point(20, target->height() - 5);
        QDragEnterEvent enter(point, Qt::CopyAction | Qt::MoveAction, &content, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        EXPECT_FALSE(enter.isAccepted());
        QDragMoveEvent move(point, Qt::CopyAction | Qt::MoveAction, &content, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
        EXPECT_FALSE(move.isAccepted());
        QDropEvent drop(point, Qt::CopyAction | Qt::MoveAction, &content, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        EXPECT_FALSE(drop.isAccepted());
    }
    EXPECT_EQ(content.looks(), 0);
    EXPECT_FALSE(isModified());
}

TEST_F(LibraryDrag, ScrollsWhileTheDragRestsAtAnEnd)
{
    ASSERT_TRUE(enter(voices(0, 0)));
    const QScrollBar& bar = *view().verticalScrollBar();
    EXPECT_TRUE(send<QDragMoveEvent>({20, view().viewport()->height() - 6}, Qt::MoveAction));
    EXPECT_TRUE(waitUntil([&] { return bar.value() >= 80; }));

    // The upper band lies over the column header, above the rows.
    send<QDragMoveEvent>({20, 5}, Qt::MoveAction);
    const int resting = bar.value();
    QTest::qWait(250);
    EXPECT_EQ(bar.value(), resting);
    QWidget* header = static_cast<QTreeWidget&>(view()).header();
    const QPoint overHeader(20, header->height() - 5);
    EXPECT_TRUE(send<QDragEnterEvent>(overHeader, Qt::MoveAction, header));
    EXPECT_FALSE(send<QDragMoveEvent>(overHeader, Qt::MoveAction, header)) << "a drop on the header";
    EXPECT_TRUE(waitUntil([&] { return bar.value() == 0; }));
    QDragLeaveEvent leave;
    QApplication::sendEvent(header, &leave);
}

/// An import window on a file of the module's voices, with the library on its second, initial bank.
class LibraryImport : public LibraryDrag {
protected:
    LibraryImport()
    {
        rig.voices().setVoiceName(kNormalBank, 0, QString(QChar::Null));
        QMetaObject::invokeMethod(rig.api().MAPI_qself(), "fileSave", Q_ARG(QString, scratchPath("old.w9e")));
        tabs().setCurrentIndex(1);
        window = rig.open(LibraryCommand::Import);
        open(scratchPath("old.w9e"));
    }

    void open(const QString& file)
    {
        rig.dialogs().chooseFile(file);
        pressButton(*window, "Open File");
        settle();
    }

    QTreeWidget& list() { return child<QTreeWidget>(window, "ImportVoicesList"); }

    /// Listens to a voice, which is also how a test learns the file's handle.
    IVantoVoiceData::ImportFile monitor(int voice)
    {
        child<QCheckBox>(window, "MonitorCheck").setChecked(true);
        click(list(), voice);
        EXPECT_TRUE(moduleComesToPlay(rig.module().storedVoice(kNormalBank, voice).record()));
        int bank = 0;
        IVantoVoiceData::ImportFile file = nullptr;
        rig.voices().getMonitorVoice(bank, voice, file);
        return file;
    }

    QWidget* window = nullptr;
};

TEST_F(LibraryImport, ListsCopiesAndDropsTheVoicesOfAFile)
{
    EXPECT_EQ(child<QLabel>(window, "FilenameLabel").text(), "old.w9e");
    EXPECT_EQ(child<QComboBox>(window, "ImportBankList").count(), 6);
    ASSERT_EQ(list().topLevelItemCount(), 128) << "a voice without a name must not end the list";
    tabs().setCurrentIndex(kNormalBank);
    chooseFromContextMenu(1, "List");
    EXPECT_EQ(view().model()->rowCount(), 128) << "nor the bank's";
    chooseFromContextMenu(1, "Details");

    click(list(), 7);
    press(Qt::Key_C, Qt::ControlModifier);
    click(0);
    press(Qt::Key_V, Qt::ControlModifier);
    expectVoices(0, {7});

    drop(dragRecord(monitor(2), kNormalBank, 2, 4, nullptr), 126);
    expectVoices(126, {2, 3});
}

// The captions stand right in a column of their own; the buttons keep their size, and the list takes the
// room.
TEST_F(LibraryImport, CaptionsStandRightAndTheButtonsKeepTheirSize)
{
    for (const char* name : {"textLabel1", "textLabel2"}) {
        const auto& caption = child<QLabel>(window, name);
        EXPECT_EQ(caption.alignment(), Qt::AlignRight | Qt::AlignVCenter) << name;
        EXPECT_EQ(caption.minimumWidth(), 60) << name;
        EXPECT_EQ(caption.maximumWidth(), 60) << name;
    }
    const QSizePolicy fixed(QSizePolicy::Fixed, QSizePolicy::Fixed);
    for (const char* name : {"OpenButton", "CloseButton"})
        EXPECT_EQ(child(window, name).sizePolicy(), fixed) << name;
    EXPECT_EQ(child(window, "ImportBankList").sizePolicy(),
              QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum));
    EXPECT_EQ(child(window, "FilenameLabel").sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
}

TEST_F(LibraryImport, CancellingKeepsTheFileAndAFailedOpenClosesIt)
{
    const QByteArray drag = dragRecord(monitor(2), kNormalBank, 2, 4, nullptr);
    auto& banks = child<QComboBox>(window, "ImportBankList");
    QTest::keyClick(&banks, Qt::Key_Down);
    EXPECT_EQ(list().topLevelItem(2)->text(1).trimmed(), "Init Voice");
    open({});
    EXPECT_EQ(banks.currentIndex(), 0);
    EXPECT_EQ(list().topLevelItem(2)->text(1).trimmed(), moduleName(2));

    writeFile(scratchPath("notes.txt"), "no voices");
    rig.dialogs().chooseFile(scratchPath("notes.txt"));
    rig.dialogs().answer("Error opening file");
    pressButton(*window, "Open File");
    EXPECT_EQ(list().topLevelItemCount() + banks.count(), 0);
    EXPECT_FALSE(enter(drag));
}

TEST_F(LibraryImport, ASecondWindowTakesItsFileWithIt)
{
    window = rig.open(LibraryCommand::Import);
    open(scratchPath("old.w9e"));
    const QByteArray drag = dragRecord(monitor(2), kNormalBank, 2, 4, nullptr);
    EXPECT_TRUE(enter(drag));
    pressButton(*window, "Close");
    settle();
    EXPECT_FALSE(enter(drag));
    rig.open(LibraryCommand::Copy);
}

} // namespace

#include "drag_and_import_test.moc"
