// Facts about the machine the game runs on, as the game's login and reports ask for them. Every value comes from
// the host; what the host cannot tell reads as unknown rather than invented.
#pragma once

#include <cstdint>
#include <string>

#include "engine/math/math.h"

namespace Korvane::Engine {

class DeviceInfo {
public:
    /// A random id made once per data folder and kept in it, so it stays the same across runs.
    static const std::string& UniqueId();
    /// The machine's product name, or its architecture when that is all the host says.
    static const std::string& Model();
    /// Operating system name and version, e.g. "Debian GNU/Linux 12 (Linux 6.1.0)".
    static const std::string& OperatingSystem();
    /// Physical memory in MiB; 0 when unknown.
    static std::uint64_t MemoryMiB();
    static int ProcessorCount();
    /// The host name.
    static const std::string& Name();
    /// The drawable size in pixels, set by whoever owns the window; zero until then.
    static IVec2 ScreenSize();
    static void SetScreenSize(IVec2 size);
    /// Seconds without input before the screen may dim, or NEVER_SLEEP; whoever owns the window honours it.
    static int SleepTimeout() { return s_nSleepTimeout; }
    static void SetSleepTimeout(int seconds) { s_nSleepTimeout = seconds; }
    static constexpr int NEVER_SLEEP = -1;
    static constexpr int SYSTEM_SETTING = -2;
    /// Forgets the cached id so the next call reads the data folder again (after the folder changed).
    static void ResetUniqueId();

private:
    inline static int s_nSleepTimeout = SYSTEM_SETTING;
};

}  // namespace Korvane::Engine
