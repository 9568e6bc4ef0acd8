/*
 * Checks the byte buffers under the network code, and the inflating of packed bodies, against wire
 * bytes built by hand. A read buffer keeps two positions: the end of the data received and the
 * place of the next read, which cannot pass that end. Append moves the end itself, while a buffer
 * built from ready bytes needs SetBufferPos before it is read. A failed read or write must leave
 * its trace in a flag, a log entry or an empty result.
 */
#include <gtest/gtest.h>

#include <zlib.h>
#include "core/log/debug_ex.h"

#include "net/memory_buffer.h"
#include "net/net_zip_helper.h"
#include "wire_helpers.h"

using namespace Korvane::Qev::Network;
using namespace Korvane::Qev::Network::Testing;

TEST(NetReadBuffer, ReadsLittleEndianAndFailsAtTheStorageEnd) {
    NetReadBuffer in(ByteWriter().I32(-2).U16(0xBEEF).U8(2).I64(0x0102030405060708).Get());
    in.SetBufferPos(in.GetCapacity());
    EXPECT_EQ(in.ReadInt(), -2);
    EXPECT_EQ(in.ReadUShort(), 0xBEEF);
    EXPECT_TRUE(in.ReadBool());  // any non-zero byte
    EXPECT_EQ(in.ReadInt64(), 0x0102030405060708);
    EXPECT_FALSE(in.IsOverrun());

    Korvane::Qev::Common::DebugEx::Clear();
    NetReadBuffer tail(Bytes(6, 0xFF));
    tail.SetBufferPos(6);
    // Two bytes are left from position 4, too few for an int: the read gives 0 and does not move.
    tail.SetReadPos(4);
    EXPECT_EQ(tail.ReadInt(), 0);
    EXPECT_EQ(tail.GetReadPos(), 4);
    EXPECT_TRUE(tail.IsOverrun());
    // Outside a frame every failed read is logged, not only the first.
    EXPECT_EQ(tail.ReadInt64(), 0);
    // One entry for each of the two failed reads; the Clear before them makes the count start at
    // zero.
    EXPECT_EQ(Korvane::Qev::Common::DebugEx::PendingCount(), 2u);
    Korvane::Qev::Common::DebugEx::Clear();
}

TEST(NetReadBuffer, TextsAndCountedBlocks) {
    // Ten bytes: an empty text (2), "abc" with its count (2 + 3), a count of 9 and one lone byte.
    // The reads therefore stop at 2, 7 and 9.
    NetReadBuffer in(ByteWriter().U16(0).Text("abc").U16(9).U8('x').Get());
    in.SetBufferPos(in.GetCapacity());
    EXPECT_EQ(in.ReadString(), std::string{});
    EXPECT_EQ(in.GetReadPos(), 2);
    EXPECT_EQ(in.ReadString(), "abc");
    EXPECT_EQ(in.ReadString(), std::nullopt);  // 9 bytes announced, 1 there: the count stays read
    EXPECT_EQ(in.GetReadPos(), 9);

    NetReadBuffer block(ByteWriter().I32(0).U8(1).Get());
    block.SetBufferPos(block.GetCapacity());
    // A zero count gives no block at all, whereas a text of length zero is an empty string.
    EXPECT_EQ(block.ReadBytes(), std::nullopt);
    EXPECT_EQ(block.GetReadPos(), 4);
}

TEST(NetReadBuffer, ReadPositionIsClampedToTheData) {
    NetReadBuffer in(16);
    in.Append(Bytes(10, 1));
    in.SetReadPos(-5);
    EXPECT_EQ(in.GetReadPos(), 0);
    in.SetReadPos(99);
    // The limit is the 10 bytes appended, not the capacity of 16.
    EXPECT_EQ(in.GetReadPos(), 10);
}

