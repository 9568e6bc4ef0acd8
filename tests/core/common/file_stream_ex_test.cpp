/*
 * Checks the binary stream and the byte conversions. A test writes through one stream, takes the
 * bytes out and opens a second stream on them, or opens a stream on bytes made by hand. The stream
 * puts the low byte first and TypeConvert the high byte, so the output of one cannot be read with
 * the other. Reads that run short return zero, false, empty text or no value instead of throwing,
 * and text that is refused leaves a log entry.
 */
#include "core/common/file_stream_ex.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/common/type_convert.h"
#include "core/log/debug_ex.h"

namespace Korvane::Qev::Common {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The stream must have been opened, because without one GetStream returns null.
Bytes Written(FileStreamEx& stream) { return stream.GetStream()->ToArray(); }

TEST(FileStreamEx, EveryPrimitiveRoundTripsLittleEndian) {
    FileStreamEx out;
    out.Open();
    out.WriteByte(0xAB);
    out.WriteBool(true);
    out.WriteShort(-2);
    out.WriteUShort(0x1234);
    out.WriteInt(-100000);
    out.WriteUInt(0xDEADBEEF);
    out.WriteInt64(-1234567890123LL);
    out.WriteFloat(0.12f);
    out.WriteString("abc");
    const Bytes bytes = Written(out);
    // The sum is 31 bytes, with two for the string's count and three for its text. Nothing marks
    // the types, so values must be read in the order they were written.
    EXPECT_EQ(out.GetLength(), 1 + 1 + 2 + 2 + 4 + 4 + 8 + 4 + 5);
    // Spot-check the byte order of the 16-bit values and the string framing.
    EXPECT_EQ(Bytes(bytes.begin() + 2, bytes.begin() + 6), (Bytes{0xFE, 0xFF, 0x34, 0x12}));
    EXPECT_EQ(Bytes(bytes.end() - 5, bytes.end()), (Bytes{0x03, 0x00, 'a', 'b', 'c'}));

    FileStreamEx in;
    ASSERT_TRUE(in.Open(bytes));
    EXPECT_EQ(in.ReadByte(), 0xAB);
    EXPECT_TRUE(in.ReadBool());
    EXPECT_EQ(in.ReadShort(), -2);
    EXPECT_EQ(in.ReadUShort(), 0x1234);
    EXPECT_EQ(in.ReadInt(), -100000);
    EXPECT_EQ(in.ReadUInt(), 0xDEADBEEFu);
    EXPECT_EQ(in.ReadInt64(), -1234567890123LL);
    // Exact comparison is fine here, since the float's bits are stored unchanged.
    EXPECT_EQ(in.ReadFloat(), 0.12f);
    EXPECT_EQ(in.ReadString(), "abc");
}

TEST(FileStreamEx, StringsCountBytesAndKeepMultiByteText) {
    FileStreamEx out;
    out.Open();
    out.WriteString("");
    std::string cjk;
    for (int i = 0; i < 40; ++i) cjk += "\xe5\x9d\x97";  // 40 characters, 120 bytes
    out.WriteString(cjk);
    const Bytes bytes = Written(out);
    // The empty string takes just its two count bytes. The next count is 120, the bytes of the
    // text and not its 40 characters.
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 4), (Bytes{0, 0, 120, 0}));
    FileStreamEx in;
    ASSERT_TRUE(in.Open(bytes));
    EXPECT_EQ(in.ReadString(), "");
    EXPECT_EQ(in.ReadString(), cjk);
    // At the end the count cannot be read: the empty text, not none.
    EXPECT_EQ(in.ReadString(), "");
}

TEST(FileStreamEx, ShortReadsGiveZeroAndConsumeWhatIsLeft) {
    const Bytes three{1, 2, 3};
    FileStreamEx in;
    ASSERT_TRUE(in.Open(three));
    EXPECT_EQ(in.ReadInt(), 0);
    // The failed read still uses up the three bytes, so the reads that follow start at the end.
    EXPECT_EQ(in.GetStream()->Position(), 3u);
    EXPECT_EQ(in.ReadString(), "");
    EXPECT_FALSE(in.ReadBool());

    const Bytes flag{0x02};
    ASSERT_TRUE(in.Open(flag));
    // Any byte other than zero reads as true, not just 1.
    EXPECT_TRUE(in.ReadBool());

    // A count that promises more bytes than there are gives none; so does ReadBytes past the end.
    const Bytes truncated{5, 0, 'a', 'b'};
    ASSERT_TRUE(in.Open(truncated));
    // The count was read but the text is cut short, which gives no value; when even the count is
    // missing the result is empty text.
    EXPECT_EQ(in.ReadString(), std::nullopt);
    // Opened again to start from the first byte, since the failed read has moved on.
    ASSERT_TRUE(in.Open(truncated));
    EXPECT_EQ(in.ReadBytes(4), (Bytes{5, 0, 'a', 'b'}));
    EXPECT_EQ(in.ReadBytes(1), std::nullopt);
}

