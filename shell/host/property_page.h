#pragma once

#include "platform/appserver/foreign_window_wrapper.h"
#include "platform/component/component.h"
#include "platform/component/interfaces.h"
#include "shell/server_module.h"

#include <QPointer>

#include <mutex>

class CompIHXInitialise;

/// The editor's window as the host sees it: a main window inside the host's widget, around the root's
/// workspace. The host may call it on any thread; the work is done on the GUI thread.
class CompIPropertyPage : public TComponent<IPropertyPage> {
public:
    using TComponent::TComponent;

    HRESULT SetPageSite(IUnknown*) override { return S_OK; }
    HRESULT Activate(QWidget* parent, const PageRect* rect, bool modal) override;
    HRESULT Deactivate() override;
    HRESULT GetPageInfo(PageInfo* info) override;
    HRESULT SetObjects(std::uint32_t count, IUnknown** objects) override;
    HRESULT Show(unsigned command) override;
    HRESULT Move(const PageRect* rect) override;
    HRESULT IsPageDirty() override { return S_OK; }
    /// Offers to save what the page keeps outside the project. S_FALSE when the user keeps the page open.
    HRESULT Apply() override;
    HRESULT Help(const char16_t*) override { return S_OK; }
    HRESULT TranslateAccelerator(void*) override { return E_NOTIMPL; }

private:
    void finalRelease() override;

    /// Runs `step` on the GUI thread and waits for it, having cut the wrapper loose from the host.
    void runRemoval(IUnknown* keepAlive, const std::function<void()>& step);
    void deactivateNow();
    void removeUI(CompIHXInitialise& root);

    /// Null without an owner, and once the owner's tear-down has begun. GUI thread.
    CompIHXInitialise* liveOwner() const;

    ServerModule::Client m_serverClient;
    /// Guards the two pointers against host threads. Only the GUI thread writes the wrapper.
    mutable std::mutex m_mutex;
    QPointer<CompIHXInitialise> m_owner;
    QPointer<CForeignWindowWrapper> m_wrapper;
    bool m_removing = false;
};
