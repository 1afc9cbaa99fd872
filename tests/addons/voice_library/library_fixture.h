#pragma once

#include "tests/support/editor_rig.h"

#include <QAction>
#include <QApplication>
#include <QDataStream>
#include <QMenu>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

inline constexpr char kVoiceDragType[] = "application/x-orvane-ZEPH_QZ_VCE";

/// What a drag of voices carries. The valid flag carries the maker's process identifier above its first
/// byte.
inline QByteArray dragRecord(const void* importFile, int bank, int first, int last, const void* document,
                             qint64 process = QCoreApplication::applicationPid())
{
    QByteArray record;
    QDataStream stream(&record, QIODevice::WriteOnly);
    stream.setByteOrder(QDataStream::LittleEndian);
    stream << (1 | quint32(process) << 8) << quint64(importFile) << bank << first << last
           << quint64(document);
    return record;
}

/// A bank tab's view, which the library window builds when it is first shown or asked for.
inline QTreeWidget* bankView(QWidget& library, int page)
{
    QAbstractItemView* view = nullptr;
    if (!QMetaObject::invokeMethod(&library, "bankView", Q_RETURN_ARG(QAbstractItemView*, view),
                                   Q_ARG(int, page)))
        ADD_FAILURE() << "The library window has no bank views";
    return qobject_cast<QTreeWidget*>(view);
}

/// Where a row of a voice list is, scrolled into view: in its last column, where a second click starts no
/// renaming.
inline QPoint rowCentre(QAbstractItemView& list, int row)
{
    const QModelIndex index = list.model()->index(row, list.model()->columnCount() - 1);
    list.scrollTo(index);
    return list.visualRect(index).center();
}

/// A running editor whose first bank holds the module's voices, and counts as saved.
class LibraryFixture : public testing::Test {
protected:
    static constexpr int kNormalBank = 0;
    static constexpr int kDrumBank = 3;
    static constexpr int kPresetBank = 6;

    LibraryFixture()
    {
        rig.receiveBank(kNormalBank);
        rig.voices().setVoiceLibraryDirty(false);
        rig.window().activateWindow();
        rig.open(LibraryCommand::Library);
    }

    QWidget& library() { return *rig.find(LibraryCommand::Library); }
    QTabWidget& tabs() { return child<QTabWidget>(&library(), "voiceBankTabWidget"); }
    QAbstractItemView& view() { return *qobject_cast<QAbstractItemView*>(tabs().currentWidget()); }
    bool isModified() { return rig.voices().isVoiceLibraryDirty(); }

    static QPoint centreOf(QAbstractItemView& list, int row) { return rowCentre(list, row); }

    static void click(QAbstractItemView& list, int row, Qt::KeyboardModifiers modifiers = {})
    {
        list.setFocus();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, modifiers, centreOf(list, row));
        settle();
    }

    void click(int row, Qt::KeyboardModifiers modifiers = {}) { click(view(), row, modifiers); }

    /// A key as the window system delivers it, so that the menus' shortcuts see it.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        // Without a window manager, nobody hands the focus back after a dialog or a menu.
        rig.window().activateWindow();
        settle();
        QTest::keyClick(rig.window().windowHandle(), key, modifiers);
        settle();
    }

    /// Opens a voice's context menu without selecting the voice, and chooses an entry. `meanwhile` runs
    /// once the menu is open.
    void chooseFromContextMenu(int row, const QString& text, const std::function<void()>& meanwhile = {});
    /// Chooses an entry of an open menu, and fails the test when it cannot.
    static void choose(QMenu& menu, const QString& text);
    /// Makes that row the only one selected.
    void selectOnly(int row)
    {
        view().selectionModel()->select(view().model()->index(row, 0),
                                        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }

    QString shownName(int row) { return view().model()->index(row, 0).data().toString().trimmed(); }
    QString moduleName(int voice)
    {
        return QString::fromStdString(rig.module().storedVoice(kNormalBank, voice).name());
    }

    /// Expects the rows from `row` on to show and to store these of the module's voices.
    void expectVoices(int row, std::initializer_list<int> voices)
    {
        for (const int voice : voices) {
            EXPECT_EQ(shownName(row), moduleName(voice)) << "row " << row;
            EXPECT_TRUE(rig.storedRecord(tabs().currentIndex(), row) ==
                        rig.module().storedVoice(kNormalBank, voice).record())
                << "row " << row;
            ++row;
        }
    }

    QList<int> selectedRows()
    {
        QList<int> rows;
        for (const QModelIndex& index : view().selectionModel()->selectedRows())
            rows << index.row();
        std::ranges::sort(rows);
        return rows;
    }

    [[nodiscard]] bool moduleComesToPlay(const Bytes& record)
    {
        return waitUntil([&] {
            return !QApplication::activeModalWidget() &&
                   rig.module().editBuffer(zeph::Kind::Normal).record() == record;
        });
    }

    EditorRig rig;
};

inline void LibraryFixture::choose(QMenu& menu, const QString& text)
{
    const QList<QAction*> entries = menu.actions();
    const auto entry = std::ranges::find(entries, text, &QAction::text);
    if (entry == entries.end() || !(*entry)->isEnabled()) {
        ADD_FAILURE() << "Cannot choose " << text.toStdString();
        return menu.hide();
    }
    menu.setActiveAction(*entry);
    QTest::keyClick(&menu, Qt::Key_Return);
}

inline void LibraryFixture::chooseFromContextMenu(int row, const QString& text,
                                                  const std::function<void()>& meanwhile)
{
    QTimer user;
    user.callOnTimeout([&] {
        const QPointer menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        user.stop();
        if (meanwhile)
            meanwhile();
        if (menu)
            choose(*menu, text);
    });
    user.start(0);
    emit view().customContextMenuRequested(centreOf(view(), row));
    settle();
    settle();
}
