/*
 * Moves the editor's state between the host's stream and the core. A core that answers E_NOTIMPL
 * to the host stream calls is given a data stream instead, which travels as one sized block. A
 * project that comes from a host thread before there is a core is kept, and loadKeptStream reads
 * it later.
 */
#include "shell/host/persist_stream.h"

#include "platform/appserver/app_server.h"
#include "platform/utilities/utilities.h"
#include "shell/class_ids.h"
#include "shell/root.h"

#include <QDataStream>

namespace {

constexpr std::uint64_t kLargestProject = 16 * 1024 * 1024;

} // namespace

CompIPersistStream::CompIPersistStream(CompIHXInitialise& root) : TComponent(root.identity()), m_root(root) {}

HRESULT CompIPersistStream::GetClassID(QUuid* out)
{
    if (!out)
        return E_FAIL;
    *out = kPluginClassId;
    return S_OK;
}

HRESULT CompIPersistStream::IsDirty()
{
    return m_root.isDocumentModified() ? S_OK : E_FAIL;
}

HRESULT CompIPersistStream::Load(IStream* stream)
{
    if (!stream)
        return E_FAIL;

    // Asked here, because the lambda runs on the GUI thread whoever the caller is.
    const bool fromHostThread = !NS_Utilities::mainThreadRunning();
    HRESULT result = E_FAIL;
    CAppServer::invoke([&] {
        if (m_root.core()) {
            result = loadNow(stream);
        } else if (fromHostThread) {
            // The host is told of success now, so a later failure reaches only the log. A second
            // early project replaces the first.
            m_keptStream = TComPtr(stream);
            result = S_OK;
        }
    });
    return result;
}

void CompIPersistStream::loadKeptStream()
{
    // Moved out, so that a second call finds nothing to load.
    const TComPtr<IStream> stream = std::move(m_keptStream);
    if (!stream)
        return;
    if (const HRESULT result = loadNow(stream.get()); failed(result))
        qWarning("The editor's part of the project could not be loaded (error %#x)",
                 static_cast<unsigned>(result));
}

HRESULT CompIPersistStream::Save(IStream* stream, bool clearDirty)
{
    if (!stream)
        return E_FAIL;
    if (!m_root.core())
        return E_UNEXPECTED;

    HRESULT result = E_FAIL;
    CAppServer::invoke([&] { result = saveNow(stream, clearDirty); });
    return result;
}

HRESULT CompIPersistStream::GetSizeMax(std::uint64_t* out)
{
    if (!out)
        return E_FAIL;
    *out = kLargestProject;
    return S_OK;
}

// A core without a project format of its own gets its data stream stored as one sized block.

HRESULT CompIPersistStream::loadNow(IStream* stream)
{
    // Any other result is final, whether success or failure.
    if (const HRESULT result = m_root.core()->MAPI_loadFromHostStream(stream); result != E_NOTIMPL)
        return result;

    QByteArray block;
    if (const HRESULT result = readSizedBlock(stream, &block); result != S_OK)
        return result;
    QDataStream data(block);
    // Must be the version that saveNow sets, or the values are decoded wrongly.
    data.setVersion(kDataStreamVersion);
    return m_root.core()->MAPI_loadFromDataStream(data);
}

HRESULT CompIPersistStream::saveNow(IStream* stream, bool clearDirty)
{
    HRESULT result = m_root.core()->MAPI_saveToHostStream(stream);
    if (result != E_NOTIMPL)
        return result;

    QByteArray block;
    QDataStream data(&block, QIODevice::WriteOnly);
    data.setVersion(kDataStreamVersion);
    result = m_root.core()->MAPI_saveToDataStream(data);
    // Nothing is written to the host's stream unless the core has filled the whole block.
    if (result == S_OK)
        result = writeSizedBlock(stream, block);
    if (result == S_OK && clearDirty)
        m_root.setDocumentModified(false);
    return result;
}
