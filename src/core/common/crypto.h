// Cipher, digest and Base64, over the system's crypto library: MD5 digests, the settings-line cipher and the
// byte steps under it. Class-wide only; main thread.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Korvane::Qev::Common {

/// A cipher input that cannot be deciphered (bad Base64, bad padding, not UTF-8), or no key.
class CryptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The byte steps under the cipher; Base64 is the standard alphabet with "=" padding and no line breaks.
class Crypto {
public:
    Crypto() = delete;
    static constexpr std::size_t TRIPLE_DES_KEY_BYTES = 24;

    /// Triple-DES (keys 1, 2, 3) in ECB mode, with or without PKCS7 padding; throws CryptError on bad padding or a
    /// length that is not whole blocks.
    static std::vector<std::uint8_t> TripleDesEcb(std::span<const std::uint8_t, TRIPLE_DES_KEY_BYTES> key,
                                                  std::span<const std::uint8_t> data, bool encrypt, bool padding);
    static std::string Base64Encode(std::span<const std::uint8_t> bytes);
    /// None for anything but well-formed padded Base64.
    static std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text);
};

/// The cipher of settings lines stored enciphered: Triple-DES in ECB mode with PKCS7 padding, as Base64 text.
/// The key is 16 ASCII digits whose bytes form a two-key Triple-DES key (keys 1, 2, 1). It is a setting: the build
/// may supply it (QEV_CIPHER_KEY) and the settings reader may set it; it is never written to the log.
class CryptConvert {
public:
    CryptConvert() = delete;
    static constexpr std::size_t KEY_DIGITS = 16;

    /// Throws CryptError without a key.
    static std::string Encrypt(std::string_view text);
    /// Throws CryptError for malformed Base64, bad padding, bytes that are not UTF-8 text, or without a key.
    static std::string Decrypt(std::string_view text);

    /// Sets the key and hands the cipher to the sectioned settings files, whose enciphered lines it then reads
    /// and writes; throws std::invalid_argument unless the key is exactly 16 ASCII digits.
    static void SetKey(std::string_view key);
    static bool HasKey() { return !s_Key.empty(); }
    /// Forgets the key; enciphered settings lines are unreadable again.
    static void ClearKey();

private:
    static std::array<std::uint8_t, Crypto::TRIPLE_DES_KEY_BYTES> CipherKey();
    static std::string s_Key;
};

/// MD5 digests (RFC 1321).
class MD5Helper {
public:
    MD5Helper() = delete;

    /// 32 lower-case hexadecimal characters.
    static std::string GetMD5Bytes(std::span<const std::uint8_t> bytes);
    /// The empty text for no bytes at all.
    static std::string GetMD5Bytes(std::nullptr_t) { return {}; }
    /// The 16 raw digest bytes of the text's UTF-8 bytes.
    static std::array<std::uint8_t, 16> GetMD5String(std::string_view text);
    /// The hexadecimal digest of a file's contents, read in pieces; empty when the file does not exist.
    static std::string GetMD5File(const std::string& path);
};

}  // namespace Korvane::Qev::Common
