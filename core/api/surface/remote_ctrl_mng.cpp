/*
 * Connects the surface's messages and the host's update requests to the panel, display, strips and
 * pages. A message may first switch the surface on or off through a mode key; it is then taken as
 * a fader move, a key or an encoder turn. Encoder steps and soft keys are only noted at that
 * point, and flush() applies them before the same call returns. Temporary displays start a
 * countdown on a timer, and when it runs out the pending update flags are carried out through
 * updateDisplay().
 */
#include "core/api/surface/remote_ctrl_mng.h"

#include "core/definition/prm_ctrl.h"
#include "platform/utilities/time_scale.h"

#include <QTimerEvent>

#include <mutex>
#include <utility>

namespace {

constexpr int kTickMs = 100;

constexpr std::uint8_t kControlChange = 0xB0;
constexpr int kFirstEncoderController = 0x10;
constexpr int kTurnedDown = 0x40;
constexpr std::array kEncoderStepCounts{1, 4, 8, 12, 15};

/// Whether `number` is one of the eight that start at `first`.
bool isOfEight(int number, int first)
{
    return number >= first && number < first + kStripsPerBank;
}

} // namespace

// The parts keep references to m_tables and to each other, so the order of the members in the
// class must stay as it is: members are built in that order, whatever the order here. The encoders
// are copied because their pending steps change while the tables are const.
CRemoteCtrlMng::CRemoteCtrlMng(CPrmCtrl& owner, QRecursiveMutex& apiMutex, SurfaceTables tables,
                               std::function<bool()> editable)
    : m_owner(owner), m_apiMutex(apiMutex), m_tables(std::move(tables)), m_panel(owner, m_tables.keys),
      m_display(m_panel, m_tables.displayCells, [this] { scheduleRedraw(); }),
      m_parameters(owner, m_tables, std::move(editable),
                   [this](ParamAddress address) { onWritten(address); }),
      m_strips(owner, m_tables, m_panel, m_display, m_parameters),
      m_view(m_tables, m_panel, m_display, m_strips, m_parameters),
      m_navigator(m_tables, m_panel, m_strips, m_view, std::bind_front(&CRemoteCtrlMng::openGuiWindow, this)),
      m_encoders(m_tables.encoders)
{}

CRemoteCtrlMng::~CRemoteCtrlMng()
{
    if (m_bSurfaceLit)
        m_panel.setKeyLed(SurfaceKey::kActivate, false);
}

void CRemoteCtrlMng::connectWindowSignal(const QObject* receiver, const char* slot)
{
    // A direct connection runs the slot inside the emitting call and on its thread, which need not
    // be the receiver's.
    connect(this, SIGNAL(openGuiWindow(int, int, int)), receiver, slot, Qt::DirectConnection);
}

// Updates

void CRemoteCtrlMng::updateDisplay(int flags)
{
    // The host's mode is taken over before the test for activity, so this flag can wake a silent
    // surface as well as silence it.
    if (flags & FollowHostMode && m_owner.surfaceSupported()) {
        setActive(m_owner.surfaceMode());
        m_bSurfaceLit = m_nSurfaceActive;
    }
    if (!m_nSurfaceActive)
        return;
    // FullUpdate must be the entire value; in any other combination the flags are looked at one by
    // one.
    if (flags == FullUpdate)
        fullUpdate();
    else
        partialUpdate(flags);
    m_display.pageShown();
    m_bSurfaceLit = true;
}

void CRemoteCtrlMng::setActive(bool active)
{
    m_panel.setKeyLed(SurfaceKey::kActivate, active);
    m_nSurfaceActive = active;
}

void CRemoteCtrlMng::fullUpdate()
{
    initialise();
    m_strips.reset();
    showPageAfresh();
    m_strips.driveFaders();
}

