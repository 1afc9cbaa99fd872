/*
 * Resolves signature strings to QMetaMethods through the objects' meta-objects, then makes or
 * breaks the Qt connection between them. Both public functions go through findPair(), which gives
 * a pair only when both methods exist and fit, so a bad signature ends in a warning and
 * E_INVALIDARG before Qt is asked to change anything.
 */
#include "platform/memapi/signature_connection.h"

#include <QDebug>
#include <QMetaMethod>

#include <optional>

namespace {

struct MethodPair {
    QMetaMethod signal;
    QMetaMethod member;
};

QMetaMethod findMethod(const QObject* object, const char* codedSignature)
{
    if (!object || !codedSignature || !*codedSignature)
        return {};
    // The first character is the code digit, so "1levelChanged(int)" is looked up as
    // "levelChanged(int)". An unknown name gives index -1, for which method() returns an invalid
    // QMetaMethod.
    const QMetaObject* meta = object->metaObject();
    return meta->method(
        meta->indexOfMethod(QMetaObject::normalizedSignature(codedSignature + 1).constData()));
}

std::optional<MethodPair> findPair(const QObject* sender, const char* signal, const QObject* receiver,
                                   const char* member)
{
    const MethodPair pair{findMethod(sender, signal), findMethod(receiver, member)};
    // The member may be a slot or another signal, and it may take fewer arguments than the signal
    // sends.
    if (pair.signal.isValid() && pair.signal.methodType() == QMetaMethod::Signal && pair.member.isValid() &&
        QMetaObject::checkConnectArgs(pair.signal, pair.member))
        return pair;
    qWarning() << "No connection is possible from" << sender << signal << "to" << receiver << member;
    return std::nullopt;
}

} // namespace

HRESULT connectBySignature(QObject* sender, const char* signal, QObject* receiver, const char* member,
                           Qt::ConnectionType type)
{
    const auto pair = findPair(sender, signal, receiver, member);
    if (!pair)
        return E_INVALIDARG;
    // With UniqueConnection a repeated request adds no second connection, and the caller still
    // gets S_OK.
    QObject::connect(sender, pair->signal, receiver, pair->member,
                     static_cast<Qt::ConnectionType>(type | Qt::UniqueConnection));
    return S_OK;
}

HRESULT disconnectBySignature(QObject* sender, const char* signal, QObject* receiver, const char* member)
{
    const auto pair = findPair(sender, signal, receiver, member);
    if (!pair)
        return E_INVALIDARG;
    QObject::disconnect(sender, pair->signal, receiver, pair->member);
    return S_OK;
}
