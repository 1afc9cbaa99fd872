#pragma once

#include "platform/component/host_events.h"
#include "platform/component/host_ports.h"
#include "platform/component/unknown.h"

#include <array>

// What the studio host and a plug-in ask of each other. Every operation may be called on any thread.

/// Notifications for IHXNotificationSink::onNotify.
inline constexpr QUuid kHXPortsChanged = Y_GUID("{9DD48DE6-9F3F-4E80-BCB5-4482A5B5240A}");
inline constexpr QUuid kHXRemoteSurfaceSupported = Y_GUID("{A7229B22-F1A1-11D6-92D6-00B0D0D2CEA4}");

/// Host property: whether MIDI input is echoed to the outputs. Off when the first word is 0.
inline constexpr QUuid kHXMidiThruProperty = Y_GUID("{EF742C81-EFCD-11D5-92D4-00B0D0D2CEA4}");
using HXMidiThru = std::array<std::uint32_t, 3>;

/// Host property: a 32-bit integer, 1 while the control surface is in editor mode.
inline constexpr QUuid kHXRemoteModeProperty = Y_GUID("{974AA6F3-A2A0-4CCD-B834-DCC13D13F975}");

/// Host property: an HXRemoteSurface.
inline constexpr QUuid kHXRemoteSurfaceProperty = Y_GUID("{A7229B21-F1A1-11D6-92D6-00B0D0D2CEA4}");

/// The host ids of a control surface's ports.
struct HXRemotePorts {
    std::uint32_t input = 0;
    std::uint32_t output = 0;
};

struct HXRemoteSurface {
    static constexpr std::uint32_t kSupported = 2;

    std::uint32_t value = 0;
    /// Non-zero when `ports` is task memory for the reader to free.
    std::uint32_t ownsData = 0;
    HXRemotePorts* ports = nullptr;
};

/// Offered by the host site. An unknown identifier or a wrong size is a failure.
class VANTO_EXPORT IHXPropertyStore : public IUnknown {
public:
    static constexpr QUuid kIid = Y_GUID("{0958ECAA-6709-4267-9696-33D56FEC4F6A}");

    virtual HRESULT readProperty(const QUuid& id, void* value, std::size_t size) = 0;
    virtual HRESULT writeProperty(const QUuid& id, const void* value, std::size_t size) = 0;
};

/// The host's view of a running total recall. The host owns it, and it is called on several threads.
class VANTO_EXPORT IHXProgressSink {
public:
    /// The result that `done` reports when the module stopped answering.
    static constexpr HRESULT kTimedOut = 1460;

    /// `text` is borrowed. Success is reported as `value` = `maximum`, never through `done`.
    virtual void progress(int minimum, int value, int maximum, const char16_t* text) = 0;
    /// The recall has failed; the last progress text says why.
    virtual void done(int reserved, HRESULT result) = 0;

protected:
    virtual ~IHXProgressSink() = default;
};

/// The main interface of a plug-in. Its other interfaces are queried from this one.
class VANTO_EXPORT IHXInitialise : public IUnknown {
public:
    static constexpr QUuid kIid = Y_GUID("{0958ECA1-6709-4267-9696-33D56FEC4F6A}");

    /// The plug-in holds `site` and `output` until Terminate. The site offers IHXPortList, IHXPortBinding,
    /// IHXPropertyStore and IConnectionPointContainer. The plug-in clears the `flags` it has no use for.
    virtual HRESULT Initialise(IUnknown* site, IHXEventOutput* output, int reserved1, int reserved2,
                               std::uint32_t* flags) = 0;
    /// Must precede the last Release: until then the site's connection point holds the plug-in.
    virtual HRESULT Terminate() = 0;
};

/// Offered by a plug-in. The receiver frees every string, which is task memory; an out may be null.
class VANTO_EXPORT IHXServices : public IUnknown {
public:
    static constexpr QUuid kIid = Y_GUID("{FF804522-7B40-44D4-8C42-BEB656A28101}");

    /// Sends the device's whole state (`upload`) or fetches it. Off the GUI thread it blocks until the end.
    virtual HRESULT startTotalRecall(bool upload, IHXProgressSink* sink, int featureMask) = 0;
    virtual HRESULT numberText(int number, char16_t** text) = 0;
    /// Answers E_ABORT when the request was passed on.
    virtual HRESULT cancelTotalRecall() = 0;
    /// The file addresses of the pictures for the host's button that opens and closes the editor.
    virtual HRESULT buttonImages(char16_t** off, char16_t** on) = 0;
    /// `features` names the bits of the feature mask, separated by ";".
    virtual HRESULT totalRecallStatus(int* state, char16_t** features, int* reserved, bool* offline,
                                      int* percent) = 0;
};

/// Offered by a plug-in, and advised on the site's connection point of the same identifier.
class VANTO_EXPORT IHXNotificationSink : public IUnknown {
public:
    static constexpr QUuid kIid = Y_GUID("{0958ECAB-6709-4267-9696-33D56FEC4F6A}");

    virtual HRESULT onNotify(const QUuid& what) = 0;
};

/// Offered by a plug-in: its MIDI input.
class VANTO_EXPORT IHXEventFilter : public IUnknown {
public:
    static constexpr QUuid kIid = Y_GUID("{0958ECA3-6709-4267-9696-33D56FEC4F6A}");

    /// Fetches the batch when the context carries kHXMidiInput. The host frees the blocks of the events
    /// that were not fetched.
    virtual HRESULT filterEvents(IHXEventEnumerator* events, HXEventContext* context) = 0;
    virtual HRESULT eventKinds(int* first, int* second, int* kindMask) = 0;
    /// S_OK when `kind` has a bit of the mask that eventKinds reports.
    virtual HRESULT acceptsKind(int kind) = 0;
};
