/*
 * Takes files of both older editors through the running editor, one with the open command and one
 * as an import whose voice is copied and monitored.
 */
#include "tests/core/library/older_files.h"
#include "tests/support/editor_rig.h"

#include <gtest/gtest.h>

TEST(OlderFilesInTheEditor, OneOpensThroughTheFileCommandAndAnotherIsImportedAndHeard)
{
    Bytes first = firstEditorFile();
    putText(first, 26400, "Old Keys");
    writeBytes(scratchPath("first.w2e"), first);
    Bytes second = secondEditorFile();
    putText(second, 240640, "Old Kit");
    writeBytes(scratchPath("second.w6e"), second);

    EditorRig rig;
    IVantoVoiceData& voices = rig.voices();
    rig.dialogs().chooseFile(scratchPath("first.w2e"));
    rig.open(DialogsCommand::Open);
    // Opening finishes later, so the test waits. The converted library goes by the current
    // extension.
    ASSERT_TRUE(waitUntil([&] { return voices.getCurrentFileName() == scratchPath("first.w9e"); }));
    EXPECT_EQ(textAt(rig.storedRecord(0, 0), 0, 8), "Old Keys");

    const auto file = voices.loadImportFile(scratchPath("second.w6e"));
    ASSERT_TRUE(voices.copyToMainVoices(file, 3, 0, 3, 20, true));
    voices.monitorImportVoice(file, 3, 0);
    // Voice 3-0 was copied to 3-20, so the monitored sound must equal that stored record.
    EXPECT_TRUE(waitUntil(
        [&] { return rig.module().editBuffer(zeph::Kind::Drum).record() == rig.storedRecord(3, 20); }));
    voices.closeImportFile(file);
}
