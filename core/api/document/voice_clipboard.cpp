/*
 * Puts packed voices on the system clipboard and reads them back, either whole or as a short head
 * that is cached for frequent checks. The cache is one static record; a write made here marks it
 * stale, and so does the clipboard's change signal, which is connected when a head is first asked
 * for.
 */
#include "core/api/document/voice_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>

namespace {

/// What lastHead() read, and from which clipboard, which says when it changes. GUI thread.
struct LastRead {
    QPointer<QClipboard> clipboard;
    bool current = false;
    QByteArray head;
};

LastRead& lastRead()
{
    static LastRead read;
    return read;
}

} // namespace

bool VoiceClipboard::put(const QByteArray& blob)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return false;
    // The clipboard takes ownership of the mime data, so it is not deleted here.
    auto* data = new QMimeData;
    data->setData(kMimeType, blob);
    clipboard->setMimeData(data);
    lastRead().current = false;
    return true;
}

QByteArray VoiceClipboard::content()
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    return data ? data->data(kMimeType) : QByteArray();
}

QByteArray VoiceClipboard::lastHead()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    LastRead& read = lastRead();
    // Connects once per clipboard object. The QPointer turns null if that object dies, so a
    // successor is connected anew and its head is read afresh.
    if (read.clipboard != clipboard) {
        read.clipboard = clipboard;
        read.current = false;
        if (clipboard)
            QObject::connect(clipboard, &QClipboard::dataChanged, clipboard,
                             [] { lastRead().current = false; });
    }
    if (!read.current) {
        read.head = content().left(kHeadSize);
        read.head.squeeze(); // a toolkit may keep the whole content's room behind the head
        read.current = true;
    }
    return read.head;
}
