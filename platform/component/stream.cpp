/*
 * Adapts a Qt device to the stream interface and builds big-endian integers and length-prefixed
 * blocks on top of Read and Write. The helpers pass the first failure on, and bytes already
 * transferred by then are not rolled back.
 */
#include "platform/component/stream.h"

#include <QtEndian>

HRESULT CDeviceStream::Read(void* bytes, std::size_t size)
{
    const auto wanted = static_cast<qint64>(size);
    return m_device->isReadable() && m_device->read(static_cast<char*>(bytes), wanted) == wanted ? S_OK
                                                                                                 : E_FAIL;
}

HRESULT CDeviceStream::Write(const void* bytes, std::size_t size)
{
    const auto wanted = static_cast<qint64>(size);
    return m_device->isWritable() && m_device->write(static_cast<const char*>(bytes), wanted) == wanted
               ? S_OK
               : E_FAIL;
}

std::uint64_t CDeviceStream::bytesLeft()
{
    return static_cast<std::uint64_t>(m_device->bytesAvailable());
}

CMemoryStream::CMemoryStream(const QByteArray& bytes) : CDeviceStream(&m_buffer)
{
    // The data must be set before opening, because QBuffer ignores setData() while open. Reads and
    // writes then share one position, so reading back what was written needs rewind().
    m_buffer.setData(bytes);
    m_buffer.open(QIODevice::ReadWrite);
}

HRESULT writeBigEndian32(IStream* stream, std::uint32_t value)
{
    const std::uint32_t stored = qToBigEndian(value);
    return stream->Write(&stored, sizeof stored);
}

HRESULT readBigEndian32(IStream* stream, std::uint32_t* value)
{
    std::uint32_t stored = 0;
    const HRESULT result = stream->Read(&stored, sizeof stored);
    // On failure `*value` keeps what it had.
    if (result == S_OK)
        *value = qFromBigEndian(stored);
    return result;
}

HRESULT readBytes(IStream* stream, std::size_t size, QByteArray* bytes)
{
    // The size may come from the stream itself: a length of 0xFFFFFFFF with 10 bytes left fails
    // here, leaving `bytes` unchanged.
    if (size > stream->bytesLeft())
        return E_FAIL;
    bytes->resize(static_cast<qsizetype>(size));
    return stream->Read(bytes->data(), size);
}

// The three bytes "abc" are stored as 00 00 00 03 61 62 63.
HRESULT writeSizedBlock(IStream* stream, const QByteArray& bytes)
{
    const auto size = static_cast<std::uint32_t>(bytes.size());
    const HRESULT result = writeBigEndian32(stream, size);
    return result == S_OK ? stream->Write(bytes.constData(), size) : result;
}

HRESULT readSizedBlock(IStream* stream, QByteArray* bytes)
{
    std::uint32_t size = 0;
    const HRESULT result = readBigEndian32(stream, &size);
    return result == S_OK ? readBytes(stream, size, bytes) : result;
}
