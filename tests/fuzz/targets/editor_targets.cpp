// Projects, clipboard data and dropped voices, fed to the whole editor.

#include "core/api/document/voice_clipboard.h"
#include "tests/core/library/older_files.h"
#include "tests/fuzz/targets/fuzz_target.h"
#include "tests/support/editor_rig.h"
#include "tests/tour/window_tour.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QDataStream>
#include <QDropEvent>
#include <QMimeData>
#include <QTabBar>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

constexpr int kUserBanks = 6;
// Gives three of the project seeds, and two clipboard seeds for each bank.
constexpr std::array kOneBankOfEachKind{0, 3, 4};
constexpr char kLibraryMark[] = "VANTO-ZEPH QZ VOICE LIBRARY";
constexpr int kSmallestVoice = 353;

// One editor serves all the targets here and is never deleted. The warnings are allowed before it
// is built, and a dialog without a scripted answer is rejected, so that no input waits for a user.
EditorRig& editor()
{
    static EditorRig* rig = [] {
        allowWarning("QVariant::load"); // Qt's own word on a type that it does not know
        allowWarning("QEasingCurve");   // and on a damaged value of one that it knows
        auto* made = new EditorRig;
        made->dialogs().setFallback([](QDialog& dialog) { dialog.reject(); });
        return made;
    }();
    return *rig;
}

// Projects

std::vector<QByteArray> soundProjects();

/// Puts the editor back as the first sound project has it.
void restoreEditor()
{
    // Taken at the first call, which comes before any input is fed: `changed` starts as true in
    // each feed function.
    static const QByteArray sound = soundProjects().front();
    editor().session().load(sound);
    editor().waitForPage();
}

/// A project is magic, version and length; the preferences; the library; the edit buffer; the windows.
/// An older host's project has a head of its own, followed by the library.
std::vector<QByteArray> soundProjects()
{
    EditorRig& rig = editor();
    std::vector<QByteArray> projects;
    for (const int bank : kOneBankOfEachKind) {
        rig.editVoice(bank);
        rig.open(VoiceEditEditor::VoiceEdit);
        projects.push_back(*rig.session().save());
    }
    // 280 zero bytes and the four from the hex text make up the 284 of the head.
    constexpr int kOlderHeadSize = 284;
    const QByteArray& project = projects.front();
    projects.push_back(QByteArray(kOlderHeadSize - 4, '\0') + QByteArray::fromHex("01000000") +
                       project.mid(project.indexOf(kLibraryMark), kW9eSize));
    return projects;
}

// The library and the first bytes after it, without the preferences before them or the windows at
// the end.
QByteArray documentIn(const QByteArray& project)
{
    return project.mid(project.indexOf(kLibraryMark), kW9eSize + kSmallestVoice);
}

void feedProject(std::span<const uint8_t> input)
{
    // Restoring is needed only after an input that left a trace, so refused inputs follow each
    // other quickly.
    static bool changed = true;
    EditorRig& rig = editor();
    if (changed)
        restoreEditor();
    const QByteArray before = *rig.session().save();
    const bool loaded =
        rig.session().load(QByteArray(reinterpret_cast<const char*>(input.data()), qsizetype(input.size())));
    rig.waitForPage();
    const auto after = rig.session().save();
    EXPECT_TRUE(after);
    // A refused project must leave the document as it was. The rest of the project is not held to
    // that, but a difference there still brings a restore before the next input.
    if (!loaded && after) {
        EXPECT_TRUE(documentIn(*after) == documentIn(before));
    }
    changed = loaded || !after || *after != before;
}

