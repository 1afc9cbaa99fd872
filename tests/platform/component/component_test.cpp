#include "contracts/settings_keys.h"
#include "platform/component/com_ptr.h"
#include "platform/component/host_interfaces.h"
#include "platform/component/interfaces.h"
#include "platform/component/module_file.h"
#include "platform/component/registry.h"
#include "tests/support/test_support.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <gmock/gmock.h>

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

/// While it lives, this thread reads only what a file's permissions let it read, as a user who is not the
/// superuser does, even when the tests run as the superuser.
class ReadingAsPermitted {
public:
    ReadingAsPermitted()
    {
        syscall(SYS_capget, &m_header, m_saved);
        __user_cap_data_struct lowered[2] = {m_saved[0], m_saved[1]};
        lowered[0].effective &= ~(1U << CAP_DAC_OVERRIDE | 1U << CAP_DAC_READ_SEARCH);
        syscall(SYS_capset, &m_header, lowered);
    }
    ~ReadingAsPermitted() { syscall(SYS_capset, &m_header, m_saved); }
    ReadingAsPermitted(const ReadingAsPermitted&) = delete;
    ReadingAsPermitted& operator=(const ReadingAsPermitted&) = delete;

private:
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2]{};
};

class TwoFaced : public TComponent<IHXNotificationSink, ISpecifyPropertyPages> {
public:
    explicit TwoFaced(bool& alive, IUnknown* outer = nullptr) : TComponent(outer), m_alive(alive = true) {}
    ~TwoFaced() override { m_alive = false; }

    HRESULT onNotify(const QUuid&) override { return S_FALSE; }
    HRESULT GetPages(GuidArray*) override { return E_NOTIMPL; }

private:
    bool& m_alive;
};

TEST(Component, AllInterfacesShareOneIdentityAndOneCount)
{
    bool alive = false;
    auto object = makeComponent<TwoFaced>(alive);
    auto pages = queryInterface<ISpecifyPropertyPages>(object.get());
    ASSERT_TRUE(pages);
    EXPECT_EQ(pages->GetPages(nullptr), E_NOTIMPL);
    EXPECT_EQ(queryInterface<IUnknown>(pages.get()).get(), object->identity());

    void* missing = &alive;
    EXPECT_EQ(object->QueryInterface(IStream::kIid, &missing), E_NOINTERFACE);
    EXPECT_EQ(missing, nullptr);

    object.reset();
    EXPECT_TRUE(alive);
    pages.reset();
    EXPECT_FALSE(alive);
}

TEST(Component, AnInnerObjectSpeaksForItsOuterOne)
{
    bool alive = false;
    const auto outer = makeComponent<CMemoryStream>();
    TwoFaced inner(alive, outer.get());
    EXPECT_EQ(inner.AddRef(), 2u);
    EXPECT_EQ(outer->Release(), 1u);
    EXPECT_EQ(queryInterface<IStream>(&inner).get(), outer.get());
}

TEST(Component, IdentifiersParseAtCompileTime)
{
    EXPECT_EQ(registryText(kHXPortsChanged), "{9DD48DE6-9F3F-4E80-BCB5-4482A5B5240A}");
}

TEST(Stream, SizedBlocksAreBigEndianAndNeverLongerThanTheStream)
{
    CMemoryStream stream;
    ASSERT_EQ(writeSizedBlock(&stream, "abc"), S_OK);
    ASSERT_EQ(writeSizedBlock(&stream, {}), S_OK);
    EXPECT_EQ(stream.bytes().toHex(), "0000000361626300000000");

    stream.rewind();
    QByteArray block;
    EXPECT_EQ(readSizedBlock(&stream, &block), S_OK);
    EXPECT_EQ(block, "abc");
    EXPECT_EQ(readSizedBlock(&stream, &block), S_OK);
    EXPECT_EQ(block, "");

    for (const char* broken : {"0000", "000000046162", "ffffffff61"}) {
        CMemoryStream input(QByteArray::fromHex(broken));
        QByteArray untouched;
        EXPECT_EQ(readSizedBlock(&input, &untouched), E_FAIL) << broken;
        EXPECT_EQ(untouched.capacity(), 0) << broken;
    }
}

