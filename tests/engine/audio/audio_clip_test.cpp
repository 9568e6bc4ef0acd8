/*
 * Builds small WAV files in memory and checks what AudioClip::Read makes of them. Wav holds the
 * header fields and Bytes lays them out as a RIFF file, so a test changes a field or two, or edits
 * the finished bytes, to get the file it wants. A readable file must give a clip with the right
 * counts and samples. A damaged or unsupported one must give no clip and a non-empty error text.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace Korvane::Engine {
namespace {

/// WAV bytes for the tests, written independently of the reader.
struct Wav {
    std::uint16_t m_nEncoding = 1;
    std::uint16_t m_nChannels = 1;
    std::uint32_t m_nRate = 8000;
    std::uint16_t m_nBits = 16;
    std::uint32_t m_nFrames = 100;
    bool m_bOddChunk = false;  // an odd-sized chunk (with its pad byte) before the data
    bool m_bData = true;

    std::vector<std::byte> Bytes() const {
        std::vector<std::byte> out;
        const auto raw = [&](const void* p, std::size_t n) {
            const auto* b = static_cast<const std::byte*>(p);
            out.insert(out.end(), b, b + n);
        };
        // Values are copied in the host's byte order, which matches the little-endian WAV layout
        // only on a little-endian machine.
        const auto u16 = [&](std::uint16_t v) { raw(&v, 2); };
        const auto u32 = [&](std::uint32_t v) { raw(&v, 4); };
        const std::uint16_t align = static_cast<std::uint16_t>(m_nChannels * m_nBits / 8);
        raw("RIFF", 4);
        u32(0);  // patched below
        raw("WAVE", 4);
        raw("fmt ", 4);
        u32(16);
        u16(m_nEncoding);
        u16(m_nChannels);
        u32(m_nRate);
        u32(m_nRate * align);
        u16(align);
        u16(m_nBits);
        if (m_bOddChunk) {
            raw("LIST", 4);
            u32(3);
            raw("abc\0", 4);
        }
        if (m_bData) {
            raw("data", 4);
            // Without the odd chunk this size field sits at byte 40 and the samples start at byte
            // 44, the offsets the rejection test edits.
            u32(m_nFrames * align);
            for (std::uint32_t i = 0; i < m_nFrames * m_nChannels; ++i) u16(static_cast<std::uint16_t>(i * 7));
        }
        const auto riff = static_cast<std::uint32_t>(out.size() - 8);
        std::memcpy(out.data() + 4, &riff, 4);
        return out;
    }
};

TEST(AudioClipRead, ReadsMonoAndStereoPcm) {
    std::string error;
    const auto mono = AudioClip::Read(Wav{}.Bytes(), error);
    ASSERT_TRUE(mono) << error;
    EXPECT_EQ(mono->Samples(), 100u);
    EXPECT_EQ(mono->Channels(), 1);
    EXPECT_EQ(mono->Frequency(), 8000);
    EXPECT_FLOAT_EQ(mono->Length(), 100.0f / 8000.0f);
    // Sample i holds i * 7, so index 3 must read 21.
    EXPECT_EQ(mono->Data()[3], 21);

    Wav stereo;
    stereo.m_nChannels = 2;
    stereo.m_bOddChunk = true;
    const auto clip = AudioClip::Read(stereo.Bytes(), error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->Samples(), 100u);
    // Samples() counts frames while Data() holds both channels interleaved: 100 frames * 2
    // channels = 200 values.
    EXPECT_EQ(clip->Data().size(), 200u);
}

TEST(AudioClipRead, RejectsCutOffAndUnsupportedFiles) {
    std::string error;
    const std::vector<std::byte> good = Wav{}.Bytes();
    // The RIFF size still names the full 244 bytes here, so the cuts fall in the header as well as
    // in the samples.
    for (std::size_t n = 0; n < good.size(); n += 7) {
        error.clear();
        EXPECT_FALSE(AudioClip::Read(std::span(good).first(n), error)) << "cut at " << n;
        EXPECT_FALSE(error.empty());
    }
    // Cut inside the data even though the RIFF size agrees with the shorter file.
    std::vector<std::byte> shortData(good.begin(), good.end() - 10);
    // The data chunk still claims 200 bytes but only 190 remain, so the chunk size itself has to
    // be checked against the bytes left.
    const auto riff = static_cast<std::uint32_t>(shortData.size() - 8);
    std::memcpy(shortData.data() + 4, &riff, 4);

    Wav eightBit, floating, surround, noData, halfFrame;
    eightBit.m_nBits = 8;
    floating.m_nEncoding = 3;
    surround.m_nChannels = 6;
    noData.m_bData = false;
    halfFrame.m_nChannels = 2;
    std::vector<std::byte> odd = halfFrame.Bytes();
    // Data size of 399 bytes: not a whole number of 4-byte frames.
    const std::uint32_t dataSize = 399;
    std::memcpy(odd.data() + 40, &dataSize, 4);
    odd.resize(44 + dataSize);
    const auto oddRiff = static_cast<std::uint32_t>(odd.size() - 8);
    std::memcpy(odd.data() + 4, &oddRiff, 4);

    for (const auto& bytes : {shortData, eightBit.Bytes(), floating.Bytes(), surround.Bytes(), noData.Bytes(), odd}) {
        error.clear();
        EXPECT_FALSE(AudioClip::Read(bytes, error));
        EXPECT_FALSE(error.empty());
    }
    EXPECT_FALSE(AudioClip::FromSamples({1, 2, 3}, 2, 8000)) << "half a stereo frame";
}

}  // namespace
}  // namespace Korvane::Engine
