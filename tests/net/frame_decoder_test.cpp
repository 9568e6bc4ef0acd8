#include <gtest/gtest.h>

#include "core/log/debug_ex.h"
#include "net/messages/message_catalogue.h"
#include "wire_helpers.h"

using namespace Korvane::Qev;
using namespace Korvane::Qev::Network;
using namespace Korvane::Qev::Network::Testing;

namespace {
Bytes TimeFrame(std::int64_t t) {
    return FrameOf(GameMsgType::S2C_TIME_GETSERVERTIME_RESPONSE, ByteWriter().I64(t).Get());
}
std::int64_t TimeOf(const MessagePtr& m) { return m->As<Time::GameMsg_S2C_Time_GetServerTime_Response>()->m_Time; }

struct Receiver {
    NetReadBuffer m_buffer{FrameDecoder::BUFFER_STEP};
    std::vector<MessagePtr> m_messages;
    bool Receive(const Bytes& bytes) {
        m_buffer.Append(bytes);
        return FrameDecoder::DecodeMsgCumulative(m_buffer, [&](MessagePtr m) { m_messages.push_back(std::move(m)); });
    }
    /// As a socket delivers bytes: never more per receive than the storage has room for.
    bool ReceiveIntoRoom(const Bytes& bytes) {
        for (std::size_t at = 0; at < bytes.size();) {
            const auto n = std::min(bytes.size() - at, static_cast<std::size_t>(m_buffer.GetCapability()));
            if (n == 0) return false;  // no room: the decoder failed to make any
            const auto from = bytes.begin() + static_cast<std::ptrdiff_t>(at);
            if (!Receive(Bytes(from, from + static_cast<std::ptrdiff_t>(n)))) return false;
            at += n;
        }
        return true;
    }
};
}  // namespace

TEST(FrameDecoder, ManyFramesInOneReceiveArriveInOrder) {
    EnsureFactory();
    Receiver r;
    Bytes all;
    for (int i = 0; i < 500; ++i) {
        const Bytes f = TimeFrame(i);
        all.insert(all.end(), f.begin(), f.end());
    }
    EXPECT_TRUE(r.Receive(all));
    ASSERT_EQ(r.m_messages.size(), 500u);
    for (int i = 0; i < 500; ++i) EXPECT_EQ(TimeOf(r.m_messages[i]), i);
}

TEST(FrameDecoder, SurplusOrMissingBodyBytesCostThatFrameOnly) {
    // 4 bytes more than the body uses: a position error; the next frame of the same receive still arrives.
    Bytes stream = FrameOf(GameMsgType::S2C_TIME_GETSERVERTIME_RESPONSE, ByteWriter().I64(1).I32(0).Get());
    const Bytes next = TimeFrame(2);
    stream.insert(stream.end(), next.begin(), next.end());
    auto all = DecodeAll(stream);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(TimeOf(all[0]), 2);

    // A body that ends early is not read from the next frame.
    stream = FrameOf(GameMsgType::S2C_TIME_GETSERVERTIME_RESPONSE, ByteWriter().I32(7).Get());
    stream.insert(stream.end(), next.begin(), next.end());
    all = DecodeAll(stream);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(TimeOf(all[0]), 2);

    // An unknown type with an empty body is a bare message; its type is kept.
    all = DecodeAll(FrameOf(60003, {}));
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0]->GetMsgType(), 60003);
}

TEST(FrameDecoder, ImpossibleLengthsAreReceiveErrors) {
    for (const std::int32_t length : {-1, 0, 9, FrameDecoder::MAX_FRAME_LENGTH + 1}) {
        Receiver r;
        EXPECT_FALSE(r.Receive(ByteWriter().I32(length).U16(52).I64(0).Get())) << length;
        EXPECT_TRUE(r.m_messages.empty());
        EXPECT_EQ(r.m_buffer.GetCapacity(), FrameDecoder::BUFFER_STEP) << length;
    }
}

