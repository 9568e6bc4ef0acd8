/*
 * Checks MD5, triple DES and Base64 against fixed results, then the text cipher that combines the
 * last two, and finally the settings reader that uses that cipher. The Crypto functions take their
 * key as an argument, while CryptConvert keeps one in static state. Its fixture therefore sets the
 * key before each test and clears it afterwards, which lets a test change or drop the key midway.
 * Paths in the temporary folder carry the process id, so runs side by side do not share files.
 */
#include "core/common/crypto.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "resources/data/config_ini.h"

namespace Korvane::Qev::Common {
namespace {

// Reads two digits per byte, so "A826" becomes 168 and 38. An odd last digit is dropped, and the
// text must hold nothing but hex digits.
std::vector<std::uint8_t> FromHex(std::string_view hex) {
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return bytes;
}

// Only a view of the text, not a copy, so the text must outlive the span.
std::span<const std::uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(MD5Helper, MatchesTheReferenceSuite) {
    const struct {
        std::string_view text, digest;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [text, digest] : cases) {
        // GetMD5Bytes returns the digest as lowercase hex text, while GetMD5String returns the 16
        // raw bytes in a string; hence the two forms of comparison.
        EXPECT_EQ(MD5Helper::GetMD5Bytes(Bytes(text)), digest) << text;
        const auto raw = MD5Helper::GetMD5String(text);
        EXPECT_EQ(std::vector<std::uint8_t>(raw.begin(), raw.end()), FromHex(digest)) << text;
    }
    // A null argument yields empty text instead of a digest.
    EXPECT_EQ(MD5Helper::GetMD5Bytes(nullptr), "");
}

TEST(MD5Helper, DigestsFilesInPieces) {
    const auto path = std::filesystem::temp_directory_path() / ("qev_md5_test_" + std::to_string(::getpid()) + ".bin");
    // Larger than one read piece, so the digest spans several.
    std::string content;
    for (int i = 0; i < 10000; ++i) content += "1234567890";
    // The unnamed stream closes at the end of this statement, so all 100000 bytes are written
    // before the file is digested.
    std::ofstream(path, std::ios::binary) << content;
    EXPECT_EQ(MD5Helper::GetMD5File(path.string()), MD5Helper::GetMD5Bytes(Bytes(content)));
    std::filesystem::remove(path);
    // A file that does not exist gives empty text and no exception.
    EXPECT_EQ(MD5Helper::GetMD5File(path.string()), "");
}

TEST(Crypto, TripleDesMatchesPublishedVectors) {
    // Three distinct keys, three blocks.
    const auto key3 = FromHex("0123456789ABCDEF23456789ABCDEF01456789ABCDEF0123");
    // The first flag selects enciphering. With the second one false no padding is added, so 24
    // bytes in give 24 bytes out. The odd spelling belongs to the vector, and correcting it would
    // change the first block.
    const auto cipher = Crypto::TripleDesEcb(std::span<const std::uint8_t, 24>(key3.data(), 24),
                                             Bytes("The qufck brown fox jump"), true, false);
    EXPECT_EQ(cipher, FromHex("A826FD8CE53B855FCCE21C8112256FE668D5C05DD9B6B900"));
    const auto plain = Crypto::TripleDesEcb(std::span<const std::uint8_t, 24>(key3.data(), 24), cipher, false, false);
    EXPECT_EQ(std::string(plain.begin(), plain.end()), "The qufck brown fox jump");
    // One key three times is single DES.
    const auto key1 = FromHex("0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF");
    // Triple DES enciphers, deciphers and enciphers again. With equal keys the first two steps
    // cancel out and one DES pass remains.
    EXPECT_EQ(Crypto::TripleDesEcb(std::span<const std::uint8_t, 24>(key1.data(), 24), Bytes("Now is t"), true, false),
              FromHex("3FA40E8A984D4815"));
}

TEST(Crypto, Base64IsStrict) {
    EXPECT_EQ(Crypto::Base64Encode(Bytes("")), "");
    EXPECT_EQ(Crypto::Base64Encode(Bytes("f")), "Zg==");
    EXPECT_EQ(Crypto::Base64Encode(Bytes("foobar")), "Zm9vYmFy");
    const struct {
        std::string_view text;
        // No value means the text is refused, which is different from decoding to zero bytes.
        std::optional<std::string_view> bytes;
    } cases[] = {{"", ""},
                 {"Zg==", "f"},
                 {"Zm8=", "fo"},
                 {"Zm9vYmFy", "foobar"},
                 {"Zg=", std::nullopt},
                 {"Zm9v YmFy", std::nullopt},
                 {"Z===", std::nullopt},
                 {"Zg=a", std::nullopt},
                 {"Zm9*", std::nullopt}};
    for (const auto& [text, bytes] : cases) {
        const auto decoded = Crypto::Base64Decode(text);
        // Must be fatal, since the lines below dereference the decoded value.
        ASSERT_EQ(decoded.has_value(), bytes.has_value()) << text;
        if (bytes) {
            EXPECT_EQ(std::string(decoded->begin(), decoded->end()), *bytes) << text;
        }
    }
}

/// The cipher under a key the test chooses.
class CryptConvertTest : public ::testing::Test {
protected:
    void SetUp() override { CryptConvert::SetKey("1234567890123456"); }
    void TearDown() override { CryptConvert::ClearKey(); }
};

TEST_F(CryptConvertTest, TheDigitKeyIsATwoKeyTripleDesKey) {
    // Keys 1 "12345678", 2 "90123456", 3 = 1; PKCS7 padding; Base64.
    EXPECT_EQ(CryptConvert::Encrypt("hello"), "qpbpZnxzFqQ=");
    EXPECT_EQ(CryptConvert::Encrypt(""), "4YWEph5yplE=");  // one block of padding
    EXPECT_EQ(CryptConvert::Decrypt("qpbpZnxzFqQ="), "hello");
}

TEST_F(CryptConvertTest, AnyTextRoundTrips) {
    // "12345678" already fills a block, so padding adds a whole second one that deciphering has to
    // remove again. The last text holds multi-byte UTF-8.
    for (const std::string text : {"", "a", "12345678", "server=127.0.0.1:7001", "\xe6\xb5\x8b\xe8\xaf\x95 mixed"})
        EXPECT_EQ(CryptConvert::Decrypt(CryptConvert::Encrypt(text)), text) << text;
}

TEST_F(CryptConvertTest, BadInputAndBadKeysAreRefused) {
    EXPECT_THROW(CryptConvert::Decrypt("not base64!"), CryptError);
    // Four characters decode to three bytes, and the cipher works on blocks of eight.
    EXPECT_THROW(CryptConvert::Decrypt("qpbp"), CryptError);  // not whole blocks
    // Deciphering under another key leaves the padding wrong (or, rarely, text that is not UTF-8).
    CryptConvert::SetKey("6543210987654321");
    EXPECT_THROW(CryptConvert::Decrypt("qpbpZnxzFqQ="), CryptError);
    // One digit short, one too many, and the right length with a letter in it: a key is exactly 16
    // digits.
    for (std::string_view bad : {"123456789012345", "12345678901234567", "123456789012345a"})
        EXPECT_THROW(CryptConvert::SetKey(bad), std::invalid_argument) << bad;
    CryptConvert::ClearKey();
    EXPECT_FALSE(CryptConvert::HasKey());
    EXPECT_THROW(CryptConvert::Encrypt("x"), CryptError);
}

TEST_F(CryptConvertTest, SettingsFilesReadEncipheredLinesOnlyUnderTheKey) {
    const auto dir = std::filesystem::temp_directory_path() / ("qev_cipher_ini_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "secret.ini").string();
    // Each line is enciphered by itself and the line breaks stay plain, so the reader can split
    // the file before deciphering.
    std::ofstream(path, std::ios::binary) << CryptConvert::Encrypt("[Server]") << "\n"
                                          << CryptConvert::Encrypt("Port=7001") << "\n";
    Data::ConfigIni ini;
    ini.LoadIni(path, path, false, true);
    EXPECT_TRUE(ini.LoadedWhole());
    EXPECT_EQ(ini.GetString("Server", "Port", std::nullopt), "7001");

    // The second load differs from the first only in the absent key, so the key alone accounts for
    // the different outcome.
    CryptConvert::ClearKey();
    Data::ConfigIni without;
    without.LoadIni(path, path, false, true);
    EXPECT_FALSE(without.LoadedWhole());
    // The lookup falls back to the default it is given, here no value.
    EXPECT_EQ(without.GetString("Server", "Port", std::nullopt), std::nullopt);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace Korvane::Qev::Common