TEST(Registry, KeepsTreesInTheChosenFile)
{
    qputenv(Registry::kFileVariable, scratchPath("other.ini").toLocal8Bit());
    ASSERT_TRUE(Registry::setValue("Root/One/Deep", "Number", 7));
    ASSERT_TRUE(Registry::setValue("Root/Two", Registry::kDefaultValue, "text"));
    EXPECT_TRUE(QFileInfo::exists(scratchPath("other.ini")));
    EXPECT_EQ(Registry::subKeys("Root"), QStringList({"One", "Two"}));

    EXPECT_TRUE(Registry::deleteTree("Root/One"));
    EXPECT_FALSE(Registry::deleteTree("Root/One"));
    EXPECT_FALSE(Registry::value("Root/One/Deep", "Number").isValid());
    EXPECT_EQ(Registry::value("Root/Two").toString(), "text");

    qputenv(Registry::kFileVariable, scratchPath("other.ini/below-a-file").toLocal8Bit());
    EXPECT_FALSE(Registry::setValue("Root", "Number", 1));
}

TEST(Registry, HoldsWhatCouldNotBeWrittenUntilTheProcessEnds)
{
    writeFile(scratchPath("plain"), "not a folder");
    qputenv(Registry::kFileVariable, scratchPath("plain/registry.ini").toLocal8Bit());
    EXPECT_FALSE(Registry::setValue("Root/One/Deep", "Number", 7));
    EXPECT_FALSE(Registry::setValue("Root/Two", Registry::kDefaultValue, "text"));
    EXPECT_EQ(Registry::value("Root/One/Deep", "Number").toInt(), 7);
    EXPECT_EQ(Registry::subKeys("Root"), QStringList({"One", "Two"}));

    EXPECT_TRUE(Registry::deleteTree("Root/One"));
    EXPECT_FALSE(Registry::deleteTree("Root/One"));
    EXPECT_EQ(Registry::subKeys("Root"), QStringList({"Two"}));
    EXPECT_EQ(Registry::value("Root/Two").toString(), "text");

    // Held for that file only.
    qputenv(Registry::kFileVariable, scratchPath("other.ini").toLocal8Bit());
    EXPECT_TRUE(Registry::subKeys("Root").isEmpty());
}

/// The user settings hold nothing of a file that was there, and take and keep a new value.
void expectFreshUserSettings()
{
    {
        QSettings settings = openUserSettings();
        EXPECT_FALSE(settings.contains(SettingsKey::kMidiCh));
        settings.setValue(SettingsKey::kMidiCh, 3);
        settings.sync();
        EXPECT_EQ(settings.status(), QSettings::NoError);
    }
    EXPECT_EQ(openUserSettings().value(SettingsKey::kMidiCh).toInt(), 3);
}

TEST(Registry, AndTheUserSettingsReplaceAFileThatCannotBeRead)
{
    const QString registry = scratchPath("damaged/registry.ini");
    qputenv(Registry::kFileVariable, registry.toLocal8Bit());
    ASSERT_EQ(openUserSettings().fileName(), userSettingsFile());
    const auto damages = std::to_array<std::function<void(const QString&)>>({
        [](const QString& file) { writeFile(file, QByteArray(4096, '\0')); }, // as a power loss leaves it
        [](const QString& file) { makeNoPlainFile(file, NoPlainFile::Pipe); },
        [](const QString& file) { makeNoPlainFile(file, NoPlainFile::LinkToEndlessDevice); },
        [](const QString& file) { writeFile(file, "[a]\nb=1\n" + QByteArray(kLargestSettingsFile, '\n')); },
        // A file that this user may not read, such as one left by a program run as another user.
        [](const QString& file) {
            writeFile(file, "[Root]\nDefault=kept\n");
            QFile::setPermissions(file, {});
        },
    });
    const ReadingAsPermitted asAUser;
    for (const auto& damage : damages) {
        damage(registry);
        EXPECT_FALSE(Registry::value("Root").isValid());
        EXPECT_TRUE(Registry::setValue("Root", Registry::kDefaultValue, "text"));
        EXPECT_EQ(Registry::value("Root").toString(), "text");

        damage(userSettingsFile());
        expectFreshUserSettings();
    }
}

