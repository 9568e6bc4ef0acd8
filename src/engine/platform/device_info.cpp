/*
 * Answers questions about the host from system files and calls. The id comes from memory, then
 * from the data folder, and only then is made anew and stored. Model, operating system and host
 * name are worked out on first use and kept for the run, while memory and processor count are
 * asked for on each call. The screen size is just what was last set.
 */
#include "engine/platform/device_info.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <climits>
#include <fstream>
#include <random>

#include "engine/platform/files.h"
#include "engine/platform/log.h"

namespace Korvane::Engine {
namespace {

constexpr std::string_view ID_FILE = "device_id";
constexpr int ID_BYTES = 16;

// A file that cannot be opened gives an empty string, so callers need only test for empty.
std::string FirstLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    if (in) std::getline(in, line);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
    return line;
}

std::string OsReleaseName() {
    std::ifstream in("/etc/os-release");
    std::string line;
    constexpr std::string_view KEY = "PRETTY_NAME=";
    while (std::getline(in, line)) {
        if (!line.starts_with(KEY)) continue;
        std::string value = line.substr(KEY.size());
        // PRETTY_NAME="Debian 12" gives Debian 12. The size test keeps a lone quote from counting
        // as both ends.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        return value;
    }
    return {};
}

std::string NewId() {
    std::random_device device;
    std::string id;
    constexpr char HEX[] = "0123456789abcdef";
    for (int i = 0; i < ID_BYTES; ++i) {
        // Each draw gives one byte, written as two digits: 0x3f becomes "3f", so 16 bytes make 32
        // characters.
        const auto b = static_cast<unsigned>(device()) & 0xffu;
        id.push_back(HEX[b >> 4]);
        id.push_back(HEX[b & 0xfu]);
    }
    return id;
}

// Accepts exactly what NewId writes, 32 lower-case hex digits, so an empty or cut-off file leads
// to a new id.
bool IsId(const std::string& text) {
    if (text.size() != ID_BYTES * 2) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string& CachedId() {
    static std::string id;
    return id;
}

IVec2& Screen() {
    static IVec2 size{0, 0};
    return size;
}

}  // namespace

// The reference is to the cached string itself: after ResetUniqueId an earlier caller's reference
// reads empty until the next call fills it.
const std::string& DeviceInfo::UniqueId() {
    std::string& id = CachedId();
    if (!id.empty()) return id;
    const std::string path = Paths::DataPath(ID_FILE);
    if (const std::string stored = FirstLine(path); IsId(stored)) {
        id = stored;
        return id;
    }
    id = NewId();
    std::string error;
    // The newline is dropped again by FirstLine. The joined string lives until the whole condition
    // is evaluated, so the view stays valid during the write.
    if (!Paths::EnsureDataDir() || !Files::WriteAtomic(path, std::string_view(id + "\n"), &error))
        Log::Warningf("DeviceInfo warning, the device id cannot be kept ({}); it lasts this run only.", error);
    return id;
}

void DeviceInfo::ResetUniqueId() { CachedId().clear(); }

const std::string& DeviceInfo::Model() {
    static const std::string model = [] {
        std::string product = FirstLine("/sys/devices/virtual/dmi/id/product_name");
        if (!product.empty()) return product;
        utsname u{};
        return uname(&u) == 0 ? std::string(u.machine) : std::string("unknown");
    }();
    return model;
}

const std::string& DeviceInfo::OperatingSystem() {
    static const std::string os = [] {
        utsname u{};
        const std::string kernel = uname(&u) == 0 ? std::string(u.sysname) + " " + u.release : std::string("unknown");
        const std::string distribution = OsReleaseName();
        return distribution.empty() ? kernel : distribution + " (" + kernel + ")";
    }();
    return os;
}

std::uint64_t DeviceInfo::MemoryMiB() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    // Widened before multiplying so the byte count fits: 4194304 pages of 4096 bytes give 16384
    // MiB.
    return std::uint64_t(pages) * std::uint64_t(pageSize) / (1024u * 1024u);
}

int DeviceInfo::ProcessorCount() {
    const long n = sysconf(_SC_NPROCESSORS_ONLN);
    // Falls back to 1, so callers never get zero or a negative count.
    return n > 0 ? int(n) : 1;
}

const std::string& DeviceInfo::Name() {
    static const std::string name = [] {
        char host[HOST_NAME_MAX + 1]{};
        return gethostname(host, sizeof host) == 0 ? std::string(host) : std::string("unknown");
    }();
    return name;
}

IVec2 DeviceInfo::ScreenSize() { return Screen(); }
void DeviceInfo::SetScreenSize(IVec2 size) { Screen() = size; }

}  // namespace Korvane::Engine
