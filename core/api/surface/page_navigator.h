#pragma once

#include "core/api/surface/surface_tables.h"

#include <functional>

class PageView;
class SurfacePanel;
class SurfaceStrips;

/// Knows which page is shown, and moves from one to another. Owned by the manager and used under the API
/// mutex.
class PageNavigator {
public:
    /// Hears of each move: display number, the route's second step, and the display left or -1.
    using Announce = std::function<void(int display, int page, int previousDisplay)>;

    PageNavigator(const SurfaceTables& tables, SurfacePanel& panel, const SurfaceStrips& strips,
                  PageView& view, Announce announce);

    /// Null while the route leads nowhere.
    const WINDOW_INFO* currentPage() const;
    /// Sends nothing.
    void goHome() { m_cCurrentTreeRoute = m_tables.homeRoute; }

    /// Goes to the first top window that fits the selected strip and the layer LED.
    void followSelection();
    /// Takes every jump that the key fires.
    void jumpByKey(int key);
    void stepTree(bool forward);

private:
    bool fitsSelection(const TOP_WINDOW_TREE& top) const;
    void jump(const TreeRoute& target);
    void rememberRoute(const TOP_WINDOW_TREE& top);
    void takeRouteAtSameDepth(TreeRoute route);
    void leavePage();
    void enterPage(const WINDOW_INFO& page);
    /// `previous` may be null.
    void announce(const TOP_WINDOW_TREE* previous);

    const SurfaceTables& m_tables;
    SurfacePanel& m_panel;
    const SurfaceStrips& m_strips;
    PageView& m_view;
    Announce m_announce;
    std::vector<WIND_FORM_INFO> m_forms;
    TreeRoute m_cCurrentTreeRoute;
};