void CRemoteCtrlMng::partialUpdate(int flags)
{
    if (flags & Deactivate)
        setActive(false);
    // The order matters: the route goes home and the strips are reset before the page is drawn,
    // since drawing depends on the route and on the banks in view.
    if (flags & Initialise)
        initialise();
    if (flags & ResetStrips)
        m_strips.reset();
    if (flags & RedrawPage)
        redrawPage();
    if (flags & DriveFaders)
        m_strips.driveFaders();
    if (flags & ActiveLedOff)
        m_panel.setKeyLed(SurfaceKey::kActivate, false);
    if (const WINDOW_INFO* page = flags & RedrawValues ? m_navigator.currentPage() : nullptr) {
        // While the page is covered by something temporary, the values alone would not bring it
        // back, so the whole page is drawn.
        if (m_display.isPagePending())
            m_view.draw(*page);
        else
            m_view.drawValueLine(*page);
    }
}

void CRemoteCtrlMng::initialise()
{
    m_panel.sendStrings(m_tables.initMessages);
    // This only sets the route; the caller has to draw the page.
    m_navigator.goHome();
}

/// Puts back what another program has changed on the surface.
void CRemoteCtrlMng::refresh()
{
    // Unlike fullUpdate(), this neither goes home nor resets the strips, so the surface returns to
    // the page it was on.
    m_panel.resendLeds();
    m_strips.sendSelectLeds();
    m_strips.sendStripLeds();
    m_strips.driveFaders();
    showPageAfresh();
    m_display.pageShown();
    m_bSurfaceLit = true;
}

void CRemoteCtrlMng::redrawPage()
{
    if (const WINDOW_INFO* page = m_navigator.currentPage())
        m_view.draw(*page);
}

void CRemoteCtrlMng::showPageAfresh()
{
    if (const WINDOW_INFO* page = m_navigator.currentPage()) {
        m_view.draw(*page);
        m_panel.sendStrings(page->enterMessages);
    }
}

// The hold time

void CRemoteCtrlMng::scheduleRedraw()
{
    // Each call restarts the countdown: a hold time of 1550 gives 15 ticks of 100, and one below
    // 100 still gives one tick. The timer is started only from idle, as otherwise it is already
    // running or about to start.
    m_nPendingFlags |= RedrawPage;
    // Only the GUI thread may start the timer.
    if (std::exchange(m_nCountdown, std::max(m_tables.holdTime / kTickMs, 1)) == kIdle)
        QMetaObject::invokeMethod(this, [this] { m_timer.start(scaledTimeout(kTickMs), this); });
}

void CRemoteCtrlMng::timerEvent(QTimerEvent* event)
{
    // OnTimer() locks the mutex again within this call, which works because it is recursive.
    const std::scoped_lock lock(m_apiMutex);
    if (event->timerId() != m_timer.timerId() || m_nCountdown == kIdle || --m_nCountdown > 0)
        return;
    m_timer.stop();
    // Must be idle before the update runs: if drawing schedules another redraw, scheduleRedraw()
    // starts the timer only from idle.
    m_nCountdown = kIdle;
    OnTimer();
}

void CRemoteCtrlMng::OnTimer()
{
    const std::scoped_lock lock(m_apiMutex);
    // The flags are taken and cleared first, so that those raised during the update wait for the
    // next countdown instead of being lost.
    if (const int flags = std::exchange(m_nPendingFlags, 0))
        updateDisplay(flags);
}

// Input

std::optional<ParamAddress> CRemoteCtrlMng::processRemoteMessage(std::uint8_t status, std::uint8_t data1,
                                                                 std::uint8_t data2, bool fromSurface)
{
    // Cleared for each message, so the result tells only of writes made during this call; of
    // several, the last address is returned.
    m_changedAddress.reset();
    if (status == SurfacePanel::kNoteOn && data2 == SurfacePanel::kOn)
        checkModeKey(m_panel.keyOfNote(data1));

    // Read after the mode key has been checked: the press that activates the surface is also
    // handled as a key below, and the one that deactivates it is not.
    const bool listening = fromSurface && m_nSurfaceActive;
    // Fader messages that do not come from the surface are taken even while it is inactive.
    if ((status & 0xF0) == SurfaceStrips::kFaderStatus && (listening || !fromSurface))
        m_strips.moveFader(status & 0x0F, data1, data2);
    else if (listening && status == SurfacePanel::kNoteOn)
        takeKey(m_panel.keyOfNote(data1), data2);
    else if (listening && status == kControlChange)
        takeEncoder(data1, data2);

    if (m_nSurfaceActive)
        flush();
    return m_changedAddress;
}

