#pragma once

#include <QString>

#include <stdexcept>

/// Something the host could not do, in words for the user.
class HostError : public std::runtime_error {
public:
    explicit HostError(const QString& message) : std::runtime_error(message.toStdString()) {}

    QString message() const { return QString::fromUtf8(what()); }
};