TEST(FrameDecoder, CutAtEveryByteBoundary) {
    EnsureFactory();
    Item::GameMsg_S2C_Item_Change change;
    change.m_RoleId = 9;
    change.m_ItemList.emplace(3);
    (*change.m_ItemList)[2].m_nCount = 17;
    Bytes stream = Encode(change);
    const Bytes time = TimeFrame(5);
    stream.insert(stream.end(), time.begin(), time.end());
    for (std::size_t cut = 1; cut < stream.size(); ++cut) {
        Receiver r;
        EXPECT_TRUE(r.Receive(Bytes(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(cut))));
        EXPECT_TRUE(r.Receive(Bytes(stream.begin() + static_cast<std::ptrdiff_t>(cut), stream.end())));
        ASSERT_EQ(r.m_messages.size(), 2u) << cut;
        EXPECT_EQ((*r.m_messages[0]->As<Item::GameMsg_S2C_Item_Change>()->m_ItemList)[2].m_nCount, 17);
        EXPECT_EQ(TimeOf(r.m_messages[1]), 5);
        EXPECT_EQ(r.m_buffer.GetCapacity(), FrameDecoder::BUFFER_STEP);
    }
}

TEST(FrameDecoder, GrowsOnlyWhenThePendingFrameDoesNotFit) {
    EnsureFactory();
    // A frame trickling in byte by byte never grows the buffer.
    Receiver trickle;
    for (std::uint8_t b : TimeFrame(3)) EXPECT_TRUE(trickle.Receive({b}));
    ASSERT_EQ(trickle.m_messages.size(), 1u);
    EXPECT_EQ(trickle.m_buffer.GetCapacity(), FrameDecoder::BUFFER_STEP);

    // A frame larger than the buffer grows it by 1 MiB once its bytes fill it; the next compaction shrinks it.
    Item::GameMsg_S2C_Item_Change big;
    big.m_ItemList.emplace(40000);  // 40,000 x 38 bytes: about 1.45 MiB
    const Bytes frame = Encode(big);
    Common::DebugEx::Clear();
    Receiver r;
    EXPECT_TRUE(r.ReceiveIntoRoom(Bytes(frame.begin(), frame.begin() + 1000)));
    EXPECT_EQ(r.m_buffer.GetCapacity(), FrameDecoder::BUFFER_STEP);  // the claimed length alone costs nothing
    EXPECT_TRUE(r.ReceiveIntoRoom(Bytes(frame.begin() + 1000, frame.begin() + FrameDecoder::BUFFER_STEP)));
    EXPECT_EQ(r.m_buffer.GetCapacity(), 2 * FrameDecoder::BUFFER_STEP);
    // The rest in small receives keeps the grown storage until the frame is whole.
    constexpr std::size_t PIECE = 10000;
    for (std::size_t at = FrameDecoder::BUFFER_STEP; at < frame.size(); at += PIECE) {
        const auto end = frame.begin() + static_cast<std::ptrdiff_t>(std::min(frame.size(), at + PIECE));
        EXPECT_TRUE(r.ReceiveIntoRoom(Bytes(frame.begin() + static_cast<std::ptrdiff_t>(at), end)));
        if (r.m_messages.empty()) {
            EXPECT_EQ(r.m_buffer.GetCapacity(), 2 * FrameDecoder::BUFFER_STEP) << at;
        }
    }
    ASSERT_EQ(r.m_messages.size(), 1u);
    EXPECT_EQ(r.m_messages[0]->As<Item::GameMsg_S2C_Item_Change>()->m_ItemList->size(), 40000u);
    EXPECT_EQ(r.m_buffer.GetCapacity(), FrameDecoder::BUFFER_STEP);
    EXPECT_EQ(Common::DebugEx::PendingCount(), 1u);  // one "ExpandCapacity:" record
    Common::DebugEx::Clear();
}