TEST(NetReadBuffer, SettleCompactsAndShrinksBack) {
    NetReadBuffer in(16);
    in.Append(ByteWriter().I32(1).I32(2).U16(3).Get());
    // Four of ten bytes are read, so Settle moves the other six to the front.
    in.SetReadPos(4);
    in.Settle();
    EXPECT_EQ(in.GetBufferPos(), 6);
    EXPECT_EQ(in.GetReadPos(), 0);
    EXPECT_EQ(in.ReadInt(), 2);
    in.SetReadPos(6);
    in.Settle();
    EXPECT_EQ(in.GetBufferPos(), 0);
    // This byte held the 2 moved to the front above; zero shows that it was wiped, not just left
    // behind.
    EXPECT_EQ(in.Data()[0], 0);

    const std::int32_t mib = 1048576;
    NetReadBuffer grown(mib);
    grown.ExpandCapacity(2 * mib);
    grown.SetBufferPos(2'000'000);
    grown.Settle();
    EXPECT_EQ(grown.GetCapacity(), 3 * mib);  // 2,000,000 unread bytes do not fit the initial size
    grown.SetReadPos(1'500'000);
    grown.Settle();
    // The 500,000 unread bytes fit into one MiB again, so the buffer returns to its initial size.
    EXPECT_EQ(grown.GetCapacity(), mib);
    EXPECT_EQ(grown.GetBufferPos(), 500'000);
}

TEST(NetReadBuffer, ExpandKeepsBytesAndPosition) {
    NetReadBuffer in(1048576);
    in.Append(Bytes{7, 8, 9});
    // The argument is added to the capacity, not set as the new one.
    in.ExpandCapacity(1048576);
    EXPECT_EQ(in.GetCapacity(), 2097152);
    EXPECT_EQ(in.GetBufferPos(), 3);
    EXPECT_EQ(in.Data()[2], 9);
}

TEST(NetWriteBuffer, OverflowIsStickyAndWritesNothing) {
    NetWriteBuffer out(3);
    // Four bytes do not fit into three. The later single byte would fit, but is refused until
    // Clear lifts the flag.
    out.WriteInt(5);
    EXPECT_TRUE(out.IsOverFlow());
    out.WriteByte(1);
    EXPECT_EQ(out.GetBufferPos(), 0);
    out.Clear();
    EXPECT_FALSE(out.IsOverFlow());
    out.WriteByte(1);
    EXPECT_EQ(out.GetBufferPos(), 1);
}

TEST(NetWriteBuffer, TextsAndByteRanges) {
    NetWriteBuffer out(64);
    out.WriteString("");
    out.WriteString("abc");
    const Bytes source{1, 2, 3, 4};
    out.WriteBytes(source, 1, 2);
    out.WriteBytes(source, 3, 2);  // outside the array: logged, nothing written
    EXPECT_EQ(Bytes(out.Written().begin(), out.Written().end()), (Bytes{0, 0, 3, 0, 'a', 'b', 'c', 2, 3}));
    EXPECT_FALSE(out.IsOverFlow());
}

TEST(NetZipHelper, InflatesTheRestOfTheFrame) {
    const Bytes plain = ByteWriter().Text("inflated body").I32(12345).Get();
    Bytes packed(compressBound(plain.size()));
    // Goes in as the room available and comes back as the size used, to which the array is then
    // cut.
    uLongf packedSize = packed.size();
    ASSERT_EQ(compress(packed.data(), &packedSize, plain.data(), plain.size()), Z_OK);
    packed.resize(packedSize);
    NetReadBuffer in(1024);
    // The length field counts the two type bytes and the body but not itself, hence the + 2.
    // Reading then starts at 4 + 2 = 6.
    in.Append(ByteWriter().I32(static_cast<std::int32_t>(packed.size()) + 2).U16(7).Raw(packed).Get());
    in.SetReadPos(6);
    const auto out = NetZipHelper::Decompress(in);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->ReadString(), "inflated body");
    EXPECT_EQ(out->ReadInt(), 12345);

    NetReadBuffer junk(64);
    // The junk begins 0x78 0x56 on the wire; 0x7856 is 30806, not a multiple of 31 as a zlib
    // header must be.
    junk.Append(ByteWriter().I32(6).U16(7).I32(0x12345678).Get());
    junk.SetReadPos(6);
    EXPECT_EQ(NetZipHelper::Decompress(junk), nullptr);
}
