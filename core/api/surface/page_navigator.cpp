/*
 * Moves the surface from page to page. A page is named by a route: the index of a top window, then
 * one child index for each level below it. A change of selection, a key jump or a tree step yields
 * a new route; the old page's leave messages go out while its route is still current, then the new
 * page's enter messages are sent, the page is drawn and the move is announced. The forms are
 * copied from the tables because each one remembers the route last used in it.
 */
#include "core/api/surface/page_navigator.h"

#include "core/api/surface/page_tree.h"
#include "core/api/surface/page_view.h"
#include "core/api/surface/surface_panel.h"
#include "core/api/surface/surface_strips.h"

#include <QtDebug>

namespace {

/// Announced as the page of a route that has only its top window.
constexpr int kEndOfRoute = 0xFF;

} // namespace

PageNavigator::PageNavigator(const SurfaceTables& tables, SurfacePanel& panel, const SurfaceStrips& strips,
                             PageView& view, Announce announce)
    : m_tables(tables), m_panel(panel), m_strips(strips), m_view(view), m_announce(std::move(announce)),
      m_forms(tables.forms), m_cCurrentTreeRoute(tables.homeRoute)
{}

const WINDOW_INFO* PageNavigator::currentPage() const
{
    return findPage(m_tables, m_cCurrentTreeRoute);
}

void PageNavigator::followSelection()
{
    const std::vector<TOP_WINDOW_TREE>& tops = m_tables.topWindows;
    const auto next = std::ranges::find_if(tops, [this](const auto& top) { return fitsSelection(top); });
    if (next == tops.end())
        return;
    const TOP_WINDOW_TREE* previous = topWindowOf(m_tables, m_cCurrentTreeRoute);
    if (!previous || previous->display < 0 || previous->display >= std::ssize(tops)) {
        goHome();
        return;
    }
    const WIND_FORM_INFO* form = elementAt(m_forms, next->form);
    if (!form)
        return;

    // Within one form, the route that is loaded is the one just remembered.
    rememberRoute(*previous);
    leavePage();
    TreeRoute route = form->route;
    if (route.size() > kLongestRoute) {
        goHome();
        return;
    }
    // A remembered route may be empty, and front() needs at least one step.
    route.resize(std::max<std::size_t>(route.size(), 1));
    // The form supplies only the deeper steps. If it remembers {2, 1} and the top window at index
    // 5 fits, the route becomes {5, 1}, so windows that share a form keep the same place in their
    // trees.
    route.front() = static_cast<std::uint8_t>(next - tops.begin());
    takeRouteAtSameDepth(std::move(route));
    if (const WINDOW_INFO* page = currentPage()) {
        enterPage(*page);
        announce(previous);
    }
}

bool PageNavigator::fitsSelection(const TOP_WINDOW_TREE& top) const
{
    if (top.layer != m_panel.isLit(SurfaceKey::kLayer))
        return false;
    // A top window with a bank fits exactly one part: with eight strips to a bank, strip 2 of bank
    // 1 is part 2 + 1 * 8 = 10.
    if (top.bank != kAny)
        return top.strip + top.bank * kStripsPerBank == m_strips.selectedPart();
    return top.strip == kAny || (top.strip == kMasterStrip && m_strips.isMasterSelected());
}

void PageNavigator::jumpByKey(int key)
{
    // The loop goes on after a match. A later jump starts from the route that the earlier one
    // left, and the layer LED is read again for each entry.
    for (const KEY_ON_JUMP_INFO& entry : m_tables.jumps) {
        const bool inLayer = entry.layer == kAny || (entry.layer != 0) == m_panel.isLit(SurfaceKey::kLayer);
        if (entry.key == key && inLayer && (entry.heldKey == kNoEntry || m_panel.isHeld(entry.heldKey)))
            jump(entry.route);
    }
}

void PageNavigator::jump(const TreeRoute& target)
{
    const TOP_WINDOW_TREE* previous = topWindowOf(m_tables, m_cCurrentTreeRoute);
    const WINDOW_INFO* page = findPage(m_tables, target);
    if (!previous || !page)
        return;
    rememberRoute(*previous);
    leavePage();
    enterPage(*page);
    takeRouteAtSameDepth(target);
    announce(previous);
    // The top window cannot be null here, because findPage() went through it to find the page.
    m_panel.setKeyLed(SurfaceKey::kLayer, topWindowOf(m_tables, target)->layer);
}

void PageNavigator::stepTree(bool forward)
{
    const auto route =
        steppedRoute(m_tables, m_cCurrentTreeRoute, forward, m_panel.isPressed(SurfaceKey::kHomeStep));
    const WINDOW_INFO* page = route ? findPage(m_tables, *route) : nullptr;
    if (!page)
        return;
    leavePage();
    m_cCurrentTreeRoute = *route;
    enterPage(*page);
    // A step reports no display as left, even when it crosses into another top window.
    announce(nullptr);
}

void PageNavigator::rememberRoute(const TOP_WINDOW_TREE& top)
{
    if (WIND_FORM_INFO* form = elementAt(m_forms, top.form))
        form->route = m_cCurrentTreeRoute;
}

void PageNavigator::takeRouteAtSameDepth(TreeRoute route)
{
    // Cuts a route but does not lengthen it: with {0, 2} current, {5, 1, 3} becomes {5, 1}, while
    // {5} stays as it is.
    route.resize(std::min(route.size(), m_cCurrentTreeRoute.size()));
    m_cCurrentTreeRoute = std::move(route);
}

void PageNavigator::leavePage()
{
    if (const WINDOW_INFO* page = currentPage())
        m_panel.sendStrings(page->leaveMessages);
}

void PageNavigator::enterPage(const WINDOW_INFO& page)
{
    m_panel.sendStrings(page.enterMessages);
    m_view.draw(page);
}

void PageNavigator::announce(const TOP_WINDOW_TREE* previous)
{
    const int display = topWindowOf(m_tables, m_cCurrentTreeRoute)->display;
    const int page = m_cCurrentTreeRoute.size() > 1 ? m_cCurrentTreeRoute[1] : kEndOfRoute;
    if (previous && previous->display != display && !m_panel.isPressed(SurfaceKey::kModifier)) {
        m_announce(display, page, previous->display);
        qDebug("SetCurrentDisp: %d %d (%d)", display, page, previous->display);
    } else {
        m_announce(display, page, kNoEntry);
        qDebug("SetCurrentDisp: %d %d", display, page);
    }
}
