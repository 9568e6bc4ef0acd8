// Waiting on a real socket in a test: the network's replies handled and a frame run, until a condition holds.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "net/network_mgr.h"

namespace Korvane::Qev::Tests {

/// Handles the network and runs one frame at a time until done, for at most ten seconds of wall time.
inline bool NetworkUntil(const std::function<bool()>& done, const std::function<void()>& frame) {
    using namespace std::chrono_literals;
    const auto end = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        Network::NetworkMgr::ProcessNetwork();
        frame();
        std::this_thread::sleep_for(1ms);
    }
    return done();
}

}  // namespace Korvane::Qev::Tests
