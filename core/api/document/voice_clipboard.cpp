#include "core/api/document/voice_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

bool VoiceClipboard::put(const QByteArray& blob)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return false;
    auto* data = new QMimeData;
    data->setData(kMimeType, blob);
    clipboard->setMimeData(data);
    return true;
}

QByteArray VoiceClipboard::content()
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    return data ? data->data(kMimeType) : QByteArray();
}
