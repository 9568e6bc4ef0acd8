/*
 * Finds the application and data folders, turns paths and file URLs into real paths, and reads and
 * writes whole files. Both folders get a default on first use and can be replaced later. Reads,
 * blocking or on a worker thread, first go through Resolve, which places relative paths in the
 * application folder, and then share one reading routine. WriteAtomic takes its path as given, so
 * callers build it first, for instance with DataPath.
 */
#include "engine/platform/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/platform/log.h"

namespace Korvane::Engine {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view FILE_SCHEME = "file://";
constexpr std::string_view DATA_SUBFOLDER = "qev";

// The environment variable wins if it is not empty. Otherwise /opt/game/bin/app looks for
// /opt/game/package, and without that folder the current directory is used.
std::string DefaultAppDir() {
    if (const char* env = std::getenv("QEV_PACKAGE_DIR"); env && *env) return env;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path beside = exe.parent_path().parent_path() / "package";
        if (fs::is_directory(beside, ec)) return beside.string();
    }
    return fs::current_path(ec).string();
}

// An empty variable counts as unset. With HOME=/home/u and no XDG_DATA_HOME the result is
// /home/u/.local/share/qev.
std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return (fs::path(xdg) / DATA_SUBFOLDER).string();
    const char* home = std::getenv("HOME");
    std::error_code ec;
    const fs::path base = home && *home ? fs::path(home) : fs::current_path(ec);
    return (base / ".local" / "share" / DATA_SUBFOLDER).string();
}

std::string& AppDirValue() {
    // The default is computed once, on first access; later changes to the environment have no
    // effect.
    static std::string dir = DefaultAppDir();
    return dir;
}

