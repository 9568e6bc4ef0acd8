/*
 * Wraps OpenSSL's EVP calls and builds the settings-line cipher from them. Encrypting goes from
 * text through padded Triple-DES to Base64; decrypting runs the same steps backwards and ends with
 * a UTF-8 check. Both take their key from s_Key, which is either empty or exactly 16 digits, and
 * setting it also hands the cipher to ConfigIni. The MD5 helpers share no state with the cipher
 * and use a fresh context for each digest.
 */
#include "core/common/crypto.h"

#include <openssl/evp.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

#include <fmt/format.h>

#include "core/common/utf8.h"
#include "resources/data/config_ini.h"

namespace Korvane::Qev::Common {
namespace {

constexpr std::size_t MD5_BYTES = 16;
constexpr std::size_t FILE_PIECE_BYTES = 64 * 1024;
constexpr std::string_view BASE64_ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;
using DigestContext = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;

// Two characters per byte with the leading zero kept, so byte 10 becomes "0a" and a 16-byte digest
// is always 32 characters.
std::string Hex(std::span<const std::uint8_t> bytes) {
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const std::uint8_t b : bytes) text += fmt::format("{:02x}", b);
    return text;
}

DigestContext NewMd5() {
    DigestContext ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1)
        throw std::runtime_error("MD5Helper cannot start a digest");
    return ctx;
}

// Ends the digest: the context takes no more data afterwards unless it is initialised again.
std::array<std::uint8_t, MD5_BYTES> Finish(EVP_MD_CTX* ctx) {
    std::array<std::uint8_t, MD5_BYTES> digest{};
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(ctx, digest.data(), &length) != 1 || length != MD5_BYTES)
        throw std::runtime_error("MD5Helper cannot finish a digest");
    return digest;
}

std::array<std::uint8_t, MD5_BYTES> Md5(std::span<const std::uint8_t> bytes) {
    auto ctx = NewMd5();
    if (EVP_DigestUpdate(ctx.get(), bytes.data(), bytes.size()) != 1)
        throw std::runtime_error("MD5Helper cannot digest");
    return Finish(ctx.get());
}

std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Compares against '0' to '9' directly, so the result does not depend on the locale.
bool IsDigits(std::string_view key) {
    return key.size() == CryptConvert::KEY_DIGITS &&
           std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; });
}

/// The settings files' line cipher: a line that does not decipher reads as no line.
void InstallLineCipher() {
    // The decrypting side turns CryptError into no value, so one bad line does not stop the
    // reading of a file. The encrypting side lets the error through to the caller.
    Data::ConfigIni::SetLineCipher({[](const std::string& line) { return CryptConvert::Encrypt(line); },
                                    [](const std::string& line) -> std::optional<std::string> {
                                        try {
                                            return CryptConvert::Decrypt(line);
                                        } catch (const CryptError&) {
                                            return std::nullopt;
                                        }
                                    }});
}

}  // namespace

#ifdef QEV_CIPHER_KEY
// A build key of the wrong form counts as no key: s_Key stays empty and HasKey is false.
std::string CryptConvert::s_Key = IsDigits(QEV_CIPHER_KEY) ? QEV_CIPHER_KEY : "";
namespace {
// A key that the build supplies is there before any settings file is read.
const bool s_bBuildKeyInstalled = [] {
    // Variables in one source file are initialised from top to bottom, so s_Key has its value by
    // the time this runs. This block must stay below it.
    if (CryptConvert::HasKey()) InstallLineCipher();
    return true;
}();
}  // namespace
#else
std::string CryptConvert::s_Key;
#endif

std::vector<std::uint8_t> Crypto::TripleDesEcb(std::span<const std::uint8_t, TRIPLE_DES_KEY_BYTES> key,
                                               std::span<const std::uint8_t> data, bool encrypt, bool padding) {
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    // The null argument after the key is the initialisation vector, which ECB does not use.
    if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_des_ede3_ecb(), nullptr, key.data(), nullptr, encrypt ? 1 : 0) != 1)
        throw CryptError("Triple-DES cannot start");
    EVP_CIPHER_CTX_set_padding(ctx.get(), padding ? 1 : 0);
    constexpr std::size_t BLOCK = 8;
    // Padding adds between 1 and 8 bytes, so one spare block is enough: 13 bytes become 16, and 16
    // become 24.
    std::vector<std::uint8_t> out(data.size() + BLOCK);
    int written = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, data.data(), static_cast<int>(data.size())) != 1)
        throw CryptError("Triple-DES cannot process the data");
    int tail = 0;
    // The final call writes the last block behind what the update wrote, and it is here that bad
    // padding or a partial block shows up.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &tail) != 1)
        throw CryptError(encrypt ? "Triple-DES input is not whole blocks" : "Triple-DES padding is invalid");
    out.resize(static_cast<std::size_t>(written + tail));
    return out;
}