void damageProject(QByteArray& project, Mutator& mutator)
{
    constexpr int kLengthAt = 8;
    constexpr int kHeadSize = 12;
    constexpr int kEditBufferHeadSize = 24;
    const qsizetype library = project.indexOf(kLibraryMark);
    const qsizetype editBuffer = project.lastIndexOf("VCE_EDIT_BUF");
    // The name with its closing zero takes 13 bytes and the two numbers 8, so the voice starts 21
    // bytes after the name's start. The second number, just before the voice, is its length.
    const qsizetype voice = editBuffer + qsizetype(sizeof "VCE_EDIT_BUF" + 2 * sizeof(qint32));
    // The older host's project and inputs damaged beyond this layout are treated as plain bytes.
    // The last condition also keeps the read of the voice's length inside the array.
    if (!project.startsWith("KDLB") || library < 0 || editBuffer < library || voice > project.size()) {
        mutator.damage(project);
        return;
    }
    // The length may itself be damaged, so the end of the voice is clamped to the project.
    const qsizetype windows =
        std::clamp<qsizetype>(voice + qFromBigEndian<qint32>(&project[voice - 4]), voice, project.size());
    // The voice and the windows stand here twice and so are picked twice as often as the other
    // parts.
    const auto [start, end] = mutator.pick<std::pair<qsizetype, qsizetype>>({
        {0, library},
        {kHeadSize, library},
        {library, editBuffer},
        {editBuffer - 4, editBuffer + kEditBufferHeadSize},
        {voice, windows},
        {voice, windows},
        {windows, project.size()},
        {windows, project.size()},
    });
    QByteArray part = project.mid(start, end - start);
    mutator.damage(part);
    project.replace(start, end - start, part);
    // The damage may have changed the size, so the length in the head is set again: 5012 bytes in
    // all give 5000. Only damage that starts at 0 may leave a wrong length, to try that case too.
    if (start > 0 && project.size() > kHeadSize)
        qToBigEndian<qint32>(qint32(project.size() - kHeadSize), &project[kLengthAt]);
}

// Clipboard

QByteArray packedBank(EditorRig& rig, short bank)
{
    QByteArray packed;
    rig.voices().getVoiceData(bank, 0, short(voiceCountOf(rig.voices(), bank) - 1), packed);
    return packed;
}

// A snapshot of all user banks, compared before and after to show that a refused paste or drop
// changed nothing.
QByteArray packedLibrary(EditorRig& rig)
{
    QByteArray packed;
    for (short bank = 0; bank < kUserBanks; ++bank)
        packed += packedBank(rig, bank);
    return packed;
}

/// The first byte chooses the bank, the second the place.
void feedClipboard(std::span<const uint8_t> input)
{
    static bool changed = true;
    EditorRig& rig = editor();
    IVantoVoiceData& voices = rig.voices();
    if (changed)
        restoreEditor();

    const Choices choices(input, 2);
    // Banks run from -1 to 6 and places from -1 to 128, so that both ends are overstepped as well.
    // A first byte of 4 means bank 3.
    const auto bank = short(choices[0] % 8 - 1);
    const auto place = short(choices[1] % 130 - 1);
    auto* data = new QMimeData;
    data->setData(VoiceClipboard::kMimeType, choices.rest);
    // The clipboard takes ownership of the data, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(data);
    const QByteArray before = packedLibrary(rig);
    changed = voices.canPasteFromClipboard(bank, place) && voices.pasteFromClipboard(bank, place);
    if (!changed) {
        EXPECT_TRUE(packedLibrary(rig) == before);
        return;
    }
    // Loading the pasted voice into the edit buffer lets the editor work with its damaged values
    // too.
    voices.loadToEditBuffer(bank, place, false);
    settle();
}

std::vector<QByteArray> soundClipboards()
{
    EditorRig& rig = editor();
    std::vector<QByteArray> seeds;
    for (const int bank : kOneBankOfEachKind) {
        for (const int last : {0, 1}) {
            QByteArray packed;
            rig.voices().getVoiceData(short(bank), 0, short(last), packed);
            // Both bytes are one higher than what they stand for, since feedClipboard() takes one
            // off. One voice goes to place 0, two go to place 1.
            seeds.push_back(QByteArray(1, char(bank + 1)) + char(last + 1) + packed);
        }
    }
    return seeds;
}

void damagePacked(QByteArray& input, Mutator& mutator)
{
    // The two choosing bytes and the first four of the packed data. They are overwritten
    // separately and seldom, so that most damage falls on what follows.
    constexpr int kHeadSize = 2 + 4;
    if (mutator.oneIn(6))
        mutator.overwrite(input, 0, kHeadSize);
    // No round, one or thirty, with equal odds. The length reaches past the end, which overwrite()
    // clamps.
    for (int rounds = mutator.pick({0, 1, 30}); rounds > 0; --rounds)
        mutator.overwrite(input, kHeadSize, input.size());
    if (mutator.oneIn(2))
        mutator.damage(input);
}

// Drops

