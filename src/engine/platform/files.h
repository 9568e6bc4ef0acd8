// Reading and writing whole files, and the two folders the game knows: the application folder (the installed
// package, read-only) and the writable data folder. Paths and "file://" URLs are accepted alike; a relative path
// means a file inside the package. A missing file (nullopt, with an error) is not the same as an empty one.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace Korvane::Engine {

using Bytes = std::vector<std::uint8_t>;

/// The application folder and the writable data folder. Both are process-wide and set at start-up.
class Paths {
public:
    /// The package folder (--app-dir). Until set: $QEV_PACKAGE_DIR, else "../package" beside the program, else ".".
    static const std::string& AppDir();
    static void SetAppDir(std::string dir);
    /// The writable folder (--data-dir). Until set: $XDG_DATA_HOME/qev, else ~/.local/share/qev.
    static const std::string& DataDir();
    static void SetDataDir(std::string dir);
    /// Creates the data folder when missing. An unwritable folder is reported in the log and returns false;
    /// the game goes on without saving.
    static bool EnsureDataDir(std::string* error = nullptr);
    /// A file inside the data folder.
    static std::string DataPath(std::string_view name);
    /// A file inside the package, for a path relative to its root.
    static std::string AppPath(std::string_view relative);
    /// The file path of a "file://" URL or plain path; relative paths resolve inside the package.
    static std::string Resolve(std::string_view pathOrUrl);
};

/// A file read on a worker thread. Poll IsDone once a frame; the bytes are there once it is done without error.
class FileRead {
public:
    ~FileRead();
    bool IsDone() const { return m_bDone.load(std::memory_order_acquire); }
    /// 0 before the read, 1 once done.
    float Progress() const { return IsDone() ? 1.0f : 0.0f; }
    /// Empty unless the read failed; names the file.
    const std::string& Error() const;
    /// The contents; empty until done, and when the file is empty.
    const Bytes& Data() const;
    const std::string& Path() const { return m_strPath; }

private:
    friend class Files;
    explicit FileRead(std::string path) : m_strPath(std::move(path)) {}
    std::string m_strPath;
    Bytes m_data;
    std::string m_strError;
    std::atomic<bool> m_bDone{false};
    std::jthread m_worker;
};

class Files {
public:
    /// The whole file, or nullopt when it cannot be read (error says why and names it).
    static std::optional<Bytes> ReadAll(std::string_view pathOrUrl, std::string* error = nullptr);
    static std::optional<std::string> ReadText(std::string_view pathOrUrl, std::string* error = nullptr);
    /// Starts reading on a worker thread.
    static std::shared_ptr<FileRead> ReadAsync(std::string_view pathOrUrl);
    /// Replaces path with data so that a crash leaves either the old file or the new one: writes a temporary
    /// file beside it, flushes it to disk and renames it over the old one.
    static bool WriteAtomic(const std::string& path, std::span<const std::uint8_t> data, std::string* error = nullptr);
    static bool WriteAtomic(const std::string& path, std::string_view text, std::string* error = nullptr);
    static bool Exists(std::string_view pathOrUrl);
};

}  // namespace Korvane::Engine
