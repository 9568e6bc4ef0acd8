#include "net/frame_decoder.h"

#include <fmt/format.h>

#include "core/log/debug_ex.h"
#include "net/msg_factory.h"

namespace Korvane::Qev::Network {

using Common::DebugEx;

namespace {
constexpr std::int32_t LENGTH_FIELD = 4;
constexpr std::int32_t FEW_BYTES_LEFT = 3;  // fewer than a length field: wait for the next receive

/// The length of the frame at the read position, once its length field has arrived.
std::optional<std::int32_t> PendingLength(const NetReadBuffer& buffer) {
    if (buffer.GetRemaining() < LENGTH_FIELD) return std::nullopt;
    const std::uint8_t* bytes = buffer.Data() + buffer.GetReadPos();
    const std::uint32_t length = static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
                                 static_cast<std::uint32_t>(bytes[2]) << 16 |
                                 static_cast<std::uint32_t>(bytes[3]) << 24;
    return static_cast<std::int32_t>(length);
}
/// Compacts the buffer around the pending frame. The storage grows by one step only when the frame's bytes have
/// filled it and more are to come, so memory follows the bytes received, not the length a peer claims; while a
/// grown frame is still arriving its storage is kept rather than shrunk and grown again on every receive.
void KeepRoomFor(NetReadBuffer& buffer) {
    const auto length = PendingLength(buffer);
    const std::int64_t needed = length ? static_cast<std::int64_t>(LENGTH_FIELD) + *length : 0;
    if (needed <= buffer.GetInitialCapacity()) {
        buffer.Settle();
        return;
    }
    buffer.Compact();
    if (buffer.GetCapability() == 0 && needed > buffer.GetCapacity()) buffer.ExpandCapacity(FrameDecoder::BUFFER_STEP);
}

}  // namespace

bool FrameDecoder::DecodeMsgCumulative(NetReadBuffer& buffer, const Sink& sink) {
    // The buffer is compacted once a pass rather than after every frame: moving the unread bytes to the front
    // for each of many small frames would cost as much as the frames themselves.
    do {
        const std::int32_t start = buffer.GetReadPos();
        const FrameResult result = DecodeMsg(buffer, sink);
        if (result == FrameResult::BadLength) return false;
        if (result == FrameResult::Incomplete) {
            KeepRoomFor(buffer);
            return true;
        }
        if (buffer.GetReadPos() == start) {
            DebugEx::LogError("DecodeMsg can't return true when buffer is not consumed");
            break;
        }
    } while (buffer.GetRemaining() > FEW_BYTES_LEFT);
    buffer.Settle();
    return true;
}

FrameDecoder::FrameResult FrameDecoder::DecodeMsg(NetReadBuffer& buffer, const Sink& sink) {
    const std::int32_t start = buffer.GetReadPos();
    if (buffer.GetRemaining() < LENGTH_FIELD) return FrameResult::Incomplete;
    const std::int32_t length = buffer.ReadInt();
    if (length < GameMsgBase::HEADER_AFTER_LENGTH || length > MAX_FRAME_LENGTH) {
        DebugEx::LogError(fmt::format("DecodeMsg frame length can not be {}, at {}", length, start));
        buffer.SetReadPos(start);
        return FrameResult::BadLength;
    }
    if (buffer.GetRemaining() < length) {
        buffer.SetReadPos(start);
        return FrameResult::Incomplete;
    }
    const std::int32_t end = start + LENGTH_FIELD + length;
    const std::uint16_t type = buffer.ReadUShort();
    buffer.ReadInt64();  // the sender's session id: not used

    MessagePtr msg = MsgFactory::CreateMsgByType(type);
    buffer.SetReadLimit(end);
    buffer.ClearOverrun();
    const bool decoded = msg->DecodeMessage(buffer);
    const bool overrun = buffer.IsOverrun();
    buffer.ClearReadLimit();
    buffer.ClearOverrun();

    if (!decoded) {
        DebugEx::LogError(fmt::format("Decode message failed, Type:{},Size:{}", type, length));
    } else if (!overrun && buffer.GetReadPos() == end) {
        sink(std::move(msg));
        return FrameResult::Decoded;
    } else {
        DebugEx::LogError(
            fmt::format("handleMsg position error,Postion :{},{},{},ID:{}", buffer.GetReadPos(), start, length, type));
    }
    buffer.SetReadPos(end);
    return FrameResult::Decoded;
}

}  // namespace Korvane::Qev::Network
