/*
 * Binds a proxy to one parameter and turns each refresh that reaches process() into a
 * valueReported() signal. Create() connects the receiver first and then calls start(), whose
 * refresh makes the first report. Slots may delete the notifier while it reports, so the code
 * holds a QPointer to itself across such calls.
 */
#include "platform/memapi/simple_notifier.h"

#include "platform/memapi/signature_connection.h"

#include <QPointer>

CSimpleNotifier::CSimpleNotifier(QObject* parent, const char* name) : QObject(parent)
{
    if (name)
        setObjectName(QLatin1String(name));
}

CSimpleNotifier* CSimpleNotifier::Create(IMemAPI& api, QObject* receiver, const QString& namedAddress,
                                         int index, const char* member, CSimpleNotifier* notifier)
{
    if (!notifier)
        notifier = new CSimpleNotifier(receiver);
    // Connected before start(), or the member would miss the first report.
    if (member)
        connectBySignature(notifier, SIGNAL(valueReported(int)), receiver, member, Qt::DirectConnection);
    return notifier->start(api, namedAddress, index);
}

void CSimpleNotifier::setValue(int value)
{
    // Compared before the store, after which the old value is gone.
    const bool unchanged = value == getValue();
    const QPointer<CSimpleNotifier> self(this);
    storeValue(value);
    // The self test comes first, since a slot run by the store may have deleted this object and
    // its members with it.
    if (self && unchanged && m_alwaysUpdate && !isUpdating())
        refresh();
}

void CSimpleNotifier::process(const quint8*, int, quint32)
{
    if (isConnected())
        emit valueReported(getValue());
}

CSimpleNotifier* CSimpleNotifier::start(IMemAPI& api, const QString& namedAddress, int index)
{
    const QPointer<CSimpleNotifier> self(this);
    setNamedAddress(namedAddress);
    api.MAPI_bindProxy(this, index);
    refresh(kAfterBinding);
    // Null when a slot deleted the notifier during the refresh.
    return self;
}
