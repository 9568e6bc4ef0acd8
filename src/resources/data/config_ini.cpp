/*
 * Keeps an INI file in memory in two forms: a map of sections and keys that answers reads, and
 * parallel line lists that preserve order and layout for writing back. LoadIni chooses or seeds
 * the file and Parse fills both forms. A getter that finds no key adds its default to both forms
 * without writing the file; a setter changes both and has RebuildIni write everything. LoadIni
 * clears both forms, so it comes before gets and sets, and SetLineCipher comes before it when the
 * file is ciphered.
 */
#include "resources/data/config_ini.h"

#include <charconv>
#include <filesystem>
#include <fstream>

#include "core/log/debug_ex.h"
#include "resources/data/data_files.h"
#include "resources/data/text_util.h"

namespace Korvane::Qev::Data {

using Common::DebugEx;

namespace {

constexpr std::int32_t kCodeDuplicateKey = 3007101;
constexpr std::int32_t kCodeBadValue = 3007102;
constexpr std::int32_t kCodeNoFile = 3007103;
constexpr std::int32_t kCodeRefusedValue = 3007104;
constexpr std::int32_t kCodeWriteFailed = 3007105;
constexpr std::int32_t kCodeKeptInMemory = 3007106;
// The UTF-8 byte order mark. RebuildIni writes it unciphered at the start, and LoadIni strips it
// before any line is decrypted.
constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr std::string_view kTempSuffix = ".tmp";

// One cipher shared by all ConfigIni objects. Either function in it may be unset, so callers test
// before calling.
ConfigIni::LineCipher& Cipher() {
    static ConfigIni::LineCipher s_cipher;
    return s_cipher;
}

// Line breaks are cut only at the end. The early return guarantees that some other character
// exists, so the last search cannot return npos, which would make substr throw.
std::string_view Trim(std::string_view text) {
    const auto end = text.find_last_not_of(" \r\n\t");
    if (end == std::string_view::npos) return {};
    text = text.substr(0, end + 1);
    return text.substr(text.find_first_not_of(" \t"));
}

std::string_view TrimSpace(std::string_view text) {
    const auto begin = text.find_first_not_of(" \t\r\n\f\v");
    if (begin == std::string_view::npos) return {};
    return text.substr(begin, text.find_last_not_of(" \t\r\n\f\v") - begin + 1);
}

bool WriteWhole(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closed before the state is tested, because buffered bytes may reach the disk only now and a
    // full disk then shows up here.
    out.close();
    return static_cast<bool>(out);
}

/// Writes beside the file and renames over it, so a write cut short, by a full disk or a killed game, never
/// leaves the file half written: it holds the old text or the new.
bool ReplaceWhole(const std::filesystem::path& path, std::string_view bytes) {
    namespace fs = std::filesystem;
    // "user.ini" is written as "user.ini.tmp" in the same folder, which keeps the rename within
    // one directory.
    fs::path temp = path;
    temp += kTempSuffix;
    std::error_code error;
    if (!WriteWhole(temp, bytes)) {
        fs::remove(temp, error);
        return false;
    }
    fs::rename(temp, path, error);
    if (!error) return true;
    fs::remove(temp, error);
    return false;
}

}  // namespace

void ConfigIni::SetLineCipher(LineCipher cipher) { Cipher() = std::move(cipher); }

// Used on section and key names both when parsing and when looking up, so the two sides always
// agree. Values are never folded.
std::string ConfigIni::Fold(std::string_view text) const {
    return m_bCaseSensitive ? std::string(text) : ToUpper(text);
}

// "[Audio]" gives "Audio"; "[]" is accepted and gives an empty name.
bool ConfigIni::ParseSection(std::string_view parseContent, std::string& sectionTitle) {
    if (parseContent.size() < 2 || parseContent.front() != '[' || parseContent.back() != ']') return false;
    sectionTitle = std::string(parseContent.substr(1, parseContent.size() - 2));
    return true;
}

bool ConfigIni::ParseSetting(std::string_view parseContent, std::string& settingKey, std::string& settingValue) const {
    if (parseContent.empty()) return false;
    const std::size_t separator = parseContent.find(m_strFlag);
    // A line with no separator, or with more than one, is not a setting. The value starts one
    // character after the separator, so m_strFlag has to be a single character.
    if (separator == std::string_view::npos || parseContent.find(m_strFlag, separator + 1) != std::string_view::npos)
        return false;
    settingKey = Fold(Trim(parseContent.substr(0, separator)));
    settingValue = std::string(Trim(parseContent.substr(separator + 1)));
    return true;
}

std::string ConfigIni::BuildAssistSection(std::string_view sectionTitle) {
    return "[" + std::string(sectionTitle) + "]";
}

// The normalised form of a setting line, without the spacing of the raw one. SetString finds a
// line by comparing this text, so all code that fills m_AssistContent with settings must build it
// here.
std::string ConfigIni::BuildAssistSetting(std::string_view settingKey, std::string_view settingValue) const {
    return std::string(settingKey) + m_strFlag + std::string(settingValue);
}

void ConfigIni::LoadIni(const std::string& filePath, const std::string& safeFile, bool bCaseSensitive, bool bCipher) {
    namespace fs = std::filesystem;
    m_bCaseSensitive = bCaseSensitive;
    m_bConvert = bCipher;
    m_strIniPath = filePath;
    m_AllSetting.clear();
    m_AssistContent.clear();
    m_OriginContent.clear();
    m_LineSection.clear();
    m_bLoadedWhole = true;

    std::optional<std::vector<std::uint8_t>> bytes;
    std::error_code error;
    // With equal paths there is no separate writable copy, so nothing is seeded.
    if (filePath == safeFile) {
        bytes = DataFiles::ReadAll(safeFile);
    } else if (fs::exists(filePath, error)) {
        bytes = DataFiles::ReadAll(filePath);
    } else {
        // First use: seed the writable copy from the packaged one.
        const fs::path target(filePath);
        // An error here is not reported by itself; the write that follows then fails and is
        // logged.
        if (target.has_parent_path()) fs::create_directories(target.parent_path(), error);
        const auto seed = DataFiles::ReadAll(safeFile);
        // Without a packaged file the writable one is created empty.
        const std::string_view text = seed ? AsText(*seed) : std::string_view{};
        if (!ReplaceWhole(target, text)) DebugEx::LogError("ConfigIni LoadIni, cannot create " + filePath);
        bytes = DataFiles::ReadAll(filePath);
        // If the new copy cannot be read back, the packaged bytes still supply the settings for
        // this run.
        if (!bytes && seed) bytes = seed;
    }
    if (!bytes) {
        DebugEx::LogError("ConfigIni LoadIni, cannot read " + filePath);
        // An existing file that could not be read must not be replaced by the little we know.
        m_bLoadedWhole = !fs::exists(filePath, error);
        return;
    }
    Parse(WithoutBom(AsText(*bytes)));
}

void ConfigIni::Parse(std::string_view text) {
    std::string current;
    bool inSection = false;
    for (const std::string_view raw : SplitLines(text)) {
        std::string line(raw);
        if (m_bConvert) {
            // A missing decrypt function counts the same as a line that fails to decrypt.
            const auto plain = Cipher().m_decrypt ? Cipher().m_decrypt(line) : std::nullopt;
            if (!plain) {
                DebugEx::LogError("ConfigIni LoadIni, a line of " + m_strIniPath + " is not cipher text");
                // Lines parsed so far stay usable, but the rest of the file is unknown. The flag
                // stops RebuildIni from overwriting the file with only this first part.
                m_bLoadedWhole = false;
                return;
            }
            line = *plain;
        }
        m_OriginContent.push_back(line);
        const std::string_view trimmed = Trim(line);
        std::string name, key, value;
        if (ParseSection(trimmed, name)) {
            current = Fold(name);
            inSection = true;
            // Creates the section even if no key follows. A header that appears again reuses the
            // same entry, so both blocks merge.
            m_AllSetting[current];
            m_AssistContent.push_back(BuildAssistSection(current));
        } else if (ParseSetting(trimmed, key, value) && inSection) {
            auto& section = m_AllSetting[current];
            // The last duplicate wins in the map, yet both lines stay in the line lists and are
            // written back.
            if (section.contains(key)) {
                DebugEx::LogError("key already exist, will be replaced: " + current + " -- " + key, kCodeDuplicateKey);
                section[key] = value;
            } else {
                section.emplace(key, value);
            }
            m_AssistContent.push_back(BuildAssistSetting(key, value));
        } else {
            // Blank and unrecognised lines land here, and so do settings above the first section.
            // No getter sees those, but their raw text is kept for writing.
            m_AssistContent.push_back(std::string(trimmed));
        }
        // Pushed once per line, like the other two lists, so an index means the same line in all
        // three. Lines above the first header get null.
        m_LineSection.push_back(inSection ? std::optional<std::string>(current) : std::nullopt);
    }
}

// Searches from the end, so a section split into several blocks yields the last line of its last
// block, blank lines included. For "[A]", a key, a blank line and "[B]", section A gives 2 and a
// new key goes in at 3.
std::optional<std::size_t> ConfigIni::LastLineOf(std::string_view section) const {
    for (std::size_t i = m_LineSection.size(); i-- > 0;)
        if (m_LineSection[i] && *m_LineSection[i] == section) return i;
    return std::nullopt;
}

// The three lists must stay equally long, so lines are added after loading only through here. An
// index equal to the size appends.
void ConfigIni::InsertLine(std::size_t at, std::string raw, std::string assist, std::optional<std::string> section) {
    const auto offset = static_cast<std::ptrdiff_t>(at);
    m_OriginContent.insert(m_OriginContent.begin() + offset, std::move(raw));
    m_AssistContent.insert(m_AssistContent.begin() + offset, std::move(assist));
    m_LineSection.insert(m_LineSection.begin() + offset, std::move(section));
}

void ConfigIni::AppendLine(std::string raw, std::string assist, std::optional<std::string> section) {
    InsertLine(m_OriginContent.size(), std::move(raw), std::move(assist), std::move(section));
}

// The first default given for a missing key sticks: asking with "1" and later with "2" returns "1"
// both times. A null default stays null in the map, but its line has an empty value, so once saved
// and loaded again it reads as an empty string.
std::optional<std::string> ConfigIni::GetString(std::string_view strSection, std::string_view strKey,
                                                std::optional<std::string> strDefault) {
    const std::string section = Fold(strSection);
    const std::string key = Fold(strKey);
    const std::string line = BuildAssistSetting(key, strDefault.value_or(""));
    if (auto found = m_AllSetting.find(section); found != m_AllSetting.end()) {
        if (auto value = found->second.find(key); value != found->second.end()) return value->second;
        found->second.emplace(key, strDefault);
        const auto last = LastLineOf(section);
        InsertLine(last ? *last + 1 : m_OriginContent.size(), line, line, section);
        return strDefault;
    }
    m_AllSetting[section].emplace(key, strDefault);
    AppendLine(BuildAssistSection(section), BuildAssistSection(section), section);
    AppendLine(line, line, section);
    return strDefault;
}

std::int32_t ConfigIni::GetInt(std::string_view strSection, std::string_view strKey, std::int32_t nDefault) {
    const std::string text = GetString(strSection, strKey, std::to_string(nDefault)).value_or("");
    std::string_view digits = TrimSpace(text);
    // from_chars accepts a minus sign but no plus, so "+5" needs the sign removed.
    if (digits.starts_with('+')) digits.remove_prefix(1);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole text must be a number in range: "12abc" stops early and 2147483648 overflows, and
    // both return the default. The stored text is not corrected.
    if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size()) {
        DebugEx::LogError("TryParse nDefault fail", kCodeBadValue);
        return nDefault;
    }
    return value;
}

