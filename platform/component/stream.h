#pragma once

#include "platform/component/component.h"

#include <QBuffer>
#include <QByteArray>
#include <QDataStream>

/// The version to which every QDataStream of the editor is pinned: stored projects depend on it.
inline constexpr QDataStream::Version kDataStreamVersion = QDataStream::Qt_3_3;

/// A sequential byte stream, used by one thread at a time. A short transfer is a failure.
class VANTO_EXPORT IStream : public IUnknown {
public:
    static constexpr QUuid kIid = Y_GUID("{0000000C-0000-0000-C000-000000000046}");

    virtual HRESULT Read(void* bytes, std::size_t size) = 0;
    virtual HRESULT Write(const void* bytes, std::size_t size) = 0;
    /// How many bytes can still be read.
    virtual std::uint64_t bytesLeft() = 0;
};

/// A stream over an open device, which must outlive it.
class VANTO_EXPORT CDeviceStream : public TComponent<IStream> {
public:
    explicit CDeviceStream(QIODevice* device) : m_device(device) {}

    HRESULT Read(void* bytes, std::size_t size) override;
    HRESULT Write(const void* bytes, std::size_t size) override;
    std::uint64_t bytesLeft() override;

private:
    QIODevice* m_device;
};

/// A readable and writable stream over bytes of its own, positioned at their start.
class VANTO_EXPORT CMemoryStream : public CDeviceStream {
public:
    explicit CMemoryStream(const QByteArray& bytes = {});

    QByteArray bytes() const { return m_buffer.data(); }
    void rewind() { m_buffer.seek(0); }

private:
    QBuffer m_buffer;
};

VANTO_EXPORT HRESULT writeBigEndian32(IStream* stream, std::uint32_t value);
VANTO_EXPORT HRESULT readBigEndian32(IStream* stream, std::uint32_t* value);

/// Reads exactly `size` bytes. A size beyond what the stream holds fails before anything is allocated.
VANTO_EXPORT HRESULT readBytes(IStream* stream, std::size_t size, QByteArray* bytes);

/// A sized block is a big-endian 32-bit length and that many bytes. Both answer the first error.
VANTO_EXPORT HRESULT writeSizedBlock(IStream* stream, const QByteArray& bytes);
VANTO_EXPORT HRESULT readSizedBlock(IStream* stream, QByteArray* bytes);
