#include "platform/memapi/proxy_tree.h"

#include "platform/memapi/mem_proxy.h"

#include <QPointer>

#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>
#include <vector>

// A window holds far more labels, layouts and frames than proxies, and a cross cast searches the object's
// class tree; whether a class is a proxy is therefore asked once a class, and so is where in an object of
// that class its proxy lies, which is the same for every object of one most derived class. The key is the
// class's type record itself: hashing a type_index reads the whole class name, for every object of a walk.
// A class whose record each library holds apart just takes an entry for each.
TMemProxy* asProxy(QObject& object)
{
    constexpr std::ptrdiff_t kNoProxy = PTRDIFF_MIN;
    thread_local std::unordered_map<const std::type_info*, std::ptrdiff_t> proxyOffsets;
    const auto [entry, added] = proxyOffsets.try_emplace(&typeid(object), kNoProxy);
    char* const start = reinterpret_cast<char*>(&object);
    if (added) {
        if (auto* proxy = dynamic_cast<TMemProxy*>(&object))
            entry->second = reinterpret_cast<char*>(proxy) - start;
    }
    return entry->second == kNoProxy ? nullptr : reinterpret_cast<TMemProxy*>(start + entry->second);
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
