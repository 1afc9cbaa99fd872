#pragma once

#include "tests/support/editor_rig.h"

#include <QComboBox>
#include <gtest/gtest.h>

class DialogsFixture : public testing::Test {
protected:
    static constexpr int kNormalBank = 0;
    static constexpr int kDrumBank = 3;

    explicit DialogsFixture(const RigOptions& options = {}) : rig(options) {}

    /// Opens a command's dialog and plays the user in it. A dialog that is left open is cancelled.
    void inDialog(DialogsCommand command, const std::function<void(QDialog&)>& act)
    {
        rig.dialogs().expect({}, [&](QDialog& dialog) {
            act(dialog);
            if (dialog.isVisible())
                dialog.reject();
        });
        rig.open(command);
        ASSERT_TRUE(rig.dialogs().finished());
    }

    static QStringList itemsOf(const QComboBox& list)
    {
        QStringList items;
        for (int row = 0; row < list.count(); ++row)
            items << list.itemText(row);
        return items;
    }

    /// Picks an item as the user would.
    static void choose(QDialog& dialog, const QString& listName, const QString& text)
    {
        auto& list = child<QComboBox>(&dialog, listName);
        const int row = list.findText(text);
        ASSERT_GE(row, 0) << text.toStdString();
        list.setCurrentIndex(row);
        emit list.activated(row);
    }

    EditorRig rig;
};
