// Bytes that the definitions do not expect stay as the module sent them, on every road a voice takes.

#include "definitions/voice.h"
#include "tests/support/editor_rig.h"
#include "tests/support/sandbox.h"
#include "tests/tour/window_tour.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

using zeph::Voice;

/// With this seed a plug-in voice names no known board; with any other, board seed % 7.
constexpr int kBoardless = 5;

/// A voice of the kind whose bytes follow a sequence through every 7-bit value, name and reserved bytes
/// included, so that most values lie outside their ranges and most codes are none of their lists. A plug-in
/// voice names a real board but with kBoardless, so that the board's own parameters are as odd.
Voice strangeVoice(zeph::Kind kind, int seed, const Bytes& name = {})
{
    Voice voice(kind);
    const auto& layout = zeph::theModule().layout(kind);
    int byte = seed;
    const auto fill = [&](bool keepBoard) {
        for (const zeph::DumpMessage& message : layout.dumpMessages()) {
            if (keepBoard && message.address == zeph::kBoardIdentityAddress)
                continue;
            Bytes data(std::size_t(message.size));
            for (auto& b : data)
                b = std::uint8_t(byte = (byte * 5 + 3) & 0x7F);
            if (message.address == layout.nameAddress())
                std::ranges::copy(name, data.begin());
            EXPECT_TRUE(voice.storeDump(message.address, data));
        }
    };
    fill(false);
    if (kind == zeph::Kind::PlugIn && seed != kBoardless) {
        const auto& board = zeph::theModule().boards.at(std::size_t(seed) % zeph::theModule().boards.size());
        const Bytes identity{std::uint8_t(board.identity >> 16), std::uint8_t(board.identity >> 8 & 0x7F),
                             std::uint8_t(board.identity & 0x7F)};
        EXPECT_TRUE(voice.applyChange(zeph::kBoardIdentityAddress, identity));
        fill(true);
    }
    return voice;
}

std::vector<Voice> strangeVoices(zeph::Kind kind)
{
    std::vector<Voice> voices{
        strangeVoice(kind, 1),
        strangeVoice(kind, 2, Bytes(zeph::kNameLength, ' ')),
        strangeVoice(kind, 3, Bytes(zeph::kNameLength, 0)),
        strangeVoice(kind, 4, {0x7F, 0x01, ' ', 0x1B, 0x00, 'a', 0x09, ' ', ' ', ' '}),
        strangeVoice(kind, kBoardless),
    };
    // The other boards
    if (kind == zeph::Kind::PlugIn) {
        for (const int seed : {7, 12, 13})
            voices.push_back(strangeVoice(kind, seed));
    }
    return voices;
}

/// The parameter of the layout that holds the record's byte, as "Name 43 02 01".
std::string parameterAt(zeph::Kind kind, std::size_t offset)
{
    int start = 0;
    for (const zeph::Block& block : zeph::theModule().layout(kind).blocks) {
        const int end = start + block.repeats * block.size();
        if (int(offset) < end) {
            const int repeat = (int(offset) - start) / block.size();
            const int within = (int(offset) - start) % block.size();
            for (const zeph::Parameter& parameter : block.parameters) {
                if (within >= parameter.offset && within < parameter.offset + parameter.size)
                    return QString::asprintf("%s %02X %02X %02X", parameter.spec.name.c_str(),
                                             parameter.address.high, parameter.address.mid + repeat,
                                             parameter.address.low)
                        .toStdString();
            }
        }
        start = end;
    }
    return "?";
}

/// The bytes where the two differ, as "offset: found/expected", or empty when they are equal.
std::string differences(const Bytes& found, const Bytes& expected, zeph::Kind kind)
{
    std::string text;
    if (found.size() != expected.size())
        text = "sizes " + std::to_string(found.size()) + "/" + std::to_string(expected.size()) + " ";
    for (std::size_t i = 0; i < std::min(found.size(), expected.size()); ++i) {
        if (found[i] != expected[i])
            text += QString::asprintf("%zu: %02X/%02X ", i, found[i], expected[i]).toStdString() + "(" +
                    parameterAt(kind, i) + ") ";
    }
    return text;
}

class StrangeBytes : public testing::TestWithParam<int> {
protected:
    zeph::Kind kind() const { return zeph::theModule().banks.at(std::size_t(GetParam())).kind; }
    void expectStored(EditorRig& rig, int first, const std::vector<Voice>& voices, const char* road)
    {
        for (std::size_t n = 0; n < voices.size(); ++n)
            EXPECT_EQ(differences(rig.storedRecord(GetParam(), first + int(n)), voices[n].record(), kind()),
                      "")
                << road << " voice " << n;
    }
};

