#include "core/common/file_helper.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "core/log/debug_ex.h"

namespace Korvane::Qev::Common {
namespace {

namespace fs = std::filesystem;

constexpr std::int32_t CODE_NO_FOLDER = 1001301;

std::string Slashes(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

/// Wildcard match of a whole name: "*" any run of characters, "?" exactly one.
bool Matches(std::string_view name, std::string_view pattern) {
    std::size_t n = 0, p = 0, star = std::string_view::npos, mark = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++n, ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

void CollectFiles(const fs::path& folder, std::string_view pattern, bool recursive, std::vector<std::string>& out) {
    std::vector<fs::path> files, folders;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.is_directory())
            folders.push_back(entry.path());
        else if (Matches(entry.path().filename().string(), pattern))
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    std::sort(folders.begin(), folders.end());
    for (const auto& f : files) out.push_back(f.generic_string());
    if (!recursive) return;
    for (const auto& sub : folders)
        if (sub.generic_string().find("/.") == std::string::npos) CollectFiles(sub, pattern, recursive, out);
}

}  // namespace

void FileHelper::CreateFolder(const std::string& path, bool bRestrist, bool recursive) {
    if (bRestrist && fs::exists(path)) {
        if (recursive)
            fs::remove_all(path);
        else
            fs::remove(path);
    }
    if (!fs::exists(path)) fs::create_directories(path);
}

void FileHelper::CreateFolderDepth(std::string path) {
    path = Slashes(std::move(path));
    if (!path.ends_with('/')) path = GetParentPath(path);
    for (std::size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        const std::string prefix = path.substr(0, slash + 1);
        if (prefix != "/" && !fs::exists(prefix)) fs::create_directory(prefix);
    }
}

void FileHelper::CreateFile(const std::string& path, bool bRestrist) {
    if (bRestrist && fs::exists(path)) fs::remove(path);
    if (fs::exists(path)) return;
    std::ofstream file(path, std::ios::binary);
    if (!file)
        throw fs::filesystem_error("cannot create file", fs::path(path),
                                   std::make_error_code(std::errc::permission_denied));
}

void FileHelper::DeleteFile(const std::string& path) {
    if (fs::exists(path)) fs::remove(path);
}

void FileHelper::DeleteFolder(const std::string& path, bool recursive) {
    if (!fs::exists(path)) return;
    if (recursive)
        fs::remove_all(path);
    else
        fs::remove(path);
}

bool FileHelper::ExistFolder(const std::string& path) { return fs::is_directory(path); }

std::optional<std::vector<std::string>> FileHelper::GetFiles(const std::string& folder, std::string_view pattern,
                                                             bool recursive) {
    if (!fs::is_directory(folder)) {
        DebugEx::Log("GetFiles failed. Path is not exist: " + folder, CODE_NO_FOLDER);
        return std::nullopt;
    }
    std::vector<std::string> files;
    CollectFiles(folder, pattern, recursive, files);
    return files;
}

std::string FileHelper::GetFileName(std::string path) {
    path = Slashes(std::move(path));
    const std::size_t slash = path.rfind('/');
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || dot < start) return path.substr(start);
    return path.substr(start, dot - start);
}

std::string FileHelper::GetParentPath(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

}  // namespace Korvane::Qev::Common
