#pragma once

#include "platform/component/plain_files.h"

#include <QSettings>

/// The keys of the user settings, which seed the preferences that a project leaves unset.
namespace SettingsKey {
inline constexpr char kConsoleID[] = "ConsoleID";                       ///< 0 to 15
inline constexpr char kDumpTransmitInterval[] = "DumpTransmitInterval"; ///< milliseconds
inline constexpr char kVerticalDials[] = "VerticalDials";               ///< 1: dials follow straight drags
inline constexpr char kInPort[] = "InPort";                             ///< a port's name
inline constexpr char kInGuid[] = "InGuid";                             ///< its identifier, in braces
inline constexpr char kOutPort[] = "OutPort";
inline constexpr char kOutGuid[] = "OutGuid";
inline constexpr char kInRPort[] = "InRPort"; ///< the same four for the control surface
inline constexpr char kInRGuid[] = "InRGuid";
inline constexpr char kOutRPort[] = "OutRPort";
inline constexpr char kOutRGuid[] = "OutRGuid";
inline constexpr char kMidiCh[] = "MidiCh";                  ///< 0 to 15
inline constexpr char kVoiceSearchMode[] = "VoiceSeachMode"; ///< spelt as stored settings have it
} // namespace SettingsKey

inline constexpr char kSettingsOrganisation[] = "Orvane";
inline constexpr char kProductKey[] = "ZEPH_QZ_VCE";

/// The file of the user settings, where the settings object below keeps them.
inline QString userSettingsFile()
{
    return settingsFileOf(kSettingsOrganisation, QString(kProductKey) + " Vanto Editor");
}

/// Opens the user settings. Any thread; each user opens an object of its own and lets it go again.
/// A damaged file is replaced by an empty one first.
inline QSettings openUserSettings()
{
    replaceUnreadableSettings(userSettingsFile());
    return {QSettings::IniFormat, QSettings::UserScope, kSettingsOrganisation,
            QString(kProductKey) + " Vanto Editor"};
}
