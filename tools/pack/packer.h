// Compiles the sample game's text sources (content/) into the package the client reads: asset bundles under
// Res_Android/<Kind>/, the built-in scenes under Scenes/, and plain files copied through. Files whose bytes
// did not change are left alone, so repacking unchanged content touches nothing.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace Korvane::Qev::Pack {

struct PackOptions {
    std::filesystem::path m_contentDir;
    std::filesystem::path m_outDir;
    /// Component names the engine does not know are reported and skipped instead of failing the pack.
    bool m_bAllowUnregistered = false;
    std::function<void(const std::string&)> m_warn;
};

struct PackResult {
    std::vector<std::string> m_bundles;  // package-relative paths, in manifest order
    std::size_t m_nWritten = 0;
    std::size_t m_nUnchanged = 0;
    std::size_t m_nRemoved = 0;
};

/// Packs everything; throws PackError ("file:line: ...") on the first fault.
PackResult PackContent(const PackOptions& options);

}  // namespace Korvane::Qev::Pack
