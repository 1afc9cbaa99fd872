#pragma once

#include "platform/export.h"
#include "platform/memapi/mem_proxy.h"

#include <QObject>

#include <utility>

/// A proxy without a widget: reports one parameter's value right after it is made, on every refresh and on
/// every change. Lives on the GUI thread and belongs to its parent; rebinding the parent moves it to the new
/// index. A slot may create and delete notifiers, the reporting one included.
class VANTO_EXPORT CSimpleNotifier : public QObject, public TMemProxy {
    Q_OBJECT

public:
    explicit CSimpleNotifier(QObject* parent = nullptr, const char* name = nullptr);

    /// Binds `notifier`, or a new child of `receiver` when it is null, connects it to `member` (a slot
    /// signature such as "1levelChanged(int)"; the int is optional), reports once and returns the notifier.
    static CSimpleNotifier* Create(IMemAPI& api, QObject* receiver, const QString& namedAddress, int index,
                                   const char* member, CSimpleNotifier* notifier = nullptr);

    /// Create() for a member function or lambda, checked by the compiler. The notifier belongs to `receiver`.
    template <typename Receiver, typename Slot>
    static CSimpleNotifier* watch(IMemAPI& api, Receiver* receiver, const QString& namedAddress, int index,
                                  Slot&& slot)
    {
        auto* notifier = new CSimpleNotifier(receiver);
        connect(notifier, &CSimpleNotifier::valueReported, receiver, std::forward<Slot>(slot));
        return notifier->start(api, namedAddress, index);
    }

    /// The value that the API holds now.
    int getValue() const { return parameterValue(); }
    /// Writes through the API, which sends the change to the module.
    void setValue(int value);
    /// Also report after a setValue() that left the parameter as it was.
    void setAlwaysUpdate(bool always) { m_alwaysUpdate = always; }

    void process(const quint8* data, int length, quint32 flags) override;

signals:
    void valueReported(int value);

private:
    /// Returns this, or null when the first report deleted it.
    CSimpleNotifier* start(IMemAPI& api, const QString& namedAddress, int index);

    bool m_alwaysUpdate = false;
};