std::string Crypto::Base64Encode(std::span<const std::uint8_t> bytes) {
    // Each started group of three bytes takes four characters: 3 bytes need 4 and 4 bytes need 8.
    // The encoder also writes a closing zero, which lands on the string's own terminator and is
    // not counted in n.
    std::string text(4 * ((bytes.size() + 2) / 3), '\0');
    const int n =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(), static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(n));
    return text;
}

std::optional<std::vector<std::uint8_t>> Crypto::Base64Decode(std::string_view text) {
    // The library's block decoder accepts more than the standard form (blanks, missing padding), so the text is
    // checked first: whole quartets of the alphabet, with "=" only as the last one or two characters.
    if (text.size() % 4 != 0) return std::nullopt;
    // Since "=" is not in the alphabet, the loop below rejects it anywhere before these last
    // characters; "a===" fails at its second one.
    const std::size_t pad = text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0;
    for (std::size_t i = 0; i < text.size() - pad; ++i)
        if (BASE64_ALPHABET.find(text[i]) == std::string_view::npos) return std::nullopt;
    std::vector<std::uint8_t> bytes(text.size() / 4 * 3);
    if (text.empty()) return bytes;
    const int n = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                  static_cast<int>(text.size()));
    if (n < 0) return std::nullopt;
    // The block decoder counts padding as zero bytes, so they are cut here: 8 characters ending in
    // "=" decode to 6 bytes, of which 5 are kept.
    bytes.resize(static_cast<std::size_t>(n) - pad);
    return bytes;
}

void CryptConvert::SetKey(std::string_view key) {
    // Checked before anything changes, so a rejected key leaves the previous key and cipher in
    // place.
    if (!IsDigits(key)) throw std::invalid_argument("CryptConvert SetKey error, the key must be 16 digits.");
    s_Key = std::string(key);
    InstallLineCipher();
}

void CryptConvert::ClearKey() {
    s_Key.clear();
    Data::ConfigIni::SetLineCipher({});
}

std::array<std::uint8_t, Crypto::TRIPLE_DES_KEY_BYTES> CryptConvert::CipherKey() {
    if (!HasKey()) throw CryptError("CryptConvert has no key.");
    // The 16 bytes are keys 1 and 2; key 3 is key 1 again.
    std::array<std::uint8_t, Crypto::TRIPLE_DES_KEY_BYTES> key{};
    // The digits go in as their character codes, not their numeric values. Bytes 0 to 7 are then
    // repeated at 16 to 23 to fill the 24 bytes.
    std::copy_n(s_Key.begin(), KEY_DIGITS, key.begin());
    std::copy_n(s_Key.begin(), KEY_DIGITS / 2, key.begin() + KEY_DIGITS);
    return key;
}

// Empty text still produces output: padding fills one 8-byte block, which is 12 Base64 characters.
std::string CryptConvert::Encrypt(std::string_view text) {
    const auto key = CipherKey();
    return Crypto::Base64Encode(Crypto::TripleDesEcb(key, AsBytes(text), true, true));
}

std::string CryptConvert::Decrypt(std::string_view text) {
    const auto key = CipherKey();
    const auto bytes = Crypto::Base64Decode(text);
    if (!bytes) throw CryptError("CryptConvert Decrypt error, the text is not Base64.");
    const auto plain = Crypto::TripleDesEcb(key, *bytes, false, true);
    std::string result(plain.begin(), plain.end());
    // A wrong key can by chance leave padding that looks valid, so the text itself is tested as
    // well.
    if (!Utf8::IsValid(result)) throw CryptError("CryptConvert Decrypt error, the result is not UTF-8 text.");
    return result;
}

std::string MD5Helper::GetMD5Bytes(std::span<const std::uint8_t> bytes) { return Hex(Md5(bytes)); }

std::array<std::uint8_t, 16> MD5Helper::GetMD5String(std::string_view text) { return Md5(AsBytes(text)); }

std::string MD5Helper::GetMD5File(const std::string& path) {
    // A missing path or a directory gives the empty text, while a file that exists but cannot be
    // opened throws.
    if (!std::filesystem::is_regular_file(path)) return {};
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("MD5Helper cannot read " + path);
    auto ctx = NewMd5();
    std::vector<char> piece(FILE_PIECE_BYTES);
    while (file) {
        file.read(piece.data(), static_cast<std::streamsize>(piece.size()));
        // The last read is usually short and ends the loop, yet gcount still tells how many bytes
        // it got. A file of 100,000 bytes is digested as 65,536 and then 34,464.
        if (EVP_DigestUpdate(ctx.get(), piece.data(), static_cast<std::size_t>(file.gcount())) != 1)
            throw std::runtime_error("MD5Helper cannot digest " + path);
    }
    return Hex(Finish(ctx.get()));
}

}  // namespace Korvane::Qev::Common
