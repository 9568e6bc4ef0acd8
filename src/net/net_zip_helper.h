// Inflates a zlib-compressed frame body into a read buffer of its own. No frame of the protocol is compressed
// today; the helper is kept for servers that would compress large bodies.
#pragma once

#include <cstdint>
#include <memory>

#include "net/memory_buffer.h"

namespace Korvane::Qev::Network {

class NetZipHelper {
public:
    /// Bytes of the inflate work buffer.
    static constexpr std::int32_t m_nDecompressSize = 1024000;

    /// With the read position just after a frame's type field: inflates the rest of the frame (its length
    /// minus the type) and returns a buffer over the inflated bytes; null when the bytes are not a zlib stream.
    static std::unique_ptr<NetReadBuffer> Decompress(NetReadBuffer& dataIn);
};

}  // namespace Korvane::Qev::Network
