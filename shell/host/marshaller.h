#pragma once

#include <functional>

class IUnknown;

/// Carries a host's call over to the GUI thread, in order with every other marshalled call. It holds a
/// reference to `target`, which may be null, until the call has run.
class TSimpleMarshaller {
public:
    TSimpleMarshaller() = delete;

    static void post(IUnknown* target, std::function<void()> call);

    /// Also waits, but for a minute at most; the call still runs after that. Not for the GUI thread.
    static void postAndWait(IUnknown* target, std::function<void()> call);
};