void CRemoteCtrlMng::checkModeKey(int key)
{
    if (key == SurfaceKey::kActivate) {
        // Only a change from inactive to active redraws the surface; a repeated press just lights
        // the LED again.
        if (!m_nSurfaceActive)
            refresh();
        setActive(true);
    } else if (key >= SurfaceKey::kFirstMode && key <= SurfaceKey::kLastMode && m_nSurfaceActive &&
               m_owner.surfaceSupported()) {
        setActive(false);
    }
}

void CRemoteCtrlMng::takeKey(int key, std::uint8_t velocity)
{
    if (key == kNoEntry)
        return;
    m_panel.setVelocity(key, velocity);
    if (velocity == SurfacePanel::kOn) {
        // The action comes before the jumps because it may toggle the layer LED or change the
        // page, and jumps depend on both.
        runKeyAction(key);
        m_navigator.jumpByKey(key);
    } else if (key == SurfaceKey::kModifier) {
        m_strips.releaseModifier();
    }
}

void CRemoteCtrlMng::runKeyAction(int key)
{
    using namespace SurfaceKey;
    // takeKey() has already turned away notes without a key, so kNoEntry cannot pass for a select
    // key here.
    if (key <= kSelectMaster) {
        m_strips.select(key - kFirstSelect);
        m_navigator.followSelection();
    } else if (isOfEight(key, kFirstStrip)) {
        m_strips.pressStripKey(key - kFirstStrip);
    } else if (key == kMark && !m_panel.isPressed(kModifier)) {
        m_strips.setMark();
    } else if (isOfEight(key, kFirstSoft)) {
        // Only noted; flush() carries out the press after the key's jumps and any fader moves.
        m_softKeyPressed[key - kFirstSoft] = true;
    } else if (key == kLayer) {
        m_panel.setKeyLed(kLayer, !m_panel.isLit(kLayer));
        m_navigator.followSelection();
    } else if (key == kPageSet) {
        m_view.togglePageSet();
        redrawPage();
    } else if (key == kSoloView) {
        m_strips.toggleView();
    } else if (key == kBankDown || key == kBankUp) {
        // The page is drawn again only if the strips report that the bank really changed.
        if (m_strips.stepBank(key == kBankUp ? 1 : -1))
            redrawPage();
    } else if (key == kPreviousPage || key == kNextPage) {
        m_navigator.stepTree(key == kNextPage);
    }
}

void CRemoteCtrlMng::takeEncoder(std::uint8_t controller, std::uint8_t value)
{
    // Bit 0x40 gives the direction and the rest the count: 0x44 is 4 steps down, adding -4. A
    // count that is not in the list, such as 3, is ignored.
    const int steps = value & ~kTurnedDown;
    if (!isOfEight(controller, kFirstEncoderController) || std::ranges::count(kEncoderStepCounts, steps) == 0)
        return;
    const auto encoder =
        std::ranges::find(m_encoders, controller - kFirstEncoderController, &ENCODER_INFO::number);
    if (encoder != m_encoders.end())
        encoder->pendingSteps += value & kTurnedDown ? -steps : steps;
}

void CRemoteCtrlMng::flush()
{
    // Looked up after the message's jumps, so a soft key that also jumps acts on the page arrived
    // at.
    const WINDOW_INFO* page = m_navigator.currentPage();
    for (ENCODER_INFO& encoder : m_encoders) {
        if (const int steps = std::exchange(encoder.pendingSteps, 0); steps != 0 && page)
            m_view.turnEncoder(*page, encoder.number, steps);
    }
    m_strips.flushFaders();
    for (int strip = 0; strip < kStripsPerBank; ++strip) {
        // The mark is cleared even when there is no page, so an old press cannot fire later on
        // another one.
        if (std::exchange(m_softKeyPressed[strip], false) && page)
            m_view.pressSoftKey(*page, SurfaceKey::kFirstSoft + strip);
    }
}

void CRemoteCtrlMng::onWritten(ParamAddress address)
{
    // Runs within the write itself, through the callback given to CellParameters, so the address
    // is in place by the time processRemoteMessage() returns it.
    m_changedAddress = address;
    emit openGuiWindow(-1, -1, -1);
}
