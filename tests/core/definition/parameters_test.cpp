/*
 * Writes parameters of the sample definition and checks four things that a write can touch: the
 * edit image, the messages sent, the queue of changed addresses and the way other parameters are
 * described. takeSent() and takeChanges() empty what they return, so each check covers what
 * happened since the one before, and some tests call them just to drop the messages of their
 * preparation. Tests that need another definition edit the text and load again before they go on.
 */
#include "tests/core/definition/small_definition.h"

namespace {

class Parameters : public SmallDefinition {
protected:
    // False also for an address that is not defined, since parameterState() then fails; the
    // compare flag is needed only for the call.
    bool isAvailable(int high, int mid, int low)
    {
        bool available = false;
        bool compare = false;
        return memory().parameterState(high, mid, low, &available, &compare) && available;
    }
};

TEST_F(Parameters, AWriteChangesOneRepeatOfTheEditImageAndTellsTheModule)
{
    EXPECT_TRUE(memory().setValue(0x0A, 2, 0, 255));
    // The value travels as two groups of seven bits: 255 = 1 x 128 + 127, so 01 7F. Repeats are
    // four bytes apart, which puts repeat 2 at byte 8 of the image. The compare image must keep
    // its 00 40.
    EXPECT_EQ(m_port.takeSentHex(), Messages{"F0 7D 11 22 0A 02 00 01 7F F7"});
    EXPECT_EQ(editImage("0A 00 00"), "00 40 00 00 00 40 00 00 01 7F 00 00 00 40 00 00");
    EXPECT_EQ(toHex(controller().editorBlocks().paramCompareOffset(0, fromHex("0A 02 00"))), "00 40");
    EXPECT_EQ(memory().getValue(0x0A, 2, 0), 255);
    EXPECT_EQ(memory().maxValue(0x0A, 2, 0), 255);
    EXPECT_EQ(takeChanges(), Changes{});

    EXPECT_FALSE(memory().setValue(0x0A, 2, 1, 1)); // inside a parameter
    EXPECT_FALSE(memory().setValue(0x0A, 4, 0, 1)); // beyond the repeats
    controller().setMidiOff(true);
    // With MIDI off the value is still stored, only not sent. The parameter has one byte, so of
    // 300 = 0x12C just 0x2C remains.
    EXPECT_TRUE(memory().setValue(0x40, 0, 8, 300));
    EXPECT_EQ(memory().getValue(0x40, 0, 8), 0x2C);
    EXPECT_EQ(takeSent(), Messages{});
}

TEST_F(Parameters, ADumpStaysInsideItsRepeat)
{
    // Repeat 1 starts at byte 4, so offset 2 is byte 6 and only two of the five bytes fit; 03 04
    // 05 are dropped instead of running into repeat 2.
    EXPECT_TRUE(controller().setParamData(0, fromHex("0A 01 02"), fromHex("01 02 03 04 05")));
    EXPECT_TRUE(controller().setParamData(0, fromHex("0A 03 00"), fromHex("06")));
    EXPECT_FALSE(controller().setParamData(0, fromHex("0B 00 00"), fromHex("07")));
    EXPECT_EQ(editImage("0A 00 00"), "00 40 00 00 00 40 01 02 00 40 00 00 06 40 00 00");
    // Data as long as the whole 16-byte image fills all of it from the start, although the address
    // names repeat 1.
    EXPECT_TRUE(controller().setParamData(0, fromHex("0A 01 00"), Bytes(16, 9)));
    EXPECT_EQ(editImage("0A 00 00"), toHex(Bytes(16, 9)));
}

TEST_F(Parameters, InstancesAreNumberedRepeatByRepeat)
{
    // Three parameters in four repeats give the indexes 0 to 11. Index 11 = 3 x 3 + 2 is the third
    // parameter of repeat 3; index 1 has the low byte 2 because the first parameter takes two
    // bytes.
    EXPECT_EQ(memory().parameterAddress(1, 1), paramAddress(0x0A, 0, 2));
    EXPECT_EQ(memory().parameterAddress(1, 11), paramAddress(0x0A, 3, 3));
    EXPECT_FALSE(memory().parameterAddress(1, 12));
    change("BlkPrmSize=3", "BlkPrmSize=0");
    ASSERT_TRUE(load());
    EXPECT_FALSE(memory().parameterAddress(1, 0));
}

TEST_F(Parameters, ALinkRedefinesItsTargets)
{
    // Time brings its own start value 0x12, which is stored and sent. Depth runs from 0x0A to
    // 0x14, so the 0x19 that the second row held is brought down to 0x14 = 20.
    EXPECT_TRUE(memory().setValue(0x40, 0, 7, 1));
    EXPECT_EQ(takeSent(), (Messages{"40 00 07 01", "40 00 08 12"})); // the clamped row is not sent
    EXPECT_EQ(memory().parameterName(0x40, 0, 8), "Time");
    EXPECT_EQ(memory().maxValue(0x40, 0, 8), 0x45);
    EXPECT_EQ(memory().valueText(0x40, 0, 8, 0x12), "1.8");
    EXPECT_EQ(memory().getValue(0x40, 0, 9), 20);
    EXPECT_EQ(memory().parameterName(0x40, 0, 6), "Category"); // a third target without a third item
}

TEST_F(Parameters, ALinkMayDependOnTheByteBeforeAndSkipsWhatDoesNotFit)
{
    memory().setValue(0x40, 0, 7, 2);
    EXPECT_TRUE(isAvailable(0x40, 0, 9));
    memory().setValue(0x40, 0, 6, 1);
    // Written a second time so that the link is looked up with 1 in the byte before it. Row 2 then
    // has no definition, while row 1 keeps its name and value.
    memory().setValue(0x40, 0, 7, 2);
    EXPECT_FALSE(isAvailable(0x40, 0, 9));
    EXPECT_EQ(memory().parameterName(0x40, 0, 9), "");
    EXPECT_EQ(memory().parameterName(0x40, 0, 8), "Row 1");
    EXPECT_EQ(memory().getValue(0x40, 0, 8), 0x19);

    // Nothing lies before the first key's wave type.
    memory().setValue(0x47, 0, 1, 0);
    EXPECT_EQ(memory().parameterName(0x47, 0, 6), "Wave");
}

TEST_F(Parameters, ADefinitionOfNoBytesTakesNoLineAndRedefinesNothing)
{
    // The next definition is read from the same line again, and so has no bytes either: neither row changes.
    change("0=1,00,45,12,0,6,Time\n1=1,0A,14,FF,0,0,Depth", "0=0\n1=1,0A,14,FF,0,0,Depth");
    ASSERT_TRUE(load());
    EXPECT_TRUE(memory().setValue(0x40, 0, 7, 1));
    EXPECT_EQ(memory().parameterName(0x40, 0, 8), "Row 1");
    EXPECT_EQ(memory().parameterName(0x40, 0, 9), "Row 2");
    // Had the Depth line been applied, the value would have been clamped to 0x14.
    EXPECT_EQ(memory().getValue(0x40, 0, 9), 0x19);
}

TEST_F(Parameters, AKeyFollowsItsOwnWaveTypeAndEqType)
{
    memory().setValue(0x47, 1, 1, 1);
    // Only key 1 gets the narrower range and the new value that goes with it; key 0 still goes up
    // to 127.
    EXPECT_EQ(takeSent(), (Messages{"47 01 01 01", "47 01 06 07"}));
    EXPECT_EQ(memory().maxValue(0x47, 1, 6), 7);
    EXPECT_EQ(memory().maxValue(0x47, 0, 6), 127);
    EXPECT_EQ(memory().parameterName(0x4A, 1, 0), "");
    EXPECT_FALSE(isAvailable(0x4A, 1, 0));
    EXPECT_TRUE(isAvailable(0x4A, 0, 1));
    memory().setValue(0x4A, 0, 0, 2);
    EXPECT_TRUE(isAvailable(0x4A, 0, 0));
    EXPECT_FALSE(isAvailable(0x4A, 0, 1));
}

TEST_F(Parameters, ReapplyingTheLinksChangesNoValue)
{
    controller().setParamData(0, fromHex("47 00 01"), fromHex("00 30 01 30"));
    controller().applyAllAssignRules();
    EXPECT_EQ(memory().parameterName(0x47, 1, 6), "Voice");
    // Type 1 gives key 1 the definition "Voice" with a maximum of 7, yet the 0x30 that came with
    // the data must survive: applying the links again renews descriptions and leaves the bytes
    // alone.
    EXPECT_EQ(editImage("47 00 01"), "00 30 01 30");
    EXPECT_EQ(takeSent(), Messages{});
}

TEST_F(Parameters, MembersOfAGroupThatDisagreeAreSwitchedOffUnsent)
{
    memory().setValue(0x0A, 2, 3, 2);
    memory().setValue(0x0A, 2, 2, 0x83);
    takeSent();
    memory().setValue(0x0A, 0, 2, 2);
    // The other member goes from 0x83 to 1 in the image. No message tells of it, so the queued
    // address is the only notice that a value changed besides the one written.
    EXPECT_EQ(memory().getValue(0x0A, 2, 2), 1);
    EXPECT_EQ(takeSent(), Messages{"0A 00 02 02"});
    EXPECT_EQ(takeChanges(), (Changes{{0x0A, 2, 2}}));

    memory().setValue(0x0A, 3, 2, 2);
    EXPECT_EQ(takeChanges(), Changes{});
    // Here the target is written, which switches off the parameter beside it in the same repeat,
    // so that address is the one queued.
    memory().setValue(0x0A, 3, 3, 5);
    EXPECT_EQ(takeChanges(), (Changes{{0x0A, 3, 2}}));
    EXPECT_EQ(memory().getValue(0x0A, 0, 2), 2);
}

// Member 2 is on with another target than member 0; writing member 0 switches it off only where the group
// that holds both is the first to name the address and has both members.
TEST_F(Parameters, OnlyTheFirstGroupToNameAnAddressSwitchesItsOtherMembersOff)
{
    // The last number is what member 2 must hold in the end: 1 if it was switched off, 0x83 if it
    // was left alone. The first case runs on the sample as it is.
    const std::tuple<const char*, const char*, int> cases[] = {
        {"", "", 1},
        {"repeat_cnt=4\nrepeat_address=000100,000100", "repeat_cnt=1\nrepeat_address=000100,000100", 0x83},
        {"[group]",
         "[absent]\nfunc_type=5\nrepeat_cnt=1\nrepeat_address=000000,000000\nparam_size=1\n"
         "0=0,0A0002,0,0A0003\n[group]",
         0x83}};
    for (const auto& [from, to, member2] : cases) {
        m_files = sampleFiles();
        if (*from)
            change(from, to);
        ASSERT_TRUE(load());
        memory().setValue(0x0A, 2, 3, 2);
        memory().setValue(0x0A, 2, 2, 0x83);
        memory().setValue(0x0A, 0, 2, 2);
        EXPECT_EQ(memory().getValue(0x0A, 2, 2), member2) << to;
    }
}

TEST_F(Parameters, ALinkToAMapBeyondTheListRedefinesNothing)
{
    change("1=1,1\n[Init adrs]", "1=1,5\n[Init adrs]");
    ASSERT_TRUE(load());
    memory().setValue(0x47, 1, 1, 1);
    // The wave type itself is stored and sent as usual; only the effect on the other parameter is
    // missing.
    EXPECT_EQ(takeSent(), Messages{"47 01 01 01"});
    EXPECT_EQ(memory().maxValue(0x47, 1, 6), 127);
}

TEST_F(Parameters, SoloAndMuteSilencePartsWithoutChangingThem)
{
    controller().setPartMute(1, true, true);
    memory().setValue(0x37, 1, 3, 0x50);
    // The message comes from the mute. The write of 0x50 is kept but not sent, as the part is
    // silent.
    EXPECT_EQ(takeSent(), Messages{"37 01 03 00"});

    controller().setPartSolo(0, true, true);
    // The first solo sends a level for all three parts, since it silences every part that is not
    // soloed.
    EXPECT_EQ(takeSent(), (Messages{"37 00 03 64", "37 01 03 00", "37 02 03 00"}));
    // Solo goes before mute: part 0 is now both, so this call sends nothing and its later 0x52 is
    // still sent. Part 1, muted as well, sounds with 0x50 while it is soloed. The 0x51 for the
    // silent part 2 is only kept.
    controller().setPartMute(0, true, true);
    memory().setValue(0x37, 2, 3, 0x51);
    memory().setValue(0x37, 0, 3, 0x52);
    controller().setPartSolo(1, true, true);
    controller().setPartSolo(1, false, true);
    EXPECT_EQ(takeSent(), (Messages{"37 00 03 52", "37 01 03 50", "37 01 03 00"}));

    controller().setPartSolo(0, false, true);
    // With the last solo gone the mutes count again, so parts 0 and 1 are silent and part 2 gets
    // the 0x51 written in the meantime.
    EXPECT_EQ(takeSent(), (Messages{"37 00 03 00", "37 01 03 00", "37 02 03 51"}));
    controller().clearSoloMute();
    // The second call finds nothing to undo and sends nothing.
    controller().clearSoloMute();
    EXPECT_EQ(takeSent(), (Messages{"37 00 03 52", "37 01 03 50", "37 02 03 51"}));
    EXPECT_EQ(takeChanges(), (Changes{{1, 0, 0}, {1, 1, 0}, {1, 0, 1}, {1, 1, 1}}));

    // As a bulk send puts the parts' states back when nothing is soloed.
    for (int part = 0; part < 3; ++part)
        controller().setPartSolo(part, false, true);
    EXPECT_EQ(takeSent(), Messages{});
}

TEST_F(Parameters, WithoutPartsNoParameterIsSilenced)
{
    change("[solo_mute_info]", "[unused_solo_mute_info]");
    ASSERT_TRUE(load());
    controller().setPartMute(1, true, true);
    controller().setPartSolo(0, true, true);
    memory().setValue(0x37, 1, 3, 0x50);
    // The level goes out as written, and neither mute nor solo sends anything.
    EXPECT_EQ(takeSent(), Messages{"37 01 03 50"});
}

TEST_F(Parameters, ChangesAreQueuedOnceAndTakenInTurn)
{
    for (const ChangedAddress address : Changes{{0x7F, 0x10, 3}, {1, 5, 0}, {0x7F, 0x10, 3}, {0x7F, 0, 4}})
        controller().notifyChanged(address);
    // The repeated address is still waiting when it comes again, so it neither queues nor wakes a
    // second time. Changes are not taken in the order they came: {1, 5, 0} came second and is
    // first. Queued again after that, it waits until the other two have had their turn.
    EXPECT_EQ(m_wakeUps, 3);
    EXPECT_EQ(controller().takeChanged(), (ChangedAddress{1, 5, 0}));
    controller().notifyChanged({1, 5, 0});
    EXPECT_EQ(takeChanges(), (Changes{{0x7F, 0x10, 3}, {0x7F, 0, 4}, {1, 5, 0}}));
}

TEST_F(Parameters, TheMaskHoldsEightBitsAtMost)
{
    for (int bit = 12; bit < 24; ++bit)
        controller().setMaskBit(bit, true);
    // Bits 12 to 17, 20 and 21 are set, which makes eight; 18, 19, 22 and 23 are off. All twelve
    // calls send a message nevertheless.
    EXPECT_EQ(memory().getValue(0x36, 0, 0x60), 0x33F000);
    EXPECT_TRUE(controller().maskBit(21));
    EXPECT_EQ(takeSent().size(), 12U);
    EXPECT_EQ(takeChanges().back(), (ChangedAddress{1, 23, 2}));

    change("0=360060", "0=360061");
    ASSERT_TRUE(load());
    controller().clearMaskBits1819();
    EXPECT_EQ(takeSent(), Messages{});
    EXPECT_EQ(takeChanges(), Changes{});
}

TEST_F(Parameters, APartThatSelectsAnUnknownBankIsReset)
{
    // The banks in the sample are known, so there is nothing to do at first. After the unknown
    // one, the three selecting bytes become 3F 00 00, while the part's level 64 and the other
    // parts stay.
    EXPECT_FALSE(controller().applyCopyTriggers());
    controller().setParamData(0, fromHex("37 02 00"), fromHex("10 11 12"));
    EXPECT_TRUE(controller().applyCopyTriggers());
    EXPECT_EQ(takeSent(), (Messages{"37 02 00 3F", "37 02 01 00", "37 02 02 00"}));
    EXPECT_EQ(editImage("37 00 00"), "3F 08 01 64 3F 08 01 64 3F 00 00 64");
}

TEST_F(Parameters, CopyTablesMoveWithTheSlotAndLoadWholeOrNotAtAll)
{
    CCopyPrmInfo rules;
    ASSERT_TRUE(rules.load(controller().definitionFile(), controller().midiFormats()));
    // The last argument is the slot, which moves the source to part 2.
    const CopyPair pair = rules.expandCopyData(rules.copyDataIndex(0x3F, 8), 2).value().at(0);
    EXPECT_EQ(toHex(pair.source.address), "37 02 03");
    EXPECT_EQ(toHex(pair.target.address), "47 01 01");

    // The definition loads without this section, but the copy tables come out empty. The same
    // object is loaded again, so nothing of the first load may remain in it.
    change("[InfoVoices]", "[Other]");
    ASSERT_TRUE(load());
    ASSERT_TRUE(rules.load(controller().definitionFile(), controller().midiFormats()));
    EXPECT_TRUE(rules.triggerAddresses().empty());
    EXPECT_EQ(rules.bankNumber(0x3F, 8), -1);
}

} // namespace
