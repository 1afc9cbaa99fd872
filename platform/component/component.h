#pragma once

#include "platform/component/unknown.h"

#include <atomic>

/// Implements IUnknown for an object that offers the listed interfaces. The count starts at 1.
///
/// With an outer object, which is not owned, all three operations go to that object instead.
template <class First, class... Others>
class TComponent : public First, public Others... {
public:
    explicit TComponent(IUnknown* outer = nullptr) : m_outer(outer) {}
    Q_DISABLE_COPY_MOVE(TComponent)

    HRESULT QueryInterface(const QUuid& iid, void** out) override
    {
        return m_outer ? m_outer->QueryInterface(iid, out) : queryOwnInterface(iid, out);
    }

    std::uint32_t AddRef() override { return m_outer ? m_outer->AddRef() : ++m_count; }

    std::uint32_t Release() override
    {
        if (m_outer)
            return m_outer->Release();
        const std::uint32_t count = --m_count;
        if (count == 0)
            finalRelease();
        return count;
    }

    /// Answers IUnknown and the listed interfaces, whatever the outer object offers.
    virtual HRESULT queryOwnInterface(const QUuid& iid, void** out)
    {
        if (!out)
            return E_NOINTERFACE;
        *out = iid == IUnknown::kIid ? identity() : nullptr;
        if (!*out && !(offer<First>(iid, out) || ... || offer<Others>(iid, out)))
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }

    /// The one IUnknown pointer of this object, without a new reference.
    IUnknown* identity() { return static_cast<First*>(this); }

protected:
    ~TComponent() override = default;

    /// Runs on the thread that gave up the last reference.
    virtual void finalRelease() { delete this; }

    std::uint32_t referenceCount() const { return m_count; }

private:
    template <class Interface>
    bool offer(const QUuid& iid, void** out)
    {
        if (iid == Interface::kIid)
            *out = static_cast<Interface*>(this);
        return *out != nullptr;
    }

    std::atomic<std::uint32_t> m_count{1};
    IUnknown* const m_outer;
};
