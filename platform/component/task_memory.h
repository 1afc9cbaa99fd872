#pragma once

#include <QString>
#include <QStringView>

#include <algorithm>
#include <cstdlib>
#include <memory>

// Task memory is allocated on one side of an interface and freed on the other.

inline void* CoTaskMemAlloc(std::size_t size)
{
    return std::malloc(size);
}

inline void CoTaskMemFree(const void* block)
{
    std::free(const_cast<void*>(block));
}

struct TaskMemoryDeleter {
    void operator()(const void* block) const { CoTaskMemFree(block); }
};

template <class T>
using TTaskMemory = std::unique_ptr<T, TaskMemoryDeleter>;

/// A zero-terminated copy of `text` in task memory, for the receiver to free.
[[nodiscard]] inline char16_t* CreateOLEString(const QString& text)
{
    auto* copy = static_cast<char16_t*>(CoTaskMemAlloc((text.size() + 1) * sizeof(char16_t)));
    if (copy)
        *std::copy_n(QStringView(text).utf16(), text.size(), copy) = u'\0';
    return copy;
}

/// Frees a task-memory string, which may be null, and answers its text.
inline QString takeOLEString(char16_t* text)
{
    const TTaskMemory<char16_t> owned(text);
    return QString::fromUtf16(text);
}
