#include "platform/memapi/proxy_tree.h"

#include "platform/memapi/mem_proxy.h"

#include <QPointer>

#include <typeindex>
#include <unordered_map>
#include <vector>

// A window holds far more labels, layouts and frames than proxies, and a failed cross cast searches the
// object's whole class tree; whether a class is a proxy is therefore asked once a class.
TMemProxy* asProxy(QObject& object)
{
    thread_local std::unordered_map<std::type_index, bool> isProxyClass;
    const auto [entry, added] = isProxyClass.try_emplace(typeid(object), false);
    if (!added && !entry->second)
        return nullptr;
    auto* proxy = dynamic_cast<TMemProxy*>(&object);
    entry->second = proxy != nullptr;
    return proxy;
}

void forEachProxy(QObject* root, const std::function<void(QObject&, TMemProxy&)>& visit)
{
    if (!root)
        return;
    const QPointer<QObject> guardedRoot(root);
    const std::vector<QPointer<QObject>> children(root->children().begin(), root->children().end());
    for (const QPointer<QObject>& child : children)
        forEachProxy(child, visit);
    if (TMemProxy* proxy = guardedRoot ? asProxy(*root) : nullptr)
        visit(*root, *proxy);
}
