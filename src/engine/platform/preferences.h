// A small persistent store of named settings (whole numbers, decimals and text), kept as one JSON file in the data
// folder. Changes stay in memory until Save, which replaces the file atomically. A file that cannot be parsed is
// reported, naming it, and the store starts empty. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace Korvane::Engine {

class Preferences {
public:
    static constexpr std::string_view FILE_NAME = "preferences.json";

    /// A store kept in path; reads it at once.
    explicit Preferences(std::string path);
    /// The game's store, in the data folder; made on first use.
    static Preferences& Main();

    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string value);
    /// The value under key, or fallback when there is none or it holds another kind.
    std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Writes the store; false (and a log record) when the file cannot be written.
    bool Save();
    /// Drops unsaved changes and reads the file again.
    void Reload();
    const std::string& Path() const { return m_strPath; }
    /// Unsaved changes exist.
    bool IsDirty() const { return m_bDirty; }

private:
    using Value = std::variant<std::int32_t, float, std::string>;
    std::string m_strPath;
    std::map<std::string, Value, std::less<>> m_values;
    bool m_bDirty = false;
};

}  // namespace Korvane::Engine
