#include "engine/platform/preferences.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/platform/files.h"
#include "engine/platform/log.h"

namespace Korvane::Engine {

namespace {
bool FitsInt32(const nlohmann::json& value) {
    if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= std::uint64_t(INT32_MAX);
    const auto v = value.get<std::int64_t>();
    return v >= INT32_MIN && v <= INT32_MAX;
}
}  // namespace

Preferences::Preferences(std::string path) : m_strPath(std::move(path)) { Reload(); }

Preferences& Preferences::Main() {
    static std::unique_ptr<Preferences> main;
    const std::string path = Paths::DataPath(FILE_NAME);
    // A new data folder (tests, --data-dir after start) means another store.
    if (!main || main->Path() != path) main = std::make_unique<Preferences>(path);
    return *main;
}

void Preferences::SetInt(std::string_view key, std::int32_t value) {
    m_values.insert_or_assign(std::string(key), value);
    m_bDirty = true;
}

void Preferences::SetFloat(std::string_view key, float value) {
    m_values.insert_or_assign(std::string(key), value);
    m_bDirty = true;
}

void Preferences::SetString(std::string_view key, std::string value) {
    m_values.insert_or_assign(std::string(key), std::move(value));
    m_bDirty = true;
}

std::int32_t Preferences::GetInt(std::string_view key, std::int32_t fallback) const {
    const auto it = m_values.find(key);
    if (it == m_values.end()) return fallback;
    const auto* v = std::get_if<std::int32_t>(&it->second);
    return v ? *v : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
    const auto it = m_values.find(key);
    if (it == m_values.end()) return fallback;
    const auto* v = std::get_if<float>(&it->second);
    return v ? *v : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    const auto it = m_values.find(key);
    if (it == m_values.end()) return std::string(fallback);
    const auto* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(fallback);
}

bool Preferences::HasKey(std::string_view key) const { return m_values.find(key) != m_values.end(); }

void Preferences::DeleteKey(std::string_view key) {
    if (const auto it = m_values.find(key); it != m_values.end()) {
        m_values.erase(it);
        m_bDirty = true;
    }
}

void Preferences::DeleteAll() {
    m_values.clear();
    m_bDirty = true;
}

bool Preferences::Save() {
    // Each value keeps its kind: {"volume": {"float": 0.5}}, so a whole-number float reads back as a float.
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : m_values) {
        if (const auto* i = std::get_if<std::int32_t>(&value))
            doc[key] = {{"int", *i}};
        else if (const auto* f = std::get_if<float>(&value))
            doc[key] = {{"float", *f}};
        else
            doc[key] = {{"string", std::get<std::string>(value)}};
    }
    const std::string folder = std::filesystem::path(m_strPath).parent_path().string();
    std::error_code ec;
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    std::string error;
    if (!Files::WriteAtomic(m_strPath, std::string_view(doc.dump(1)), &error)) {
        Log::Errorf("Preferences Save error, {}.", error);
        return false;
    }
    m_bDirty = false;
    return true;
}

void Preferences::Reload() {
    m_values.clear();
    m_bDirty = false;
    std::error_code ec;
    if (!std::filesystem::exists(m_strPath, ec)) return;
    std::string error;
    const auto text = Files::ReadText(m_strPath, &error);
    if (!text) {
        Log::Errorf("Preferences error, {}; starting empty.", error);
        return;
    }
    const nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Errorf("Preferences error, '{}' is corrupt; starting empty.", m_strPath);
        return;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const std::string& key = it.key();
        const nlohmann::json& entry = it.value();
        if (!entry.is_object() || entry.size() != 1) {
            Log::Errorf("Preferences error, '{}' has a malformed entry '{}'; skipped.", m_strPath, key);
            continue;
        }
        const auto first = entry.begin();
        const std::string& kind = first.key();
        const nlohmann::json& value = first.value();
        if (kind == "int" && value.is_number_integer() && FitsInt32(value))
            m_values.insert_or_assign(key, value.get<std::int32_t>());
        else if (kind == "float" && value.is_number())
            m_values.insert_or_assign(key, value.get<float>());
        else if (kind == "string" && value.is_string())
            m_values.insert_or_assign(key, value.get<std::string>());
        else
            Log::Errorf("Preferences error, '{}' has a malformed entry '{}'; skipped.", m_strPath, key);
    }
}

}  // namespace Korvane::Engine