// Places of the bank: the voices as received at 0, stored from the edit buffer at 8, pasted and later
// imported at 16, moved to 19; a place for a look at the edit buffer.
TEST_P(StrangeBytes, TravelEveryRoadUnchanged)
{
    constexpr short kScratch = 31;
    const int bank = GetParam();
    EditorRig rig;
    rig.window().resize(1920, 1080);
    const std::vector<Voice> voices = strangeVoices(kind());
    for (std::size_t n = 0; n < voices.size(); ++n)
        rig.module().setStoredVoice(bank, int(n), voices[n]);
    rig.receiveBank(bank);
    expectStored(rig, 0, voices, "receive");
    for (std::size_t n = 0; n < voices.size(); ++n) {
        QString category;
        rig.voices().voiceNameCategory(short(bank), short(n), category);
        // A category that has no text shows as its number.
        const zeph::Address address = zeph::theModule().layout(kind()).categoryAddress();
        const auto value = voices[n].value(address);
        const zeph::Spec* spec = voices[n].spec(address);
        ASSERT_TRUE(value && spec && spec->scale.texts);
        if (!spec->scale.texts->contains(*value)) {
            EXPECT_EQ(category, QString::number(*value)) << "category of voice " << n;
        }
    }
    // Lists end at the first voice without a text, which a name without a visible character must not be.
    EXPECT_EQ(voiceCountOf(rig.voices(), short(bank)),
              zeph::theModule().banks.at(std::size_t(bank)).voiceCount);

    std::vector<EditorRef> windows;
    for (const TourStop& stop : parameterWindows()) {
        if (stop.bank == bank)
            windows.push_back(stop.editor);
    }
    for (std::size_t n = 0; n < voices.size(); ++n) {
        ASSERT_TRUE(rig.voices().loadToEditBuffer(short(bank), short(n), true));
        (void)QTest::qWaitFor([&] { return rig.module().editBuffer(kind()).record() == voices[n].record(); });
        EXPECT_EQ(differences(rig.module().editBuffer(kind()).record(), voices[n].record(), kind()), "")
            << "edit buffer sent " << n;
        rig.takeSent();
        for (const EditorRef& editor : windows) {
            if (QWidget* window = rig.open(editor))
                forEachTab(*window, [](const QString&) {});
            // Which window it was shows at once.
            ASSERT_TRUE(rig.voices().storeEditBuffer(short(bank), kScratch));
            EXPECT_EQ(differences(rig.storedRecord(bank, kScratch), voices[n].record(), kind()), "")
                << "shown in " << editor.addOn.toString().toStdString() << " " << editor.index;
        }
        // A drum voice's windows show one key at a time, and any key may be the one.
        for (int key = 0; kind() == zeph::Kind::Drum && key < 128; key += 7) {
            rig.voices().setCurrDrumKeyChannel(key);
            settle();
        }
        if (kind() == zeph::Kind::Drum) {
            ASSERT_TRUE(rig.voices().storeEditBuffer(short(bank), kScratch));
            EXPECT_EQ(differences(rig.storedRecord(bank, kScratch), voices[n].record(), kind()), "")
                << "keys shown";
        }
        rig.voices().setCompareMode(true);
        settle();
        rig.voices().setCompareMode(false);
        settle();
        // Dependent parameters recomputed take their ranges anew, and leave the bytes.
        rig.voices().flush(true);
        rig.voices().flush(false);
        settle();
        ASSERT_TRUE(rig.voices().storeEditBuffer(short(bank), short(8 + n)));
        settle();
    }
    expectStored(rig, 8, voices, "windows, compare and store");
    // Leaving compare mode sends the edited voice again.
    (void)QTest::qWaitFor([&] { return rig.module().editBuffer(kind()).record() == voices.back().record(); });
    EXPECT_EQ(differences(rig.module().editBuffer(kind()).record(), voices.back().record(), kind()), "")
        << "edit buffer after compare";
    rig.takeSent();

    ASSERT_TRUE(rig.voices().copyToClipboard(short(bank), 0, short(voices.size() - 1), nullptr));
    ASSERT_TRUE(rig.voices().pasteFromClipboard(short(bank), 16));
    settle();
    expectStored(rig, 16, voices, "copy and paste");
    const int count = int(voices.size());
    ASSERT_TRUE(rig.voices().moveVoices(short(bank), 16, short(16 + count - 1), short(19 + count)));
    settle();
    expectStored(rig, 19, voices, "moved by three");

    const QString library = scratchPath("strange.w9e");
    QMetaObject::invokeMethod(rig.api().MAPI_qself(), "fileSave", Q_ARG(QString, library));
    QMetaObject::invokeMethod(rig.api().MAPI_qself(), "fileOpen", Q_ARG(QString, library));
    settle();
    expectStored(rig, 0, voices, "library reopened");
    expectStored(rig, 8, voices, "library reopened");

    IVantoVoiceData::ImportFile imported = rig.voices().loadImportFile(library);
    ASSERT_TRUE(imported);
    for (std::size_t n = 0; n < voices.size(); ++n)
        ASSERT_TRUE(
            rig.voices().copyToMainVoices(imported, short(bank), short(n), short(bank), short(16 + n), true));
    rig.voices().closeImportFile(imported);
    settle();
    expectStored(rig, 16, voices, "imported");

    const QString project = scratchPath("strange.vproj");
    ASSERT_TRUE(rig.voices().loadToEditBuffer(short(bank), 1, false));
    settle();
    rig.window().saveProject(project);
    rig.window().loadProject(project);
    rig.waitForPage();
    expectStored(rig, 0, voices, "project reopened");
    ASSERT_TRUE(rig.voices().storeEditBuffer(short(bank), kScratch));
    EXPECT_EQ(differences(rig.storedRecord(bank, kScratch), voices[1].record(), kind()), "")
        << "edit buffer of the project";

    // Auditioning a stored voice sends it to the module's edit buffer.
    rig.voices().setMonitorMode(true);
    for (std::size_t n = 0; n < voices.size(); ++n) {
        rig.voices().monitorVoice(short(bank), short(n));
        (void)QTest::qWaitFor([&] { return rig.module().editBuffer(kind()).record() == voices[n].record(); });
        EXPECT_EQ(differences(rig.module().editBuffer(kind()).record(), voices[n].record(), kind()), "")
            << "auditioned " << n;
    }
    rig.voices().setMonitorMode(false);
    rig.takeSent();

    for (std::size_t n = 0; n < voices.size(); ++n)
        rig.module().setStoredVoice(bank, int(n), Voice(kind()));
    rig.sendBank(bank);
    for (std::size_t n = 0; n < voices.size(); ++n) {
        EXPECT_EQ(differences(rig.module().storedVoice(bank, int(n)).record(), voices[n].record(), kind()),
                  "")
            << "sent " << n;
        EXPECT_EQ(
            differences(rig.module().storedVoice(bank, int(8 + n)).record(), voices[n].record(), kind()), "")
            << "sent " << 8 + n;
    }
}

