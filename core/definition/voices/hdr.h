#pragma once

#include "core/definition/bytes.h"

#include <QString>

#include <vector>

/// One column of a library row: a text or a value of the stored voice or, without address, its number.
struct LIBHDRDATA {
    bool isText = false;
    int addressLength = 0;
    int midiType = 0;
    Bytes firstAddress;
    Bytes secondAddress;
    int byteLength = 0;
    int displayStyle = 0;
    QString name;
};

using LIBHDRINFO = std::vector<LIBHDRDATA>;

/// The columns that every header template begins with.
constexpr int kHeaderNameColumn = 0;
constexpr int kHeaderNumberColumn = 1;
constexpr int kHeaderCategoryColumn = 2;

/// The library header templates, one for each kind of voice. Owned by the controller; read-only once loaded.
class CHdr {
public:
    bool load(const QString& file);

    /// 0 for an unknown template.
    int columnCount(int templateNumber) const;
    /// Null when there is no such column.
    const LIBHDRDATA* column(int templateNumber, int column) const;

private:
    std::vector<LIBHDRINFO> m_templates;
};
