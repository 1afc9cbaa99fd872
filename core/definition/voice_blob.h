#pragma once

#include "core/definition/bytes.h"

#include <QByteArray>

#include <optional>

/// A run of stored voices packed for the clipboard: the letter 'u', the category, the first and the last
/// voice number, and then the voices' bytes. Does not own those bytes.
struct VoiceBlob {
    static constexpr char kTag = 'u';
    static constexpr std::size_t kHeaderSize = 4;

    int category = 0;
    int first = 0;
    int last = 0;
    ByteView voices;

    int count() const { return last - first + 1; }

    QByteArray header() const
    {
        const char bytes[kHeaderSize] = {kTag, static_cast<char>(category), static_cast<char>(first),
                                         static_cast<char>(last)};
        return {bytes, kHeaderSize};
    }

    static std::optional<VoiceBlob> parse(ByteView bytes)
    {
        if (bytes.size() < kHeaderSize || bytes[0] != kTag)
            return std::nullopt;
        const auto number = [&](int at) { return static_cast<std::int8_t>(bytes[at]); };
        const VoiceBlob blob{number(1), number(2), number(3), bytes.subspan(kHeaderSize)};
        return blob.count() > 0 ? std::optional(blob) : std::nullopt;
    }
};
