// One small sectioned settings file ("[Section]" headers and "key=value" lines) that its owner, a settings
// singleton, reads once and edits. Every line is kept, so a change rewrites the file with the player's order,
// spacing and unparsed lines intact. A rewrite goes to a temporary file that then replaces the old one, and a
// file that could not be read whole is never rewritten, so saved progress is never cut short.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Korvane::Qev::Data {

class ConfigIni {
public:
    /// The per-line cipher: text to stored line, and stored line back to text (nothing when it is not cipher text).
    struct LineCipher {
        std::function<std::string(const std::string&)> m_encrypt;
        std::function<std::optional<std::string>(const std::string&)> m_decrypt;
    };
    /// Installed by the core's cipher; until then a file loaded with the cipher on reads as a failed load.
    static void SetLineCipher(LineCipher cipher);

    ConfigIni() = default;

    /// (Re)loads. `filePath` is where changes go; `safeFile` is the packaged copy that seeds it on first use.
    void LoadIni(const std::string& filePath, const std::string& safeFile, bool bCaseSensitive, bool bCipher);

    /// The value, or `strDefault` (then remembered in memory as the key's value).
    std::optional<std::string> GetString(std::string_view strSection, std::string_view strKey,
                                         std::optional<std::string> strDefault);
    std::int32_t GetInt(std::string_view strSection, std::string_view strKey, std::int32_t nDefault);
    bool GetBool(std::string_view strSection, std::string_view strKey, bool nDefault);

    /// Changes the value and rewrites the file. Refuses (false, nothing changed) a value or key holding a line
    /// break or "=", which the file syntax cannot carry. False also when the rewrite failed.
    bool SetString(std::string_view strSection, std::string_view strKey, std::string_view strNewValue);
    bool SetInt(std::string_view strSection, std::string_view strKey, std::int32_t nNewValue);
    bool SetBool(std::string_view strSection, std::string_view strKey, bool nNewValue);

    static bool ParseSection(std::string_view parseContent, std::string& sectionTitle);
    bool ParseSetting(std::string_view parseContent, std::string& settingKey, std::string& settingValue) const;
    static std::string BuildAssistSection(std::string_view sectionTitle);
    std::string BuildAssistSetting(std::string_view settingKey, std::string_view settingValue) const;

    /// Writes every line back. True when the file was written or, being packaged, may not be; false when the
    /// write failed or the file was not read whole (the change then lives in memory only).
    bool RebuildIni();

    /// The raw lines, exactly as they are written back.
    const std::vector<std::string>& Lines() const { return m_OriginContent; }
    /// False after a load that stopped part-way; changes then stay in memory.
    bool LoadedWhole() const { return m_bLoadedWhole; }

private:
    using Section = std::map<std::string, std::optional<std::string>, std::less<>>;

    void Parse(std::string_view text);
    std::string Fold(std::string_view text) const;
    /// Index of the last line that belongs to the section, or nothing.
    std::optional<std::size_t> LastLineOf(std::string_view section) const;
    void InsertLine(std::size_t at, std::string raw, std::string assist, std::optional<std::string> section);
    void AppendLine(std::string raw, std::string assist, std::optional<std::string> section);

    std::map<std::string, Section, std::less<>> m_AllSetting;
    std::vector<std::string> m_AssistContent;
    std::vector<std::optional<std::string>> m_LineSection;  // each line's section; none above the first header
    bool m_bCaseSensitive = false;
    bool m_bConvert = false;
    std::vector<std::string> m_OriginContent;
    std::string m_strFlag = "=";
    std::string m_strIniPath;
    bool m_bLoadedWhole = true;
};

}  // namespace Korvane::Qev::Data