// Settings kept elsewhere through a link, as a user's collection of settings files does, go on being kept
// there when the file that the link names is not there yet: the link was taken for a damaged file and made
// way for a plain one. A link that leads nowhere a file could be made still makes way.
TEST(UserSettings, AreWrittenThroughALinkToAFileNotYetThere)
{
    const QString settings = userSettingsFile();
    QDir().mkpath(QFileInfo(settings).absolutePath());
    QDir().mkpath(scratchPath("collection"));
    const QString kept = QFileInfo(scratchPath("collection")).canonicalFilePath() + "/editor.ini";
    const struct {
        const char* link;
        QString target;
        bool throughLink;
    } cases[] = {
        {"absolute", kept, true},
        {"relative", QDir(QFileInfo(settings).absolutePath()).relativeFilePath(kept), true},
        {"chain", settings + ".second", true},
        {"folder missing", scratchPath("gone/editor.ini"), false},
        {"loop", settings, false},
    };
    for (const auto& [name, target, throughLink] : cases) {
        SCOPED_TRACE(name);
        QFile::remove(kept);
        QFile::remove(settings);
        QFile::remove(settings + ".second");
        ASSERT_TRUE(QFile::link(target, settings));
        if (target == settings + ".second") {
            ASSERT_TRUE(QFile::link(kept, settings + ".second"));
        }
        expectFreshUserSettings();
        EXPECT_EQ(QFileInfo(settings).isSymLink(), throughLink);
        EXPECT_EQ(QFileInfo::exists(kept), throughLink);
    }
}

// Every user of the settings opens them afresh, and making sure that a file is whole reads every key of it,
// which for a file near the largest size takes well over a second. A file is looked at so again only once it
// has changed.
TEST(UserSettings, AreCheckedForDamageOnlyWhenTheFileHasChanged)
{
    // With only a few keys, the settings object keeps what it read from one opening to the next anyway.
    QByteArray content = QByteArray("[General]\n") + SettingsKey::kMidiCh + "=5\n[Kept]\n";
    for (int key = 0; key < 1000; ++key)
        content += "Key" + QByteArray::number(key) + "=1\n";
    writeFile(userSettingsFile(), content);
    constexpr int kOpenings = 5;
    FileOpenings openings(userSettingsFile());
    ASSERT_TRUE(openings.watching());
    for (int i = 0; i < kOpenings; ++i)
        EXPECT_EQ(openUserSettings().value(SettingsKey::kMidiCh).toInt(), 5);
    // Each opening makes sure that the file can be opened at all. Only the first also reads it through, and
    // its settings object reads it; the later ones keep what that read while the file stays as it was.
    EXPECT_EQ(openings.count(), kOpenings + 2);

    // Damaged in place, to the same size. Where file times come from a clock that ticks every few
    // milliseconds, a write this soon after the last would leave them as they were; by the time anything
    // damages a file in use, the clock has moved on.
    QFile file(userSettingsFile());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const QDateTime written = file.fileTime(QFileDevice::FileModificationTime);
    file.write(QByteArray(file.size(), '\0'));
    ASSERT_TRUE(file.flush());
    ASSERT_TRUE(file.setFileTime(written.addSecs(1), QFileDevice::FileModificationTime));
    file.close();
    expectFreshUserSettings();
}

