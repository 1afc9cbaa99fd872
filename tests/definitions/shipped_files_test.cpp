// The generated files, as the editor reads them, against the tables that they were made from.

#include "core/api/binding/parameter_dictionary.h"
#include "core/definition/synth_memory.h"
#include "definitions/generator/ini_file.h"
#include "definitions/voice.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using zeph::Address;
using zeph::Kind;
using zeph::Voice;

// Holds the editor's memory, which the tests compare with a Voice built from the tables. Both
// sides have to get the same board and the same writes, after which their names, ranges, texts and
// record bytes must match.
class ShippedFiles : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_memory.isLoaded()); }

    void selectBoard(std::size_t index)
    {
        const auto [high, mid, low] = zeph::kBoardIdentityAddress;
        // The parameter counts boards from one, so index 0 is written as 1.
        ASSERT_TRUE(m_memory.setValue(high, mid, low, static_cast<int>(index) + 1));
    }

    zeph::Bytes editedRecord(Kind kind)
    {
        const int category = zeph::theModule().editBuffer(kind).category;
        // The edit buffer is read by way of the voice memory: it is stored as voice 0 of its
        // category and the bytes are copied from there. Each call therefore overwrites that voice.
        EXPECT_TRUE(m_memory.storeEditBuffer(category, 0));
        const auto record = m_memory.controller()->voiceMemory().voiceData(category, 0);
        return {record.begin(), record.end()};
    }

    void write(Voice& voice, Address address, int value)
    {
        EXPECT_TRUE(voice.setValue(address, value)) << zeph::token(address);
        EXPECT_TRUE(m_memory.writeValue(address.high, address.mid, address.low, value))
            << zeph::token(address);
    }

    void expectSameMeaning(const Voice& voice, Address address)
    {
        SCOPED_TRACE(zeph::token(address));
        const auto [high, mid, low] = address;
        const zeph::Spec& spec = *voice.spec(address);
        // An unavailable parameter must have an empty name in the editor. Getting no name at all
        // turns into "?" and fails the comparison.
        EXPECT_EQ(m_memory.parameterName(high, mid, low).value_or("?").toStdString(),
                  spec.available ? spec.name : "");
        EXPECT_EQ(m_memory.minValue(high, mid, low), spec.scale.minimum);
        EXPECT_EQ(m_memory.maxValue(high, mid, low), spec.scale.maximum);
        // The range has been compared by now even for an unavailable parameter. Texts are compared
        // only where the table has them, and only at both ends of the range.
        if (!spec.available || !spec.scale.texts)
            return;
        for (const int value : {spec.scale.minimum, spec.scale.maximum})
            EXPECT_EQ(m_memory.valueText(high, mid, low, value).value_or("?").toStdString(),
                      spec.scale.text(value));
    }

    /// Gives a link's source each of its values, with the targets at their highest before.
    void followLink(Voice& voice, const zeph::Link& link, Address source)
    {
        for (const auto& [value, specs] : link.cases) {
            for (const int low : link.targets) {
                const Address target{source.high, source.mid, low};
                // The maximum is looked up again for each value of the source, since the value
                // written in the round before may have given the target another range.
                write(voice, target, voice.spec(target)->scale.maximum);
            }
            write(voice, source, value);
            for (const int low : link.targets)
                expectSameMeaning(voice, {source.high, source.mid, low});
            // A failure here leaves only this function, so the caller still goes on to the next
            // link.
            ASSERT_EQ(editedRecord(voice.kind()), voice.record()) << zeph::token(source) << " = " << value;
        }
    }

    CSynthMemory m_memory;
};

/// The front shows these as positions in its lists of boards and banks.
bool isBoardSelection(Address address)
{
    return address == zeph::kBoardIdentityAddress ||
           (address >= zeph::kBoardBankMsbAddress && address <= zeph::kBoardProgramAddress);
}