// Case and outer blanks are ignored, so " true " counts as true, but "1" is logged and gives the
// default.
bool ConfigIni::GetBool(std::string_view strSection, std::string_view strKey, bool nDefault) {
    const std::string text =
        ToUpper(TrimSpace(GetString(strSection, strKey, nDefault ? "True" : "False").value_or("")));
    if (text == "TRUE") return true;
    if (text == "FALSE") return false;
    DebugEx::LogError("TryParse bool nDefault fail", kCodeBadValue);
    return nDefault;
}

bool ConfigIni::SetString(std::string_view strSection, std::string_view strKey, std::string_view strNewValue) {
    const auto unwritable = [&](std::string_view text, bool allowSeparator) {
        return text.find_first_of("\r\n") != std::string_view::npos ||
               (!allowSeparator && text.find(m_strFlag) != std::string_view::npos);
    };
    // Tested before anything changes. A line break would split the setting in two, and a second
    // separator would make ParseSetting reject the line on the next load. A section name may hold
    // the separator because Parse tries headers first.
    if (unwritable(strNewValue, false) || unwritable(strKey, false) || unwritable(strSection, true)) {
        DebugEx::LogError("ConfigIni SetString, a line break or \"" + m_strFlag +
                              "\" cannot be stored: " + std::string(strSection) + " -- " + std::string(strKey),
                          kCodeRefusedValue);
        return false;
    }
    const std::string section = Fold(strSection);
    const std::string key = Fold(strKey);
    const std::string value(strNewValue);
    const std::string line = BuildAssistSetting(key, value);
    auto found = m_AllSetting.find(section);
    if (found != m_AllSetting.end() && found->second.contains(key)) {
        const std::string old = found->second[key].value_or("");
        found->second[key] = value;
        const std::string oldLine = BuildAssistSetting(key, old);
        // Goes backwards because, among duplicate keys, the last line supplied the value in the
        // map.
        for (std::size_t i = m_AssistContent.size(); i-- > 0;) {
            if (m_LineSection[i] != section || m_AssistContent[i] != oldLine) continue;
            std::string& raw = m_OriginContent[i];
            // With no old value to search for, the new one is added at the end of the raw line.
            if (old.empty()) {
                raw += value;
            } else {
                const std::size_t separator = raw.find(m_strFlag);
                // The search starts after the separator so that the key is left alone: changing 1
                // to 2 under key "Mode1" must not give "Mode2". Only the value is replaced, so the
                // line keeps its own spacing and letter case.
                const std::size_t at = raw.find(old, separator == std::string::npos ? 0 : separator + 1);
                if (at != std::string::npos) raw.replace(at, old.size(), value);
            }
            m_AssistContent[i] = line;
            break;
        }
    } else if (found != m_AllSetting.end()) {
        found->second.emplace(key, value);
        const auto last = LastLineOf(section);
        InsertLine(last ? *last + 1 : m_OriginContent.size(), line, line, section);
    } else {
        // A new section goes at the end of the file, header first and then its key.
        m_AllSetting[section].emplace(key, value);
        AppendLine(BuildAssistSection(section), BuildAssistSection(section), section);
        AppendLine(line, line, section);
    }
    // Memory already holds the new value here, so a false from this call means that only the file
    // was not updated, whereas the refusal above changes neither.
    return RebuildIni();
}

