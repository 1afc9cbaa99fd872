#pragma once

#include <QByteArray>

/// Packed voices (see `VoiceBlob`) on the system clipboard. GUI thread, without the API lock: the clipboard
/// tells its observers at once, and may wait for another program.
namespace VoiceClipboard {

inline constexpr char kMimeType[] = "application/x-orvane-vanto-editor-2";

[[nodiscard]] bool put(const QByteArray& blob);

/// Empty when the clipboard holds no voices.
QByteArray content();

/// The first bytes of content() as it was when last read, read again only once the clipboard has changed.
/// For the checks that run at every change of selection: reading what another program holds waits for its
/// answer, for seconds when it does not answer. Only the head is kept, so that a huge foreign content is
/// not held for as long as it stays on the clipboard.
QByteArray lastHead();

/// How many bytes lastHead() keeps: a packed voice's header and more.
inline constexpr qsizetype kHeadSize = 16;

} // namespace VoiceClipboard
