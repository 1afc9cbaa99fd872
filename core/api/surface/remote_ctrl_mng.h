#pragma once

#include "core/api/surface/cell_parameters.h"
#include "core/api/surface/page_navigator.h"
#include "core/api/surface/page_view.h"
#include "core/api/surface/surface_display.h"
#include "core/api/surface/surface_panel.h"
#include "core/api/surface/surface_strips.h"
#include "core/definition/control_surface.h"

#include <QBasicTimer>
#include <QObject>
#include <QRecursiveMutex>

/// The control-surface manager. It mirrors the editor on a surface at the second port pair: keys with LEDs,
/// motor faders, encoders and a display of two lines. It is silent until the surface's mode key or the host
/// activates it.
///
/// Owned by the controller; made and destroyed on the GUI thread. Any thread may call it with the API mutex
/// held; its own timer and slot take the mutex themselves.
class CRemoteCtrlMng : public QObject, public IControlSurface {
    Q_OBJECT

public:
    /// `editable` says whether the edit buffer may be changed now: not in compare mode.
    CRemoteCtrlMng(CPrmCtrl& owner, QRecursiveMutex& apiMutex, SurfaceTables tables,
                   std::function<bool()> editable = {});
    ~CRemoteCtrlMng() override;

    void updateDisplay(int flags) override;
    std::optional<ParamAddress> processRemoteMessage(std::uint8_t status, std::uint8_t data1,
                                                     std::uint8_t data2, bool fromSurface) override;
    void setVoiceBanks(const CVoiceBanks* banks) override { m_parameters.setVoiceBanks(banks); }
    void connectWindowSignal(const QObject* receiver, const char* slot) override;

public slots:
    /// Runs the update that waits for the end of the hold time, if there is one.
    void OnTimer();

signals:
    /// Asks the editor for the window of the surface's page. All three -1 says that a parameter was written.
    void openGuiWindow(int display, int page, int previousDisplay);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    static constexpr int kIdle = -1;

    void setActive(bool active);
    void fullUpdate();
    void partialUpdate(int flags);
    void initialise();
    void refresh();
    void redrawPage();
    void showPageAfresh();
    void scheduleRedraw();

    void checkModeKey(int key);
    void takeKey(int key, std::uint8_t velocity);
    void runKeyAction(int key);
    void takeEncoder(std::uint8_t controller, std::uint8_t value);
    void flush();
    void onWritten(ParamAddress address);

    CPrmCtrl& m_owner;
    QRecursiveMutex& m_apiMutex;
    const SurfaceTables m_tables;

    SurfacePanel m_panel;
    SurfaceDisplay m_display;
    CellParameters m_parameters;
    SurfaceStrips m_strips;
    PageView m_view;
    PageNavigator m_navigator;

    bool m_nSurfaceActive = false;
    bool m_bSurfaceLit = false; ///< the surface has been drawn since it became active

    // What a message has brought, until the flush
    std::vector<ENCODER_INFO> m_encoders;
    std::array<bool, kStripsPerBank> m_softKeyPressed{};
    std::optional<ParamAddress> m_changedAddress;

    QBasicTimer m_timer; ///< ticks only during a countdown
    int m_nPendingFlags = 0;
    int m_nCountdown = kIdle;
};
