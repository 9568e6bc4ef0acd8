// Byte helpers shared by the network tests: frames written out by hand, and decoding through the real decoder.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "net/frame_decoder.h"
#include "net/game_msg_base.h"
#include "net/msg_factory.h"

namespace Korvane::Qev::Network::Testing {

using Bytes = std::vector<std::uint8_t>;

/// Little-endian bytes of each value, in order, each in its own width.
class ByteWriter {
public:
    template <class T>
    ByteWriter& Put(T value) {
        for (std::size_t i = 0; i < sizeof(T); ++i)
            m_bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) >> (8 * i)));
        return *this;
    }
    ByteWriter& U8(std::uint8_t v) { return Put(v); }
    ByteWriter& I16(std::int16_t v) { return Put(v); }
    ByteWriter& U16(std::uint16_t v) { return Put(v); }
    ByteWriter& I32(std::int32_t v) { return Put(v); }
    ByteWriter& I64(std::int64_t v) { return Put(v); }
    ByteWriter& Text(std::string_view s) {
        U16(static_cast<std::uint16_t>(s.size()));
        m_bytes.insert(m_bytes.end(), s.begin(), s.end());
        return *this;
    }
    ByteWriter& Raw(const Bytes& b) {
        m_bytes.insert(m_bytes.end(), b.begin(), b.end());
        return *this;
    }
    const Bytes& Get() const { return m_bytes; }

private:
    Bytes m_bytes;
};

/// A whole frame around a body: length, type, session 0.
inline Bytes FrameOf(std::uint16_t type, const Bytes& body, std::int32_t extraLength = 0) {
    return ByteWriter().I32(static_cast<std::int32_t>(body.size()) + 10 + extraLength).U16(type).I64(0).Raw(body).Get();
}

/// What the encoder writes for msg.
inline Bytes Encode(const GameMsgBase& msg) {
    NetWriteBuffer out(FrameDecoder::MAX_FRAME_LENGTH);
    if (!msg.EncodeMessage(out)) return {};
    const auto w = out.Written();
    return {w.begin(), w.end()};
}

inline void EnsureFactory() {
    if (MsgFactory::Empty()) MsgFactoryBuilder::BuilderFactory();
}

/// Every message the decoder yields for bytes received at once.
inline std::vector<MessagePtr> DecodeAll(const Bytes& bytes) {
    EnsureFactory();
    NetReadBuffer in(FrameDecoder::BUFFER_STEP);
    in.Append(bytes);
    std::vector<MessagePtr> out;
    FrameDecoder::DecodeMsgCumulative(in, [&](MessagePtr m) { out.push_back(std::move(m)); });
    return out;
}

/// The message of type M decoded from one frame holding body, or null when the frame was dropped.
template <class M>
std::unique_ptr<M> DecodeBody(const Bytes& body) {
    auto all = DecodeAll(FrameOf(M::MSG_TYPE, body));
    if (all.size() != 1 || !all[0]->template As<M>()) return nullptr;
    return std::unique_ptr<M>(static_cast<M*>(all[0].release()));
}

/// The body the encoder writes for msg (its frame without the 14 header bytes).
inline Bytes BodyOf(const GameMsgBase& msg) {
    Bytes frame = Encode(msg);
    return frame.size() >= 14 ? Bytes(frame.begin() + 14, frame.end()) : Bytes{};
}

}  // namespace Korvane::Qev::Network::Testing
