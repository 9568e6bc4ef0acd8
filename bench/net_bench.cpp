// Network measurements: item-change frames decoded from received bytes and dispatched to a handler.
#include <benchmark/benchmark.h>

#include "core/log/debug_ex.h"
#include "net/frame_decoder.h"
#include "net/messages/message_catalogue.h"
#include "net/msg_factory.h"
#include "net/net_msg_map.h"

using namespace Korvane::Qev;
using namespace Korvane::Qev::Network;

namespace {

constexpr int FRAMES_PER_RECEIVE = 1000;

// Counts a message only when its optional item list arrived, so the total reflects decoded
// contents and not merely calls.
struct CountingHandler {
    std::int64_t m_nCount = 0;
    void OnChange(Item::GameMsg_S2C_Item_Change& msg) { m_nCount += msg.m_ItemList ? 1 : 0; }
};

// Encodes the messages back to back into one run of bytes, as if one receive had brought them all.
// Each carries a single entry; for i = 7 that is item 1007 with count 7.
std::vector<std::uint8_t> ItemChangeFrames(int count) {
    NetWriteBuffer out(FrameDecoder::MAX_FRAME_LENGTH);
    for (int i = 0; i < count; ++i) {
        Item::GameMsg_S2C_Item_Change change;
        change.m_RoleId = 1;
        change.m_ItemList.emplace(1);
        (*change.m_ItemList)[0].m_ItemId = 1000 + i;
        (*change.m_ItemList)[0].m_nCount = static_cast<std::uint16_t>(i);
        change.EncodeMessage(out);
    }
    const auto written = out.Written();
    // Copied into a vector because the write buffer ends with this function.
    return {written.begin(), written.end()};
}

void BM_ItemChangeDecodeAndDispatch(benchmark::State& state) {
    // The factory outlives a run, and the library may call this function several times while it
    // settles the iteration count, so it is built only when empty.
    if (MsgFactory::Empty()) MsgFactoryBuilder::BuilderFactory();
    CountingHandler handler;
    NetMsgObserver observer;
    observer.AddNetMsgProcessor(GameMsgType::S2C_ITEM_CHANGE, &handler, &CountingHandler::OnChange);
    observer.Enable();

    const auto bytes = ItemChangeFrames(FRAMES_PER_RECEIVE);
    NetReadBuffer buffer(FrameDecoder::BUFFER_STEP);
    // The sink knows nothing of the handler; messages reach it through the processor registered on
    // the observer above.
    const FrameDecoder::Sink dispatch = [](MessagePtr msg) { NetMsgMap::DispatchNetMsg(*msg); };
    for (auto _ : state) {
        buffer.Append(bytes);
        FrameDecoder::DecodeMsgCumulative(buffer, dispatch);
    }
    // Counted per message, so the reported rate is not per receive of 1000 frames.
    state.SetItemsProcessed(state.iterations() * FRAMES_PER_RECEIVE);
    benchmark::DoNotOptimize(handler.m_nCount);
    // The registration holds a pointer to the local handler, so it is dropped before the handler
    // goes out of scope.
    observer.ClearNetMsgProcessor();
    Common::DebugEx::Clear();
}
BENCHMARK(BM_ItemChangeDecodeAndDispatch);

}  // namespace
