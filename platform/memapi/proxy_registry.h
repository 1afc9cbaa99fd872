#pragma once

#include "platform/export.h"

#include <QObject>

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <vector>

class TMemProxyBasic;

/// The proxies that follow one address, in the order of their registration. GUI thread.
class VANTO_EXPORT TObserverProxy {
public:
    void add(TMemProxyBasic* proxy);
    bool remove(TMemProxyBasic* proxy);
    bool isEmpty() const { return m_proxies.empty(); }

    /// Refreshes each of them. One that leaves meanwhile is skipped.
    void refresh(quint32 flags);
    /// Refreshes each of them through RefreshBatch::refresh().
    void refreshInBatch();

private:
    bool contains(const TMemProxyBasic* proxy) const;

    std::vector<TMemProxyBasic*> m_proxies;
};

/// Knows which proxies follow which address and gets alerts to them on the GUI thread, where it lives.
/// It owns no proxy. Only alert(), suspend() and isSuspended() may be called from other threads.
class VANTO_EXPORT ProxyRegistry : public QObject {
public:
    /// The keys of the parameters whose usability, range or texts follow the parameter of a key.
    using Dependants = std::function<std::vector<unsigned>(unsigned key)>;

    ProxyRegistry();

    /// Whoever knows the parameters' dependencies; asked on the GUI thread, with each alert.
    void setDependants(Dependants dependants) { m_dependants = std::move(dependants); }

    void add(TMemProxyBasic* proxy, unsigned key);
    bool remove(TMemProxyBasic* proxy, unsigned key);
    TObserverProxy* find(unsigned key);
    void clear();

    /// Refreshes the proxies of a key, and then those of its dependants: at once on the GUI thread, otherwise
    /// queued, once however often asked.
    void alert(unsigned key);
    /// Refreshes every proxy once.
    void alertAll();
    /// Delivers the queued alerts now, unless suspended.
    void deliverQueued();

    /// While suspended, every alert is queued. Calls nest.
    void suspend(bool suspend);
    bool isSuspended() const { return m_suspensions > 0; }

private:
    void scheduleDelivery();
    /// The keys in order, each followed by those of its dependants that are not among them.
    std::vector<unsigned> withDependants(const std::set<unsigned>& keys) const;
    void refresh(unsigned key);

    // Entries stay when they become empty, so that a refresh can change the registry under its own feet.
    std::map<unsigned, TObserverProxy> m_observers;
    Dependants m_dependants;
    std::atomic<int> m_suspensions = 0;

    std::mutex m_queueMutex;
    std::set<unsigned> m_queued;
    bool m_deliveryScheduled = false;
};