bool ConfigIni::SetInt(std::string_view strSection, std::string_view strKey, std::int32_t nNewValue) {
    return SetString(strSection, strKey, std::to_string(nNewValue));
}

// Writes the same two words that GetBool accepts.
bool ConfigIni::SetBool(std::string_view strSection, std::string_view strKey, bool nNewValue) {
    return SetString(strSection, strKey, nNewValue ? "True" : "False");
}

bool ConfigIni::RebuildIni() {
    namespace fs = std::filesystem;
    std::error_code error;
    if (!fs::is_regular_file(m_strIniPath, error)) {
        DebugEx::LogError("ini file is not exist " + m_strIniPath, kCodeNoFile);
        return true;
    }
    if (!m_bLoadedWhole) {
        DebugEx::LogError("ConfigIni RebuildIni, " + m_strIniPath +
                              " was not read whole; the change is kept for this run and the file left as it is",
                          kCodeKeptInMemory);
        return false;
    }
    std::string text(kBom);
    // Lines are joined with a break between them and none after the last. Each is encrypted by
    // itself because Parse splits the text first and decrypts line by line.
    for (std::size_t i = 0; i < m_OriginContent.size(); ++i) {
        if (i > 0) text += '\n';
        text += m_bConvert && Cipher().m_encrypt ? Cipher().m_encrypt(m_OriginContent[i]) : m_OriginContent[i];
    }
    if (!ReplaceWhole(m_strIniPath, text)) {
        DebugEx::LogError("ConfigIni RebuildIni, cannot replace " + m_strIniPath, kCodeWriteFailed);
        return false;
    }
    return true;
}

}  // namespace Korvane::Qev::Data
