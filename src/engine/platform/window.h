// The game's window and its OpenGL ES 3.0 context. The desktop entry point owns one Window; tests and the
// offscreen driver make a headless one of a fixed size. Only one window exists at a time, and its context is
// current on the main thread for as long as it lives.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Korvane::Engine {

enum class WindowEventType : std::uint8_t {
    Quit,
    FocusGained,
    FocusLost,
    Resized,
    MouseDown,
    MouseUp,
    MouseMove,
    MouseWheel,
    KeyDown,
    KeyUp,
    Text,
};

/// One event from the window system, in window pixels with the origin at the bottom left.
struct WindowEvent {
    WindowEventType m_type = WindowEventType::Quit;
    int m_nX = 0;              // mouse position, or the new width for Resized
    int m_nY = 0;              // mouse position, or the new height for Resized
    int m_nButton = 0;         // 1 left, 2 middle, 3 right
    float m_fWheel = 0;        // wheel steps, positive away from the user
    std::int32_t m_nKey = 0;   // key code: printable keys are their lower-case character
    std::string m_strKeyName;  // e.g. "W", "Space", "Left Shift"
    bool m_bRepeat = false;
    std::string m_strText;  // UTF-8, for Text
};

struct WindowOptions {
    std::string m_strTitle = "Qev";
    int m_nWidth = 1280;
    int m_nHeight = 720;
    /// A hidden window of exactly this size, for tests and scripted runs.
    bool m_bHeadless = false;
    bool m_bVsync = true;
};

/// The size of the drawable area that cameras without a target render into.
class Screen {
public:
    static int Width() { return s_nWidth; }
    static int Height() { return s_nHeight; }
    /// The window sets it; tests without a window may too.
    static void SetSize(int width, int height) {
        s_nWidth = width;
        s_nHeight = height;
    }

    /// Seconds of idleness after which the display may sleep. Only the two settings below mean something on the
    /// desktop: the game keeps the display awake, or leaves it to the system.
    static constexpr int NEVER_SLEEP = -1;
    static constexpr int SYSTEM_SETTING = -2;
    static int SleepTimeout() { return s_nSleepTimeout; }
    /// Takes effect on the live window at once, and on windows opened later.
    static void SetSleepTimeout(int seconds);
    /// Whether the display is being kept awake now; false without a window.
    static bool KeepsDisplayAwake();

private:
    friend class Window;
    static void ApplySleepTimeout();

    inline static int s_nWidth = 0;
    inline static int s_nHeight = 0;
    inline static int s_nSleepTimeout = SYSTEM_SETTING;
};

/// RGBA8 pixels, rows from the bottom up.
struct PixelImage {
    int m_nWidth = 0;
    int m_nHeight = 0;
    std::vector<std::uint8_t> m_pixels;

    const std::uint8_t* At(int x, int y) const { return &m_pixels[(std::size_t(y) * m_nWidth + x) * 4]; }
};

class Window {
public:
    /// Opens the window and makes its context current; null with an error when no GL ES 3.0 context can be made.
    static std::unique_ptr<Window> Create(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// The live window, or null.
    static Window* Current() { return s_current; }

    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }
    bool IsHeadless() const { return m_bHeadless; }
    void Resize(int width, int height);
    void SetTitle(std::string_view title);
    void SwapBuffers();
    /// Has the driver carry out the drawing queued so far without showing it. A hidden window is never swapped,
    /// and some drivers keep every queued frame's work, and its memory, until they are told.
    void Flush();

    /// The next pending event, if any.
    std::optional<WindowEvent> Poll();
    /// Whether typing produces Text events (and, on a phone, shows the keyboard).
    void SetTextInput(bool on);

    /// The default framebuffer's pixels, origin bottom left. Finishes pending drawing first. Read before
    /// SwapBuffers: what the back buffer holds after a swap is undefined (a headless shell need not swap).
    PixelImage ReadPixels() const;
    /// Writes image as a PNG file (top row first, as PNG wants); false with an error on failure.
    static bool SavePng(const PixelImage& image, const std::string& path, std::string& error);

    /// Bumped whenever a context is created; GPU objects made under an older one are remade on use.
    static std::uint32_t ContextGeneration() { return s_nContextGeneration; }
    /// Whether a context is current now.
    static bool HasContext() { return s_current != nullptr; }
    /// The first GL error code since the last call (0 for none), clearing the rest; for tests and debugging.
    static std::uint32_t TakeGlError();

private:
    struct Impl;
    Window() = default;

    std::unique_ptr<Impl> m_impl;
    int m_nWidth = 0;
    int m_nHeight = 0;
    bool m_bHeadless = false;
    inline static Window* s_current = nullptr;
    inline static std::uint32_t s_nContextGeneration = 0;
};

}  // namespace Korvane::Engine
