// Writes asset bundles: zip files whose bundle.json lists the objects in order. Entries carry a fixed time stamp
// and a fixed order, so the same objects always give the same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Korvane::Qev::Pack {

struct BundleObject {
    std::string m_strName;
    std::string m_strType;       // "Mesh", "Texture", ...
    std::string m_strExtension;  // ".mesh"
    std::vector<std::uint8_t> m_bytes;
    nlohmann::json m_extra = nlohmann::json::object();  // further keys of its bundle.json entry (filter, wrap)
};

/// The zip bytes; throws std::runtime_error when libzip fails.
std::vector<std::uint8_t> WriteBundle(const std::vector<BundleObject>& objects);

}  // namespace Korvane::Qev::Pack
