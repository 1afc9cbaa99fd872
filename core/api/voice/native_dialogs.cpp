/*
 * Looks boards up by linear search in a small fixed table whose guarded pointers turn null by
 * themselves once a dialog is destroyed.
 */
#include "core/api/voice/native_dialogs.h"

#include "contracts/iclient_services.h"

#include <algorithm>

void NativeDialogs::set(const QString& board, QWidget* dialog)
{
    for (Entry& entry : m_entries) {
        if (board == entry.board)
            entry.dialog = dialog;
    }
}

bool NativeDialogs::anyOpen() const
{
    return std::ranges::any_of(m_entries, [](const Entry& entry) { return !entry.dialog.isNull(); });
}

QWidget* NativeDialogs::closeFirstUnwanted(const QString& board, bool closeAll, IClientServices* services)
{
    QPointer<QWidget> own;
    for (Entry& entry : m_entries) {
        if (!entry.dialog)
            continue;
        // Table order decides: for board "XBD300-KY" with "XBD300-KQ" also open, KQ is closed
        // first and null comes back.
        if (!closeAll && board == entry.board) {
            own = entry.dialog;
            continue;
        }
        if (services)
            services->closeEditor(entry.dialog);
        entry.dialog.clear();
        break;
    }
    return own;
}
