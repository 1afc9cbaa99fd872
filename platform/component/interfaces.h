#pragma once

#include "platform/component/stream.h"
#include "platform/component/unknown.h"

#include <QSize>

class QWidget;

// The general-purpose interfaces of the component model. Unless an operation says otherwise it may be
// called on any thread, and an interface stored in an out argument comes with a reference.

class VANTO_EXPORT IClassFactory : public IUnknown {
public:
    static constexpr QUuid kIid = Y_GUID("{00000001-0000-0000-C000-000000000046}");

    virtual HRESULT CreateInstance(IUnknown* outer, const QUuid& iid, void** out) = 0;
    /// 1 keeps the server loaded; any other value gives one such lock up.
    virtual HRESULT LockServer(int lock) = 0;
};

/// The four functions that a component server exports with C linkage.
using DllGetClassObjectFunction = HRESULT (*)(const QUuid& classId, const QUuid& iid, void** out);
/// `DllCanUnloadNow`, `DllRegisterServer` and `DllUnregisterServer`.
using DllServerFunction = HRESULT (*)();

/// A plug-in's part of the host project.
class VANTO_EXPORT IPersistStream : public IUnknown {
public:
    static constexpr QUuid kIid = Y_GUID("{00000109-0000-0000-C000-000000000046}");

    virtual HRESULT GetClassID(QUuid* out) = 0;
    /// Only S_OK means that there are unsaved changes.
    virtual HRESULT IsDirty() = 0;
    /// A load that arrives before the plug-in is initialised keeps a reference to the stream until then.
    virtual HRESULT Load(IStream* stream) = 0;
    virtual HRESULT Save(IStream* stream, bool clearDirty) = 0;
    virtual HRESULT GetSizeMax(std::uint64_t* out) = 0;
};

/// The receiver frees `elements`, which is task memory.
struct GuidArray {
    std::uint32_t count = 0;
    QUuid* elements = nullptr;
};

class VANTO_EXPORT ISpecifyPropertyPages : public IUnknown {
public:
    static constexpr QUuid kIid = Y_GUID("{B196B28B-BAB4-101A-B69C-00AA00341D07}");

    /// The class identifiers of the object's pages.
    virtual HRESULT GetPages(GuidArray* pages) = 0;
};

/// `right` and `bottom` lie just outside the rectangle.
struct PageRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    QSize size() const { return {right - left, bottom - top}; }
};

/// The receiver frees the three strings, which are task memory.
struct PageInfo {
    std::uint32_t structSize = 0;
    char16_t* title = nullptr;
    QSize size;
    char16_t* docString = nullptr;
    char16_t* helpFile = nullptr;
    std::uint32_t helpContext = 0;
};

/// The commands of IPropertyPage::Show.
inline constexpr unsigned kPageHide = 0;
inline constexpr unsigned kPageShowNormal = 1;
inline constexpr unsigned kPageShow = 5;

/// A plug-in's user interface inside a window of the host.
///
/// Off the GUI thread, Activate, Show and Move answer S_OK at once and run later, in order.
class VANTO_EXPORT IPropertyPage : public IUnknown {
public:
    static constexpr QUuid kIid = Y_GUID("{B196B28D-BAB4-101A-B69C-00AA00341D07}");

    virtual HRESULT SetPageSite(IUnknown* site) = 0;
    /// Builds the interface inside `parent`, which the host keeps until Deactivate has returned.
    virtual HRESULT Activate(QWidget* parent, const PageRect* rect, bool modal) = 0;
    /// Removes the interface, waits until that is done, and forgets the object of SetObjects.
    virtual HRESULT Deactivate() = 0;
    virtual HRESULT GetPageInfo(PageInfo* info) = 0;
    /// Names the one object that the page edits. The page holds no reference to it.
    virtual HRESULT SetObjects(std::uint32_t count, IUnknown** objects) = 0;
    virtual HRESULT Show(unsigned command) = 0;
    virtual HRESULT Move(const PageRect* rect) = 0;
    virtual HRESULT IsPageDirty() = 0;
    virtual HRESULT Apply() = 0;
    virtual HRESULT Help(const char16_t* directory) = 0;
    virtual HRESULT TranslateAccelerator(void* message) = 0;
};

class VANTO_EXPORT IConnectionPoint : public IUnknown {
public:
    static constexpr QUuid kIid = Y_GUID("{B196B286-BAB4-101A-B69C-00AA00341D07}");

    /// Asks `sink` for this point's interface and holds it until Unadvise. A cookie is never 0.
    virtual HRESULT Advise(IUnknown* sink, std::uint32_t* cookie) = 0;
    virtual HRESULT Unadvise(std::uint32_t cookie) = 0;
};

class VANTO_EXPORT IConnectionPointContainer : public IUnknown {
public:
    static constexpr QUuid kIid = Y_GUID("{B196B284-BAB4-101A-B69C-00AA00341D07}");

    /// The point that calls sinks through the interface `iid`.
    virtual HRESULT FindConnectionPoint(const QUuid& iid, IConnectionPoint** out) = 0;
};