TEST_F(ShippedFiles, EveryDictionaryNameIsAParameterWithAMeaning)
{
    const auto& boards = zeph::theModule().boards;
    ASSERT_EQ(parameterDictionary().size(), 847u);
    for (const auto& [block, name, entry] : parameterDictionary()) {
        const Address address{entry.high(), entry.midOr(3), entry.low};
        // A native block belongs to the board whose name ends in the same two characters: a board
        // name ending in "XY" would match "kPluginNativeXY". Board names need at least two
        // characters for this.
        const auto board = std::ranges::find_if(boards, [native = block](const zeph::Board& candidate) {
            return native == "kPluginNative" + candidate.name.substr(candidate.name.size() - 2);
        });
        // The prefix of the parameter name decides the kind, and whatever has neither prefix
        // counts as a plug-in parameter.
        Voice voice(name.starts_with("kNrm")   ? Kind::Normal
                    : name.starts_with("kDrm") ? Kind::Drum
                                               : Kind::PlugIn);
        // Parameters of a native block have their meaning only with that board chosen, so it is
        // set on both sides before the address is looked up.
        if (board != boards.end()) {
            selectBoard(board - boards.begin());
            voice.setBoard(*board);
        }
        EXPECT_TRUE(m_memory.isDefinedParameter(address.high, address.mid, address.low)) << name;
        // Has to end the test on failure, because the next line dereferences the result.
        ASSERT_TRUE(voice.spec(address)) << name;
        EXPECT_NE(voice.spec(address)->name, "Reserved") << name;
    }
}

TEST_F(ShippedFiles, EditorAndModuleAgreeOnEveryParameter)
{
    for (const Kind kind : zeph::kKinds) {
        Voice voice(kind);
        EXPECT_EQ(editedRecord(kind), voice.record());
        std::vector<Address> addresses = voice.addresses();
        // This also keeps the writes below from choosing another board halfway through the list.
        std::erase_if(addresses, isBoardSelection);
        for (const Address address : addresses)
            expectSameMeaning(voice, address);
        // The maximum is asked for right before each write, as an earlier write may have changed
        // the range of a linked parameter.
        for (const Address address : addresses)
            write(voice, address, voice.spec(address)->scale.maximum);
        EXPECT_EQ(editedRecord(kind), voice.record());
    }
}

TEST_F(ShippedFiles, EditorAndModuleAgreeOnEveryLink)
{
    for (const zeph::VoiceLayout& layout : zeph::theModule().layouts) {
        // One voice serves all links of a layout, so each link starts from the values that the
        // earlier ones left behind, on both sides alike.
        Voice voice(layout.kind);
        for (const zeph::Block& block : layout.blocks) {
            for (const zeph::Parameter& source : block.parameters) {
                const auto [high, mid, low] = source.address;
                // For a repeated block the link is followed in its last copy: with mid 0 and 4
                // repeats, at mid 3.
                if (source.link)
                    followLink(voice, *source.link, {high, mid + block.repeats - 1, low});
            }
        }
    }
}

TEST_F(ShippedFiles, BoardsComeInOrderWithTheirOwnParametersAndVoices)
{
    const auto& boards = zeph::theModule().boards;
    for (std::size_t i = 0; i < boards.size(); ++i) {
        SCOPED_TRACE(boards[i].name);
        selectBoard(i);
        Voice voice(Kind::PlugIn);
        // The board is chosen separately on each side, and the comparison of the records shows
        // that both then start from the same native values.
        voice.setBoard(boards[i]);
        EXPECT_EQ(editedRecord(Kind::PlugIn), voice.record());
        for (const zeph::Parameter& parameter : boards[i].native.parameters)
            expectSameMeaning(voice, parameter.address);
        const auto [high, mid, low] = zeph::kBoardProgramAddress;
        // Program values count from zero but are shown from one, so value 4 reads "005: " and goes
        // with voices[4]. The board's first bank needs at least five voices.
        EXPECT_EQ(m_memory.valueText(high, mid, low, 4).value_or("?").toStdString(),
                  "005: " + boards[i].banks.front().voices[4]);
    }
}

TEST_F(ShippedFiles, BanksListTheirVoicesAndAnswerToTheirBankSelects)
{
    for (const zeph::Bank& bank : zeph::theModule().banks) {
        EXPECT_EQ(m_memory.bankName(bank.category).toStdString(), bank.name);
        EXPECT_EQ(m_memory.isBankEditable(bank.category), bank.role == zeph::BankRole::User);
        // The last index has to give a name and the count itself, one past it, must not.
        EXPECT_TRUE(m_memory.voiceName(bank.category, bank.voiceCount - 1)) << bank.name;
        EXPECT_FALSE(m_memory.voiceName(bank.category, bank.voiceCount)) << bank.name;
        if (bank.select) {
            // Only banks with a bank select can be reached this way. Program 4 is again shown as
            // 5.
            EXPECT_EQ(m_memory.programText(4, bank.select->msb, bank.select->lsb), "  5 -- Init Voice ");
        }
    }
    EXPECT_EQ(m_memory.voiceName(3, 31), " 32 Dr Init Drum ");
}

} // namespace
