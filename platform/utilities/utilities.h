#pragma once

#include "platform/export.h"

#include <QDir>
#include <QString>
#include <QStringList>

class QWidget;

namespace NS_Utilities {

/// Whether the caller runs on the GUI thread.
VANTO_EXPORT bool mainThreadRunning();

/// The bytes of a voice name: a character without a Latin-1 byte becomes one question mark, however many
/// UTF-16 units it takes, and a control character other than NUL becomes a blank, since the characters of a
/// name on the module begin at the blank. NUL stays, and ends the name.
VANTO_EXPORT QByteArray voiceNameBytes(const QString& name);

/// Puts the calling thread to sleep.
VANTO_EXPORT void milisecondDelay(int milliseconds);

/// The full paths of the entries of `folder`, by its filter and order. Does not descend.
VANTO_EXPORT QStringList enumDirectory(const QDir& folder);

/// The bits of modifierState().
inline constexpr unsigned kShiftModifier = 0x100;
inline constexpr unsigned kControlModifier = 0x200;
inline constexpr unsigned kAltModifier = 0x400;

/// The modifier keys held during the latest input event. GUI thread.
VANTO_EXPORT unsigned modifierState();

/// Closes the open popups. True when none is left, also when none was open. GUI thread.
VANTO_EXPORT bool cancelPopupWidgets();

/// Ends the typing into a list's row, such as a name being given to a voice, as a click elsewhere would,
/// and lets the list take what was typed before this returns. Does nothing while no row is being typed
/// into. For the commands that save or replace what the lists show, and for the question before they
/// do. GUI thread.
VANTO_EXPORT void finishTyping();

/// Opens the document `fileName` beside the library that holds `moduleAddress` (see moduleFileName) in
/// the desktop's viewer, without waiting for it. Where none opens it (no opener, an opener that fails,
/// or a second request while the opener has not come back), shows the document's Markdown source from
/// beside it in a window of its own, titled with the document's name and `title`; without that, says in a
/// box why it cannot. GUI thread.
VANTO_EXPORT void showHelpDocument(QWidget* parent, const QString& fileName, const QString& title,
                                   const void* moduleAddress);

/// Numbers of window-system handles.
struct HandleCounts {
    unsigned gdi = 0;
    unsigned user = 0;
};

inline constexpr HandleCounts kHandleQuotas{5000, 5000};

/// The handles that the process uses. This window system does not ration them, so the counts are 0
/// unless a test has set others. GUI thread.
VANTO_EXPORT HandleCounts handleCounts();
VANTO_EXPORT void setHandleCounts(HandleCounts counts);

} // namespace NS_Utilities
