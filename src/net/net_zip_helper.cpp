/*
 * Inflates the body of one frame: the length is read back from in front of the read position, the
 * compressed bytes are taken as one block, and zlib's output is gathered chunk by chunk into a new
 * buffer.
 */
#include "net/net_zip_helper.h"

#include <vector>

#include <zlib.h>

#include "core/log/debug_ex.h"

namespace Korvane::Qev::Network {

namespace {
constexpr std::int32_t LENGTH_AND_TYPE = 6;  // the int32 length and the uint16 type before the read position
constexpr std::int32_t TYPE_BYTES = 2;
}  // namespace

std::unique_ptr<NetReadBuffer> NetZipHelper::Decompress(NetReadBuffer& dataIn) {
    const std::int32_t here = dataIn.GetReadPos();
    // The length counts the type but not itself: a length of 102 means 100 compressed bytes after
    // here.
    dataIn.SetReadPos(here - LENGTH_AND_TYPE);
    const std::int32_t length = dataIn.ReadInt();
    dataIn.SetReadPos(here);
    const auto packed = dataIn.ReadBytes(length - TYPE_BYTES);
    if (!packed) return nullptr;

    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return nullptr;
    stream.next_in = const_cast<Bytef*>(packed->data());
    stream.avail_in = static_cast<uInt>(packed->size());
    std::vector<std::uint8_t> inflated;
    std::vector<std::uint8_t> chunk(static_cast<std::size_t>(m_nDecompressSize));
    int status = Z_OK;
    // Truncated input ends the loop too: inflate then makes no progress and returns Z_BUF_ERROR,
    // which is reported below.
    while (status == Z_OK) {
        stream.next_out = chunk.data();
        stream.avail_out = static_cast<uInt>(chunk.size());
        status = inflate(&stream, Z_NO_FLUSH);
        inflated.insert(inflated.end(), chunk.data(), chunk.data() + (chunk.size() - stream.avail_out));
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END) {
        Common::DebugEx::LogError("NetZipHelper Decompress error, the bytes are not a zlib stream.");
        return nullptr;
    }
    auto out = std::make_unique<NetReadBuffer>(std::move(inflated));
    out->SetBufferPos(out->GetCapacity());
    return out;
}

}  // namespace Korvane::Qev::Network
