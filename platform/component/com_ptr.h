#pragma once

#include "platform/component/unknown.h"

#include <utility>

/// Holds one reference to a reference-counted object.
template <class T>
class TComPtr {
public:
    TComPtr() = default;

    /// Takes a new reference.
    explicit TComPtr(T* object) : m_object(object)
    {
        if (m_object)
            m_object->AddRef();
    }

    /// Takes over a reference that the caller holds.
    static TComPtr adopt(T* object)
    {
        TComPtr pointer;
        pointer.m_object = object;
        return pointer;
    }

    TComPtr(const TComPtr& other) : TComPtr(other.m_object) {}
    TComPtr(TComPtr&& other) noexcept : m_object(other.detach()) {}
    ~TComPtr() { reset(); }

    TComPtr& operator=(TComPtr other) noexcept
    {
        std::swap(m_object, other.m_object);
        return *this;
    }

    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }

    void reset()
    {
        if (T* object = detach())
            object->Release();
    }

    /// Hands the reference to the caller.
    [[nodiscard]] T* detach() { return std::exchange(m_object, nullptr); }

    /// Empties the pointer and offers it as the out argument of an operation that gives a reference.
    T** put()
    {
        reset();
        return &m_object;
    }
    void** putVoid() { return reinterpret_cast<void**>(put()); }

private:
    T* m_object = nullptr;
};

/// Creates an object and holds its first reference.
template <class T, class... Arguments>
TComPtr<T> makeComponent(Arguments&&... arguments)
{
    return TComPtr<T>::adopt(new T(std::forward<Arguments>(arguments)...));
}

/// The interface `T` of `object`; empty when `object` is null or does not offer it.
template <class T, class Object>
TComPtr<T> queryInterface(Object* object)
{
    void* found = nullptr;
    if (!object || failed(object->QueryInterface(T::kIid, &found)))
        return {};
    return TComPtr<T>::adopt(static_cast<T*>(found));
}