TEST(FileStreamEx, WithoutAStreamWritesDoNothingAndReadsAreEmpty) {
    FileStreamEx stream;
    // Opening on zero bytes fails and leaves the object without a stream.
    EXPECT_FALSE(stream.Open(Bytes{}));
    stream.WriteInt(7);
    EXPECT_EQ(stream.GetLength(), 0);
    EXPECT_EQ(stream.GetStream(), nullptr);
    EXPECT_EQ(stream.ReadInt(), 0);
    // Without a stream a string has no value, unlike at the end of an open one, where it is empty.
    EXPECT_EQ(stream.ReadString(), std::nullopt);
    EXPECT_EQ(stream.ReadBytes(1), std::nullopt);

    stream.Open();
    stream.WriteInt(7);
    EXPECT_EQ(stream.GetLength(), 4);
    stream.Close();
    EXPECT_EQ(stream.GetLength(), 0);
}

TEST(FileStreamEx, WritersPatchALengthFieldThroughThePosition) {
    FileStreamEx out;
    out.Open();
    // Holds the place of a count that is known only after the rows are written.
    out.WriteInt(0);
    out.WriteString("row");
    // The end is remembered, the first four bytes are overwritten in place, and the position is
    // put back so that later writes would append instead of covering the row.
    const auto end = out.GetStream()->Position();
    out.GetStream()->SetPosition(0);
    out.WriteInt(1);
    out.GetStream()->SetPosition(end);
    EXPECT_EQ(Written(out), (Bytes{1, 0, 0, 0, 3, 0, 'r', 'o', 'w'}));
}

TEST(FileStreamEx, RefusesTextTheFormatCannotHold) {
    DebugEx::Clear();
    FileStreamEx out;
    out.Open();
    // One byte over the limit refuses the whole string: neither the count nor any part of the text
    // is written.
    out.WriteString(std::string(FileStreamEx::MAX_STRING_BYTES + 1, 'x'));
    EXPECT_EQ(out.GetLength(), 0);
    // A count of 32768 or more reads as negative; bytes that are not UTF-8 are refused too.
    const Bytes negative{0x00, 0x80, 'a'};
    // 0xC3 opens a two-byte character, but 0x28 cannot continue one.
    const Bytes broken{2, 0, 0xC3, 0x28};
    FileStreamEx in;
    ASSERT_TRUE(in.Open(negative));
    EXPECT_EQ(in.ReadString(), std::nullopt);
    ASSERT_TRUE(in.Open(broken));
    EXPECT_EQ(in.ReadString(), std::nullopt);
    // One entry for the oversized write and one for each refused read.
    EXPECT_EQ(DebugEx::PendingCount(), 3u);
    DebugEx::Clear();
}

TEST(TypeConvert, BitsAndByteOrders) {
    Bytes one{9}, three{1, 2, 3};
    EXPECT_EQ(TypeConvert::ReverseBytes(one)[0], 9);
    const auto reversed = TypeConvert::ReverseBytes(three);
    // The bytes are reversed in place and the result views the same memory, so the caller's own
    // data changes.
    EXPECT_EQ(reversed.data(), three.data());
    EXPECT_EQ(three, (Bytes{3, 2, 1}));

    const std::array<std::uint8_t, 8> bits{1, 0, 1, 0, 0, 1, 0, 1};
    EXPECT_EQ(TypeConvert::Byte2Binary(0xA5), bits);
    EXPECT_EQ(TypeConvert::Binary2Byte(bits), 0xA5);

    EXPECT_EQ(TypeConvert::ShortToBytes(0x1234), (std::array<std::uint8_t, 2>{0x12, 0x34}));
    // The high byte comes first and the sign is kept: FF FE is -2.
    EXPECT_EQ(TypeConvert::BytesToShort(Bytes{0xFF, 0xFE}), -2);
    // Too few bytes throw here, whereas the stream's short reads return zero.
    EXPECT_THROW(TypeConvert::BytesToShort(Bytes{1}), std::out_of_range);
    EXPECT_EQ(TypeConvert::IntToBytes(0x01020304), (std::array<std::uint8_t, 4>{1, 2, 3, 4}));
    EXPECT_EQ(TypeConvert::BytesToInt(Bytes{1, 2, 3, 4}), 0x01020304);
    EXPECT_EQ(TypeConvert::StringToBytes(""), (Bytes{0, 0}));
    // The text follows a two-byte count with its high byte first, where the stream would write 2,
    // 0.
    EXPECT_EQ(TypeConvert::StringToBytes("ab"), (Bytes{0, 2, 'a', 'b'}));

    EXPECT_EQ(TypeConvert::String2Bytes(""), std::nullopt);
    // The text is split into whole UTF-8 characters, here of one, two, three and four bytes.
    const auto chars = TypeConvert::String2Bytes("a\xc3\xa9\xe5\x9d\x97\xf0\x9f\x98\x80");
    ASSERT_TRUE(chars);
    std::vector<std::size_t> lengths;
    for (const auto& c : *chars) lengths.push_back(c.size());
    EXPECT_EQ(lengths, (std::vector<std::size_t>{1, 2, 3, 4}));
}

}  // namespace
}  // namespace Korvane::Qev::Common