/// Valid flag, import file, bank, first and last voice, document. In an input, a document of 0 stands for
/// that of this process, which a drop from inside the editor carries together with this process's
/// identifier above the flag's first byte.
constexpr int kRecordSize = 32;
// The flag takes 4 bytes, the import file 8 and the three numbers 12, so the document fills the
// last 8 of the 32.
constexpr int kDocumentAt = 24;

/// The first byte chooses the tab of the library, the second the list on it, the next two the point.
void feedDrop(std::span<const uint8_t> input)
{
    static bool changed = true;
    EditorRig& rig = editor();
    if (changed)
        restoreEditor();
    QWidget* library = rig.open(LibraryCommand::Library);
    ASSERT_TRUE(library);

    const Choices choices(input, 4);
    library->findChild<QTabBar*>()->setCurrentIndex(choices[0] % kUserBanks);
    auto views = library->findChildren<QAbstractItemView*>();
    // Lists on the other tabs are hidden, so only those that a user could drop on now remain.
    views.removeIf([](const QWidget* view) { return !view->isVisible() || !view->acceptDrops(); });
    ASSERT_FALSE(views.isEmpty());
    QWidget* target = views[choices[1] % views.size()]->viewport();

    QByteArray record = choices.rest;
    // Any other document stays as the input has it, so drops that claim a foreign origin are tried
    // too. With a flag of 1 and a process identifier of 1000 the field becomes 256001.
    if (record.size() == kRecordSize && qFromLittleEndian<quint64>(record.constData() + kDocumentAt) == 0) {
        qToLittleEndian<quint64>(quintptr(&rig.api()), record.data() + kDocumentAt);
        const quint32 flag = qFromLittleEndian<quint32>(record.constData());
        qToLittleEndian<quint32>((flag & 0xFF) | quint32(QCoreApplication::applicationPid()) << 8,
                                 record.data());
    }
    QMimeData data;
    data.setData("application/x-orvane-ZEPH_QZ_VCE", record);
    // A byte of 128 gives the middle, and 255 still lies inside the list.
    const QPoint point(choices[2] * target->width() / 256, choices[3] * target->height() / 256);
    // The byte that chooses the list also chooses the action by its top bit; the seeds leave that
    // bit clear and copy.
    const Qt::DropAction action = choices[1] & 0x80 ? Qt::MoveAction : Qt::CopyAction;
    QDragEnterEvent enter(point, action, &data, Qt::LeftButton, Qt::NoModifier);
    QDropEvent drop(point, action, &data, Qt::LeftButton, Qt::NoModifier);
    const QByteArray before = packedLibrary(rig);
    // Cleared so that the flag afterwards speaks of this drop alone. Banks that differ while it is
    // still clear are a finding.
    rig.voices().setVoiceLibraryDirty(false);
    QApplication::sendEvent(target, &enter);
    QApplication::sendEvent(target, &drop);
    settle();
    changed = rig.voices().isVoiceLibraryDirty();
    EXPECT_TRUE(changed || packedLibrary(rig) == before);
}

std::vector<QByteArray> soundDrops()
{
    std::vector<QByteArray> seeds;
    for (const auto& [bank, first, last] :
         {std::tuple(0, 0, 0), {0, 3, 5}, {3, 0, 1}, {4, 2, 2}, {5, 0, 127}}) {
        QByteArray seed;
        QDataStream stream(&seed, QIODevice::WriteOnly);
        // The stream would write big-endian by default, while feedDrop() reads the record as
        // little-endian. Four choosing bytes and the 32 of the record make 36.
        stream.setByteOrder(QDataStream::LittleEndian);
        stream << quint8(bank) << quint8(bank + 1) << quint8(128) << quint8(128);
        stream << quint32(1) << quint64(0) << qint32(bank) << qint32(first) << qint32(last) << quint64(0);
        seeds.push_back(seed);
    }
    return seeds;
}

// Two times in three the size is sure to stay, which keeps the record at the length that
// feedDrop() needs to fill in this process's document.
void damageDrop(QByteArray& input, Mutator& mutator)
{
    if (mutator.oneIn(3))
        mutator.damage(input);
    else
        mutator.overwrite(input, 0, input.size());
}

} // namespace

FuzzTarget projectTarget()
{
    return {"project", feedProject, soundProjects, damageProject};
}

FuzzTarget clipboardTarget()
{
    return {"clipboard", feedClipboard, soundClipboards, damagePacked};
}

FuzzTarget dropTarget()
{
    return {"drop", feedDrop, soundDrops, damageDrop};
}