/// Whether a settings object could take or clear a lock at `path`: nothing is there, or a plain file that
/// this user may write. Looked at before opening it, since opening a pipe there would wait.
bool couldBeLock(const QString& path)
{
    struct stat info {};
    const QByteArray name = QFile::encodeName(path);
    if (lstat(name.constData(), &info) != 0)
        return true;
    if (!S_ISREG(info.st_mode))
        return false;
    const int descriptor = open(name.constData(), O_WRONLY | O_CLOEXEC);
    if (descriptor >= 0)
        close(descriptor);
    return descriptor >= 0;
}

/// The lock of a program that has ended on this machine.
QByteArray staleLock()
{
    return "2000000000\nvanto-editor\n" + QSysInfo::machineHostName().toUtf8() + "\n";
}

TEST(Registry, AndTheUserSettingsClearALockThatCouldNeverBeTaken)
{
    const QString registry = scratchPath("locked/registry.ini");
    qputenv(Registry::kFileVariable, registry.toLocal8Bit());
    const auto strays = std::to_array<std::function<void(const QString&)>>({
        [](const QString& lock) { makeNoPlainFile(lock, NoPlainFile::Folder); },
        [](const QString& lock) {
            makeNoPlainFile(lock, NoPlainFile::Folder);
            writeFile(lock + "/inside", "kept");
        },
        [](const QString& lock) { makeNoPlainFile(lock, NoPlainFile::Pipe); },
        [](const QString& lock) { makeNoPlainFile(lock, NoPlainFile::LinkToEndlessDevice); },
        [](const QString& lock) { QFile::link(lock + ".gone", lock); },
        // Left by a run as another user, which this user may not write.
        [](const QString& lock) {
            writeFile(lock, staleLock());
            QFile::setPermissions(lock, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        },
        // A stale lock, which the settings object clears only once it holds the second lock.
        [](const QString& lock) {
            writeFile(lock, staleLock());
            makeNoPlainFile(lock + ".rmlock", NoPlainFile::Folder);
        },
    });
    const ReadingAsPermitted asAUser;
    for (std::size_t stray = 0; stray < strays.size(); ++stray) {
        for (const QString& file : {registry, userSettingsFile()}) {
            QDir().mkpath(QFileInfo(file).path());
            strays[stray](file + ".lock");
        }
        // Opening the settings clears them.
        Registry::value("Root");
        openUserSettings();
        for (const QString& file : {registry, userSettingsFile()}) {
            ASSERT_TRUE(couldBeLock(file + ".lock")) << stray;
            ASSERT_TRUE(couldBeLock(file + ".lock.rmlock")) << stray;
        }
        EXPECT_TRUE(Registry::setValue("Root", Registry::kDefaultValue, QString::number(stray)));
        EXPECT_EQ(Registry::value("Root").toString(), QString::number(stray));
        {
            QSettings settings = openUserSettings();
            settings.setValue(SettingsKey::kMidiCh, int(stray));
            settings.sync();
            EXPECT_EQ(settings.status(), QSettings::NoError);
        }
        EXPECT_EQ(openUserSettings().value(SettingsKey::kMidiCh).toInt(), int(stray));
    }
    EXPECT_EQ(QDir(scratchPath("locked")).entryList({"*.stray"}, QDir::Dirs).size(), 1);

    // A lock that a running program holds stays, even where this user may not write it.
    QLockFile held(userSettingsFile() + ".lock");
    ASSERT_TRUE(held.tryLock(0));
    QFile::setPermissions(userSettingsFile() + ".lock", QFile::ReadOwner);
    openUserSettings();
    EXPECT_TRUE(QFileInfo::exists(userSettingsFile() + ".lock"));
    EXPECT_FALSE(QLockFile(userSettingsFile() + ".lock").tryLock(0));
}

TEST(ModuleFile, SurvivesAChangeOfDirectory)
{
    static const int marker = 0;
    QDir::setCurrent(scratchPath(""));
    EXPECT_EQ(QFileInfo(moduleFileName(&marker)).canonicalFilePath(),
              QCoreApplication::applicationFilePath());
}

} // namespace
