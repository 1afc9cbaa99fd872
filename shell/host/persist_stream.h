#pragma once

#include "platform/component/com_ptr.h"
#include "platform/component/component.h"
#include "platform/component/interfaces.h"

class CompIHXInitialise;

/// The editor's part of the host project; a sub-object of the root. The host may call it on any thread.
/// Saving and loading touch windows, so they are done on the GUI thread while the caller waits.
class CompIPersistStream : public TComponent<IPersistStream> {
public:
    explicit CompIPersistStream(CompIHXInitialise& root);

    HRESULT GetClassID(QUuid* out) override;
    HRESULT IsDirty() override;
    HRESULT Load(IStream* stream) override;
    HRESULT Save(IStream* stream, bool clearDirty) override;
    HRESULT GetSizeMax(std::uint64_t* out) override;

    /// Loads the project that arrived before the core existed, if one did. GUI thread.
    void loadKeptStream();

private:
    HRESULT loadNow(IStream* stream);
    HRESULT saveNow(IStream* stream, bool clearDirty);

    CompIHXInitialise& m_root;
    TComPtr<IStream> m_keptStream;
};
