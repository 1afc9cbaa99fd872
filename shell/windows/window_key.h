#pragma once

#include "contracts/editors.h"

#include <QString>
#include <QStringList>

#include <optional>

/// The text "<number>;<add-on identifier>" that names an editor window, also in saved layouts.
inline QString windowKey(const EditorRef& editor)
{
    return QString("%1;%2").arg(editor.index).arg(editor.addOn.toString());
}

inline std::optional<EditorRef> parseWindowKey(const QString& key)
{
    const QStringList parts = key.split(';', Qt::SkipEmptyParts);
    if (parts.size() < 2)
        return std::nullopt;
    return EditorRef(QUuid::fromString(parts[1]), parts[0].toInt());
}
