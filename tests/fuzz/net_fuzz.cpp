// Feeds arbitrary bytes to the frame decoder, cut into pieces as a network would, and to every message class
// as a body. Nothing may crash, hang, read outside its frame or allocate beyond what the bytes can hold.
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/log/debug_ex.h"
#include "net/frame_decoder.h"
#include "net/messages/message_catalogue.h"
#include "net/msg_factory.h"

using namespace Korvane::Qev;
using namespace Korvane::Qev::Network;

namespace {

constexpr std::int32_t FUZZ_BUFFER = 4096;

void DecodeStream(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return;
    // The first byte picks the piece size, so the fuzzer also explores frames split across receives.
    const std::size_t piece = 1 + bytes[0] % 64;
    bytes = bytes.subspan(1);
    NetReadBuffer buffer(FUZZ_BUFFER);
    const FrameDecoder::Sink drop = [](MessagePtr) {};
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
        const auto chunk = bytes.subspan(at, std::min(piece, bytes.size() - at));
        buffer.Append(chunk);
        if (!FrameDecoder::DecodeMsgCumulative(buffer, drop)) return;  // the connection would be dropped here
    }
}

void DecodeEveryBody(std::span<const std::uint8_t> bytes) {
    ForEachMessageClass([&]<class M>() {
        NetReadBuffer in(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
        in.SetBufferPos(in.GetCapacity());
        in.SetReadLimit(in.GetCapacity());
        M msg;
        msg.DecodeMessage(in);
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (MsgFactory::Empty()) {
        MsgFactoryBuilder::BuilderFactory();
        // Nearly every input logs decode errors; their stacks are never written out here.
        Common::DebugEx::SetCaptureStacks(false);
    }
    const std::span<const std::uint8_t> bytes(data, size);
    DecodeStream(bytes);
    DecodeEveryBody(bytes);
    // Decoding logs its errors; nobody writes the queue out here.
    Common::DebugEx::Clear();
    return 0;
}