std::string& DataDirValue() {
    static std::string dir = DefaultDataDir();
    return dir;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

/// URLs escape spaces and other bytes as %XX.
std::string PercentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Needs two characters after the percent sign. "a%20b" becomes "a b", while "100%" and
        // "%zz" pass through unchanged. Output is not decoded again, so "%2520" yields "%20".
        if (text[i] == '%' && i + 2 < text.size()) {
            const int hi = HexDigit(text[i + 1]);
            const int lo = HexDigit(text[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out.push_back(static_cast<char>(hi * 16 + lo));
                i += 2;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

std::optional<Bytes> ReadResolved(const std::string& path, std::string* error) {
    std::error_code ec;
    // On Linux a folder can be opened as a stream and fails only when read, so it is caught here
    // with a clearer message.
    if (fs::is_directory(path, ec)) {
        SetError(error, "'" + path + "' is a folder, not a file");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        SetError(error, "cannot open '" + path + "': " + std::strerror(errno));
        return std::nullopt;
    }
    Bytes data;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    // An empty file skips the read and succeeds with no bytes, which callers can tell apart from
    // nullopt.
    if (size > 0) {
        data.resize(static_cast<std::size_t>(size));
        in.read(reinterpret_cast<char*>(data.data()), size);
    }
    // The count check catches a file that became shorter after it was measured.
    if (in.bad() || (size > 0 && in.gcount() != size)) {
        SetError(error, "cannot read '" + path + "'");
        return std::nullopt;
    }
    return data;
}

}  // namespace

const std::string& Paths::AppDir() { return AppDirValue(); }
namespace {
/// Folders are kept absolute, so a path built from one never resolves against the application folder again.
std::string Absolute(std::string dir) {
    if (dir.empty()) return dir;
    std::error_code ec;
    const fs::path absolute = fs::absolute(dir, ec);
    // Normalising works on the text alone: from /srv, "data/../save" becomes /srv/save without
    // following links. If the path cannot be made absolute it is kept as given.
    return ec ? dir : absolute.lexically_normal().string();
}
}  // namespace

void Paths::SetAppDir(std::string dir) { AppDirValue() = Absolute(std::move(dir)); }
const std::string& Paths::DataDir() { return DataDirValue(); }
void Paths::SetDataDir(std::string dir) { DataDirValue() = Absolute(std::move(dir)); }

bool Paths::EnsureDataDir(std::string* error) {
    const std::string& dir = DataDir();
    std::error_code ec;
    fs::create_directories(dir, ec);
    // A folder that already exists is no error to create_directories, so being a folder and being
    // writable are tested separately. A folder that is merely read-only leaves ec clear, and the
    // message then has no reason attached.
    if (!ec && fs::is_directory(dir, ec) && ::access(dir.c_str(), W_OK) == 0) return true;
    const std::string text = "the data folder '" + dir + "' cannot be written" + (ec ? ": " + ec.message() : "");
    Log::Errorf("Paths error, {}.", text);
    SetError(error, text);
    return false;
}

// Joining follows std::filesystem: an absolute name replaces the folder instead of being placed
// under it.
std::string Paths::DataPath(std::string_view name) { return (fs::path(DataDir()) / name).string(); }

std::string Paths::AppPath(std::string_view relative) { return (fs::path(AppDir()) / relative).string(); }

std::string Paths::Resolve(std::string_view pathOrUrl) {
    std::string path(pathOrUrl);
    if (pathOrUrl.starts_with(FILE_SCHEME)) {
        std::string_view rest = pathOrUrl.substr(FILE_SCHEME.size());
        // "file://localhost/x" and "file:///x" both name /x.
        if (rest.starts_with("localhost/")) rest.remove_prefix(std::string_view("localhost").size());
        // Only URLs are decoded; a plain path keeps its percent signs. Removing just "localhost"
        // leaves the slash, so the path stays absolute.
        path = PercentDecode(rest);
    }
    // An empty path stays empty instead of turning into the application folder.
    if (path.empty() || fs::path(path).is_absolute()) return path;
    return AppPath(path);
}

FileRead::~FileRead() = default;

const std::string& FileRead::Error() const {
    static const std::string none;
    // Until the read is done the worker may still be writing the member, so callers get an empty
    // string. An empty error therefore means success only once IsDone is true.
    return IsDone() ? m_strError : none;
}

const Bytes& FileRead::Data() const {
    static const Bytes none;
    return IsDone() ? m_data : none;
}

std::optional<Bytes> Files::ReadAll(std::string_view pathOrUrl, std::string* error) {
    return ReadResolved(Paths::Resolve(pathOrUrl), error);
}

std::optional<std::string> Files::ReadText(std::string_view pathOrUrl, std::string* error) {
    auto bytes = ReadAll(pathOrUrl, error);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

std::shared_ptr<FileRead> Files::ReadAsync(std::string_view pathOrUrl) {
    // Resolved on the calling thread, so a later SetAppDir does not redirect a read already
    // started.
    std::shared_ptr<FileRead> read(new FileRead(Paths::Resolve(pathOrUrl)));
    // The request owns its worker, which it joins when dropped; the worker touches only the request.
    FileRead* target = read.get();
    // A raw pointer is captured because a shared one could make the worker drop the last reference
    // and try to join itself.
    read->m_worker = std::jthread([target] {
        std::string error;
        if (auto bytes = ReadResolved(target->m_strPath, &error))
            target->m_data = std::move(*bytes);
        else
            target->m_strError = std::move(error);
        // Must come last: the release store publishes the data or error written before it to a
        // thread that sees the flag with acquire order.
        target->m_bDone.store(true, std::memory_order_release);
    });
    return read;
}

bool Files::WriteAtomic(const std::string& path, std::span<const std::uint8_t> data, std::string* error) {
    // The temporary file sits beside the target so that the rename stays within one file system
    // and replaces the target in a single step. Until then the old content remains, and each
    // failure path after creation removes the temporary file.
    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        SetError(error, "cannot create '" + temp + "': " + std::strerror(errno));
        return false;
    }
    std::size_t written = 0;
    while (written < data.size()) {
        const ssize_t n = ::write(fd, data.data() + written, data.size() - written);
        // A signal may interrupt the call before anything is written, so it is repeated. A short
        // write is normal too: if 6 of 10 bytes go out, the next round sends the remaining 4.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            SetError(error, "cannot write '" + temp + "': " + std::strerror(errno));
            ::close(fd);
            ::unlink(temp.c_str());
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    // Flushed before the rename, or a crash could leave the new name on incomplete content. The
    // result is stored so the descriptor is closed either way.
    const bool flushed = ::fsync(fd) == 0;
    if (::close(fd) != 0 || !flushed) {
        SetError(error, "cannot flush '" + temp + "': " + std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        SetError(error, "cannot replace '" + path + "': " + std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    // The rename itself is durable once the folder is flushed.
    const std::string folder = fs::path(path).parent_path().string();
    // A bare file name has no parent, hence ".". Failure here is not reported, since the target
    // has already been replaced.
    if (const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool Files::WriteAtomic(const std::string& path, std::string_view text, std::string* error) {
    return WriteAtomic(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), error);
}

bool Files::Exists(std::string_view pathOrUrl) {
    std::error_code ec;
    // Folders, absent files and paths that cannot be examined all give false.
    return fs::is_regular_file(Paths::Resolve(pathOrUrl), ec);
}

}  // namespace Korvane::Engine
