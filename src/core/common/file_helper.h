// Folder and file steps on paths given as text. "\" is turned into "/" where said. File-system errors reach the
// caller as std::filesystem::filesystem_error, except where an operation checks for existence first.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Korvane::Qev::Common {

class FileHelper {
public:
    FileHelper() = delete;

    /// With bRestrist, first deletes the folder (with its contents when recursive); then creates it when missing.
    static void CreateFolder(const std::string& path, bool bRestrist = false, bool recursive = false);
    /// Creates every missing folder along the path; a last segment not ending in "/" is a file name and skipped.
    static void CreateFolderDepth(std::string path);
    /// With bRestrist, replaces the file with a new empty one; otherwise creates an empty file only when missing.
    static void CreateFile(const std::string& path, bool bRestrist = false);
    static void DeleteFile(const std::string& path);
    static void DeleteFolder(const std::string& path, bool recursive = false);
    static bool ExistFolder(const std::string& path);
    /// Full paths of the files whose names match the pattern ("*" any run, "?" one character), by name, in the
    /// folder first, then in each subfolder when recursive (folders whose path holds "/." are skipped); none,
    /// with an information record, for a missing folder.
    static std::optional<std::vector<std::string>> GetFiles(const std::string& folder, std::string_view pattern,
                                                            bool recursive);
    /// The file name without its extension.
    static std::string GetFileName(std::string path);
    /// The path up to and including its last "/"; empty when it has none.
    static std::string GetParentPath(std::string_view path);
};

}  // namespace Korvane::Qev::Common
