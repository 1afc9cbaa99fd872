#pragma once

#include "core/api/surface/surface_tables.h"

/// A longer route leads nowhere.
constexpr std::size_t kLongestRoute = 15;

/// The top window that a route starts from, or null.
const TOP_WINDOW_TREE* topWindowOf(const SurfaceTables& tables, const TreeRoute& route);

/// The first page on the route, or null.
const WINDOW_INFO* findPage(const SurfaceTables& tables, const TreeRoute& route);

/// The route to the next or previous child, which may belong to the parent's next or previous sibling; those
/// go round. With `byHomeChild` the step ends at a parent's home child. None when the route has no parent.
std::optional<TreeRoute> steppedRoute(const SurfaceTables& tables, TreeRoute route, bool forward,
                                      bool byHomeChild);
