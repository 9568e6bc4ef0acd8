// Bookkeeping for objects that live in the GL context: a name and the context it was made in. A window's
// context may be replaced (tests open one per case), so an object made under an older context is remade on use
// and never deleted through the new one.
#pragma once

#include <cstdint>

#include "engine/platform/window.h"

namespace Korvane::Engine {

struct GpuName {
    std::uint32_t m_nName = 0;
    std::uint32_t m_nGeneration = 0;

    /// Made in the current, live context.
    bool IsLive() const { return m_nName != 0 && Window::HasContext() && m_nGeneration == Window::ContextGeneration(); }
    void Set(std::uint32_t name) {
        m_nName = name;
        m_nGeneration = Window::ContextGeneration();
    }
};

}  // namespace Korvane::Engine
