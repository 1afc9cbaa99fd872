#pragma once

#include "core/library/library_file.h"
#include "tests/core/library/older_files.h"
#include "tests/support/core_rig.h"

#include <QDataStream>
#include <QDir>

#include <gtest/gtest.h>

constexpr short kDrumBank = 3;
constexpr short kPluginBank = 4;
constexpr short kUserBankCount = 6;

/// Gives every user voice content of its own, and the name "<prefix><bank>-<voice>".
inline void fillLibrary(CoreRig& rig, const QString& prefix = "V")
{
    const LockedMemory memory = rig.api().lockedMemory();
    for (int bank = 0; bank < kUserBankCount; ++bank) {
        for (int voice = 0; voice < memory->voiceCategory(bank)->voiceCount; ++voice) {
            const ByteSpan data = memory->controller()->voiceMemory().voiceData(bank, voice);
            copyClipped(noise(data.size(), 127, qHash(prefix, 0) % 1000 * 1000 + bank * 128 + voice + 1),
                        data);
            memory->setVoiceName(bank, voice, QString("%1%2-%3").arg(prefix).arg(bank).arg(voice));
        }
    }
}

inline QString nameOf(CoreRig& rig, short bank, short voice)
{
    QString category;
    return rig.data().voiceNameCategory(bank, voice, category);
}

/// The library and the edit buffer as a project holds them; empty when the save fails.
inline Bytes savedStream(CoreRig& rig)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    return rig.api().lockedMemory()->saveViaStream(stream) ? toBytes(byteView(bytes)) : Bytes();
}

inline bool loadStream(CoreRig& rig, ByteView bytes)
{
    QDataStream stream(toByteArray(bytes));
    return rig.api().lockedMemory()->loadViaStream(stream);
}

inline bool saveFile(CoreRig& rig, const QString& file)
{
    return rig.api().lockedMemory()->saveLibraryFile(file);
}

inline bool openFile(CoreRig& rig, const QString& file)
{
    return rig.api().lockedMemory()->openLibraryFile(file);
}

inline std::unique_ptr<ILibraryFile> importFile(CoreRig& rig, const QString& file)
{
    return rig.api().lockedMemory()->openImportFile(file);
}

/// Writes a file into the sandbox and returns its path.
inline QString fileWith(const QString& name, ByteView content)
{
    writeBytes(scratchPath(name), content);
    return scratchPath(name);
}

/// A library file whose voices are named "F<bank>-<voice>".
inline QString filledLibraryFile(const QString& name)
{
    CoreRig rig;
    fillLibrary(rig, "F");
    EXPECT_TRUE(saveFile(rig, fileWith(name, {})));
    return scratchPath(name);
}
