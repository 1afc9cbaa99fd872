// An unsaved edit survives whatever windows and the host do around it.

#include "tests/support/core_rig.h"

#include <QDataStream>

#include <gtest/gtest.h>

namespace {

constexpr int kPluginBank = 4;
constexpr int kBoard = 3;

int nativeValue(const CoreRig& rig)
{
    return rig.value(0x4C, 0x20, 0x00);
}

/// Edits a native parameter of a plug-in voice and returns its new value.
int editNativeParameter(CoreRig& rig)
{
    rig.data().loadToEditBuffer(kPluginBank, 0, false);
    rig.setValue(0x4C, 0x20, 0x40, kBoard + 1);
    const int edited = nativeValue(rig) + 5;
    rig.setValue(0x4C, 0x20, 0x00, edited);
    return edited;
}

TEST(EditSafety, NativeEditsSurviveAWindowThatResetsTheBoards)
{
    CoreRig rig;
    const int edited = editNativeParameter(rig);
    rig.data().initPluginBoardData(); // how a window answers flush(false)
    rig.data().selectPluginBoard(kBoard, false);
    EXPECT_EQ(nativeValue(rig), edited);
}

TEST(EditSafety, NativeParametersSurviveAComparisonDuringWhichTheirBoardIsFirstSelected)
{
    CoreRig rig;
    const int edited = editNativeParameter(rig);
    rig.data().storeEditBuffer(kPluginBank, 1);
    rig.data().initPluginBoardData();
    rig.data().loadToEditBuffer(kPluginBank, 1, false);
    for (const bool compare : {true, false}) {
        rig.data().setCompareMode(compare);
        rig.data().selectPluginBoard(kBoard, false);
        EXPECT_EQ(nativeValue(rig), edited) << compare;
    }
}

TEST(EditSafety, AProjectSavedUnderATransmitDialogHoldsTheEdit)
{
    CoreRig rig;
    rig.data().setCompareMode(true); // leaves a copy of another edit behind
    rig.data().setCompareMode(false);
    rig.setValue(0x41, 0x00, 0x20, 11);
    QByteArray project;
    rig.services.onOpen = [&](const EditorRef&) {
        QDataStream out(&project, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_3_3);
        EXPECT_EQ(rig.api().MAPI_saveToDataStream(out), S_OK);
    };
    rig.data().setCompareMode(true);

    CoreRig restored;
    QDataStream in(project);
    in.setVersion(QDataStream::Qt_3_3);
    ASSERT_EQ(restored.api().MAPI_loadFromDataStream(in), S_OK);
    EXPECT_EQ(restored.value(0x41, 0x00, 0x20), 11);
}

TEST(EditSafety, AProjectSavedWhileALoadedVoiceIsSentHoldsThatVoice)
{
    CoreRig rig;
    rig.data().loadToEditBuffer(kPluginBank, 0, false);
    rig.data().setCompareMode(true); // the plug-in voice's edit waits in the copy
    QByteArray project;
    rig.services.onOpen = [&](const EditorRef&) {
        QDataStream out(&project, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_3_3);
        EXPECT_EQ(rig.api().MAPI_saveToDataStream(out), S_OK);
    };
    // The load ends the comparison, also for a save during the window that sends the loaded voice.
    ASSERT_TRUE(rig.data().loadToEditBuffer(0, 6, true));
    ASSERT_FALSE(project.isEmpty());

    CoreRig restored;
    QDataStream in(project);
    in.setVersion(QDataStream::Qt_3_3);
    ASSERT_EQ(restored.api().MAPI_loadFromDataStream(in), S_OK);
    EXPECT_EQ(restored.editBuffer(), rig.storedVoice(0, 6));
}

} // namespace
