/*
 * Checks closing nested pop-ups and modal dialogs from code, and the message for a missing help
 * document.
 */
#include "platform/utilities/utilities.h"

#include "platform/utilities/modal_dialog_observer.h"
#include "tests/support/dialog_script.h"
#include "tests/support/test_support.h"

#include <QDialog>
#include <QMenu>
#include <QTimer>
#include <gmock/gmock.h>

namespace {

TEST(Utilities, ClosesNestedPopups)
{
    // With no pop-up open the call still returns true.
    EXPECT_TRUE(NS_Utilities::cancelPopupWidgets());

    QMenu outer;
    QMenu inner;
    for (QMenu* menu : {&outer, &inner}) {
        menu->addAction("Item");
        menu->popup({});
    }
    EXPECT_TRUE(NS_Utilities::cancelPopupWidgets());
    EXPECT_TRUE(outer.isHidden() && inner.isHidden());
}

TEST(Utilities, SaysSoWhenAHelpDocumentIsMissing)
{
    static const int marker = 0;
    DialogScript dialogs;
    dialogs.answer("Nothing.pdf was not found");
    NS_Utilities::showHelpDocument(nullptr, "Nothing.pdf", "Title", &marker);
}

TEST(ModalDialogObserver, EndsNestedDialogsEvenWhenTheyRefuse)
{
    // Ignoring reject() keeps the dialog's loop running, so the observer must end it another way.
    struct Stubborn : QDialog {
        void reject() override {}
    };
    TModalDialogObserver observer;
    QDialog outer;
    Stubborn inner;
    // exec() blocks, so the steps are queued: the first timer fires inside outer's loop and opens
    // inner, the second inside inner's loop, while both dialogs are running.
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(0, [&] {
            EXPECT_TRUE(observer.needsMoreProcessing());
            observer.cancelAllDialogs();
        });
        inner.exec();
    });
    EXPECT_EQ(outer.exec(), QDialog::Rejected);
    EXPECT_FALSE(observer.needsMoreProcessing());
}

} // namespace
