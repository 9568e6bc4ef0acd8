// Cuts received bytes into frames and decodes each into a message through the factory. A connection runs one
// pass after every receive; a body is decoded within its frame only, so a malformed frame costs that frame alone.
#pragma once

#include <cstdint>
#include <functional>

#include "net/game_msg_base.h"
#include "net/memory_buffer.h"

namespace Korvane::Qev::Network {

class FrameDecoder {
public:
    /// Initial size of a read buffer, and the step it grows by when a pending frame has filled it.
    static constexpr std::int32_t BUFFER_STEP = 1048576;
    /// The longest frame accepted; a longer length, or one below the header's 10 bytes, is a receive error.
    static constexpr std::int32_t MAX_FRAME_LENGTH = 16 * 1048576;

    enum class FrameResult : std::uint8_t { Incomplete, Decoded, BadLength };
    using Sink = std::function<void(MessagePtr)>;

    /// Decodes every whole frame in the buffer, handing each good message to sink, and compacts the buffer.
    /// False when a frame length cannot be valid: the stream can no longer be cut into frames.
    static bool DecodeMsgCumulative(NetReadBuffer& buffer, const Sink& sink);
    /// Decodes the frame at the read position.
    static FrameResult DecodeMsg(NetReadBuffer& buffer, const Sink& sink);
};

}  // namespace Korvane::Qev::Network
