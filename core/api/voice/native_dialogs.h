#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>

class IClientServices;

/// Remembers the open native-parameter dialog of each expansion-board model. Owns none. GUI thread.
class NativeDialogs {
public:
    /// A text that names no model is ignored.
    void set(const QString& board, QWidget* dialog);
    bool anyOpen() const;
    /// Closes the first dialog that is not `board`'s, or with `closeAll` the first of any. Returns the
    /// board's own dialog if it came before that one.
    QWidget* closeFirstUnwanted(const QString& board, bool closeAll, IClientServices* services);

private:
    struct Entry {
        const char* board;
        QPointer<QWidget> dialog;
    };

    std::array<Entry, 7> m_entries{{
        {"XBD300-KQ"},
        {"XBD300-KW"},
        {"XBD300-KY"},
        {"XBD300-KZ"},
        {"XBD300-KH"},
        {"XBD300-KM"},
        {"XBD300-KT"},
    }};
};
