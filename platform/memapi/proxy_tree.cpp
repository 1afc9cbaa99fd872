#include "platform/memapi/proxy_tree.h"

#include "platform/memapi/mem_proxy.h"

#include <QPointer>

#include <vector>

void forEachProxy(QObject* root, const std::function<void(QObject&, TMemProxy&)>& visit)
{
    if (!root)
        return;
    const QPointer<QObject> guardedRoot(root);
    const std::vector<QPointer<QObject>> children(root->children().begin(), root->children().end());
    for (const QPointer<QObject>& child : children)
        forEachProxy(child, visit);
    if (auto* proxy = dynamic_cast<TMemProxy*>(guardedRoot.data()))
        visit(*root, *proxy);
}