// With every window of its kind open, a change of one parameter changes its own bytes and those that its
// link redefines, as the module changes them, and nothing else. A code that no value stands for reads as 0,
// so the change goes the other way there: writing 0 would leave it, as a write of the present value does.
TEST_P(StrangeBytes, AnEditChangesOnlyItsOwnParameter)
{
    const int bank = GetParam();
    constexpr short kScratch = 31;
    EditorRig rig;
    rig.window().resize(1920, 1080);
    std::vector<Voice> voices = strangeVoices(kind());
    // Plug-in voices with each board, the others once.
    std::erase_if(voices, [&](const Voice& voice) { return kind() == zeph::Kind::PlugIn && !voice.board(); });
    if (kind() != zeph::Kind::PlugIn)
        voices.erase(voices.begin() + 1, voices.end());
    for (Voice& expected : voices) {
        rig.editVoice(expected);
        for (const TourStop& stop : parameterWindows()) {
            if (stop.bank == bank)
                rig.open(stop.editor);
        }
        int edits = 0;
        for (const zeph::Block& shared : zeph::theModule().layout(kind()).blocks) {
            const zeph::Block& block = shared.name == zeph::theModule().boards.front().native.name
                                           ? expected.board()->native
                                           : shared;
            for (const zeph::Parameter& parameter : block.parameters) {
                const zeph::Spec* spec = expected.spec(parameter.address);
                // The board and its bank are values of the board's lists, not of the bytes.
                const bool ofTheBoard = parameter.address == zeph::kBoardIdentityAddress ||
                                        parameter.address == zeph::kBoardBankMsbAddress ||
                                        parameter.address == zeph::kBoardBankLsbAddress;
                if (ofTheBoard || !spec || !spec->available || spec->scale.minimum == spec->scale.maximum)
                    continue;
                const int value = rig.value(parameter.address) == spec->scale.minimum ? spec->scale.maximum
                                                                                      : spec->scale.minimum;
                ASSERT_TRUE(expected.applyChange(parameter.address, parameter.encode(value)));
                rig.setValue(parameter.address, value);
                ++edits;
                ASSERT_TRUE(rig.voices().storeEditBuffer(short(bank), kScratch));
                EXPECT_EQ(differences(rig.storedRecord(bank, kScratch), expected.record(), kind()), "")
                    << spec->name << " set to " << value;
            }
        }
        (void)QTest::qWaitFor([&] { return rig.module().editBuffer(kind()).record() == expected.record(); });
        EXPECT_EQ(differences(rig.module().editBuffer(kind()).record(), expected.record(), kind()), "");
        EXPECT_GT(edits, 100);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, StrangeBytes, testing::Values(0, 3, 4));

// All user banks at once, both ways, and the presets.
TEST(StrangeBytesOfAll, TravelUnchanged)
{
    constexpr int kAllBanks = 6;
    EditorRig rig;
    std::map<std::pair<int, int>, Voice> placed;
    for (const zeph::Bank& bank : zeph::theModule().banks) {
        if (bank.role != zeph::BankRole::User)
            continue;
        for (int n = 0; const Voice& voice : strangeVoices(bank.kind)) {
            const int number = bank.voiceCount - 1 - n++;
            rig.module().setStoredVoice(bank.category, number, voice);
            placed.emplace(std::pair(bank.category, number), voice);
        }
    }
    rig.receiveBank(kAllBanks);
    for (const auto& [place, voice] : placed) {
        EXPECT_EQ(differences(rig.storedRecord(place.first, place.second), voice.record(), voice.kind()), "")
            << "received " << place.first << " " << place.second;
        rig.module().setStoredVoice(place.first, place.second, Voice(voice.kind()));
    }
    rig.sendBank(kAllBanks);
    for (const auto& [place, voice] : placed) {
        EXPECT_EQ(differences(rig.module().storedVoice(place.first, place.second).record(), voice.record(),
                              voice.kind()),
                  "")
            << "sent " << place.first << " " << place.second;
    }

    // The presets come as they are, too.
    std::vector<std::pair<int, Voice>> presets;
    for (const zeph::Bank& bank : zeph::theModule().banks) {
        if (bank.role == zeph::BankRole::Preset) {
            presets.emplace_back(bank.category, strangeVoice(bank.kind, bank.category));
            rig.module().setStoredVoice(bank.category, bank.voiceCount - 1, presets.back().second);
        }
    }
    ASSERT_FALSE(presets.empty());
    QMetaObject::invokeMethod(rig.api().MAPI_qself(), "requestPresetVoiceBulk");
    const auto presetOf = [&](const std::pair<int, Voice>& preset) {
        return rig.storedRecord(preset.first,
                                zeph::theModule().banks.at(std::size_t(preset.first)).voiceCount - 1);
    };
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return presetOf(presets.back()) == presets.back().second.record(); }, 20000));
    for (const auto& preset : presets)
        EXPECT_EQ(differences(presetOf(preset), preset.second.record(), preset.second.kind()), "")
            << "preset bank " << preset.first;
}

// Copied in one editor and pasted in the next, through the clipboard.
TEST(StrangeBytesOfAll, PassFromOneEditorToAnother)
{
    for (const int bank : {0, 3, 4}) {
        const zeph::Kind kind = zeph::theModule().banks.at(std::size_t(bank)).kind;
        const std::vector<Voice> voices = strangeVoices(kind);
        {
            EditorRig first;
            for (std::size_t n = 0; n < voices.size(); ++n)
                first.putVoice(bank, int(n), voices[n]);
            ASSERT_TRUE(first.voices().copyToClipboard(short(bank), 0, short(voices.size() - 1), nullptr));
        }
        EditorRig second;
        ASSERT_TRUE(second.voices().pasteFromClipboard(short(bank), 2));
        settle();
        for (std::size_t n = 0; n < voices.size(); ++n)
            EXPECT_EQ(differences(second.storedRecord(bank, 2 + int(n)), voices[n].record(), kind), "")
                << "bank " << bank << " voice " << n;
    }
}

} // namespace
