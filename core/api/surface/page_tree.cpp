/*
 * Looks up pages in the tree of top windows and works out the route one step away. The first step
 * of a route indexes the top windows, and each later one the children of the node reached so far.
 * Nothing is stored or changed here; a step that finds no node ends the search with null or none.
 */
#include "core/api/surface/page_tree.h"

namespace {

struct Parent {
    int lastChild;
    int homeChild;
};

Parent parentOf(const std::vector<windowTreeStruct>& children, int homeChild)
{
    // A parent without children also gets 0 as its last child, so the index never turns negative.
    return {std::max(static_cast<int>(children.size()) - 1, 0), homeChild};
}

/// The parent of the route's last step, with its siblings. The route has two steps or more.
std::vector<Parent> parentsOnRoute(const SurfaceTables& tables, const TreeRoute& route)
{
    std::vector<Parent> parents;
    if (route.size() == 2) {
        for (const TOP_WINDOW_TREE& top : tables.topWindows)
            parents.push_back(parentOf(top.root, kNoEntry));
        return parents;
    }
    const std::vector<windowTreeStruct>* siblings = &tables.topWindows[route.front()].root;
    // Stops at the node above the parents. For {1, 2, 0, 3} it follows only the 2; the children of
    // that node are the parents, 0 picks one of them and 3 is its child.
    for (const std::uint8_t step : std::span(route).subspan(1, route.size() - 3)) {
        const windowTreeStruct* node = elementAt(*siblings, step);
        if (!node)
            return {};
        siblings = &node->subtree;
    }
    for (const windowTreeStruct& node : *siblings)
        parents.push_back(parentOf(node.subtree, node.homeChild));
    return parents;
}

} // namespace

const TOP_WINDOW_TREE* topWindowOf(const SurfaceTables& tables, const TreeRoute& route)
{
    return route.empty() || route.size() > kLongestRoute ? nullptr
                                                         : elementAt(tables.topWindows, route.front());
}

const WINDOW_INFO* findPage(const SurfaceTables& tables, const TreeRoute& route)
{
    const TOP_WINDOW_TREE* top = topWindowOf(tables, route);
    if (!top)
        return nullptr;
    if (top->root.empty())
        return elementAt(tables.windows, top->window);

    const std::vector<windowTreeStruct>* children = &top->root;
    for (const std::uint8_t step : std::span(route).subspan(1)) {
        const windowTreeStruct* child = elementAt(*children, step);
        if (!child)
            return nullptr;
        // A node without a subtree ends the walk, and any further steps are ignored.
        if (child->subtree.empty())
            return elementAt(tables.windows, child->window);
        children = &child->subtree;
    }
    return nullptr;
}

std::optional<TreeRoute> steppedRoute(const SurfaceTables& tables, TreeRoute route, bool forward,
                                      bool byHomeChild)
{
    if (route.size() < 2 || !topWindowOf(tables, route))
        return std::nullopt;
    const std::vector<Parent> parents = parentsOnRoute(tables, route);
    const auto parentCount = static_cast<int>(parents.size());
    int parent = route[route.size() - 2];
    int child = route.back();
    if (parent >= parentCount)
        return std::nullopt;

    const bool toHome = byHomeChild && parents[parent].homeChild != kNoEntry;
    const int step = forward ? 1 : -1;
    // The limit is the child beyond which the step leaves this parent. With home child 2, a
    // forward step from 0 goes straight to 2, and the next one moves on to another parent.
    const int limit = toHome ? parents[parent].homeChild : forward ? parents[parent].lastChild : 0;
    if (forward ? child < limit : child > limit) {
        child = toHome ? limit : child + step;
    } else {
        // Adding the count keeps the sum from going negative: of five parents, a step back from 0
        // gives (0 - 1 + 5) % 5 = 4.
        parent = (parent + step + parentCount) % parentCount;
        const Parent& next = parents[parent];
        child = toHome && next.homeChild != kNoEntry ? next.homeChild : forward ? 0 : next.lastChild;
    }
    route[route.size() - 2] = static_cast<std::uint8_t>(parent);
    route.back() = static_cast<std::uint8_t>(child);
    return route;
}
