/*
 * Opens the one SDL window with its OpenGL ES 3.0 context, turns SDL events into WindowEvents, and
 * reads the drawn frame back for saving as PNG. Create must succeed before anything else here is
 * useful: it sets s_current and the size that Poll and Resize later refresh. Each of those size
 * changes is also passed to Screen, so code that knows only Screen sees the same numbers. SDL
 * counts video start-ups, and each Window holds one, which its destructor gives back. Pixels
 * travel from ReadPixels, bottom row first, to SavePng, which turns the rows over.
 */
#include "engine/platform/window.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <cstring>

#include "engine/platform/log.h"

namespace Korvane::Engine {

// Both handles are raw and Impl has no destructor, so dropping an Impl frees nothing. Until a
// Window takes it over, each failure path in Create must release by hand what has been made so
// far.
struct Window::Impl {
    SDL_Window* m_window = nullptr;
    SDL_GLContext m_context = nullptr;
};

namespace {

constexpr int DEPTH_BITS = 24;
constexpr int STENCIL_BITS = 8;

// Buttons beyond the three named ones pass through with SDL's own number, so the first side button
// arrives as 4.
int FromSdlButton(std::uint8_t button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        case SDL_BUTTON_RIGHT:
            return 3;
        default:
            return button;
    }
}

}  // namespace

// Each failure path fills error, undoes what this call has started and returns null, leaving
// s_current and the context generation as they were.
std::unique_ptr<Window> Window::Create(const WindowOptions& options, std::string& error) {
    if (s_current) {
        error = "a window is already open";
        return nullptr;
    }
    // OpenGL ES comes through EGL on every desktop video driver too; GLX often has no ES 3.0 context to give.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    // SDL counts these calls, so every exit below that returns null must pair this one with an
    // SDL_QuitSubSystem. On success the Window's destructor makes the matching call.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("video start-up failed: ") + SDL_GetError();
        return nullptr;
    }
    // SDL reads this hint when it loads the GL library, so it has to be set before the load below.
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    // Video and the GL library stay up for the life of the process (one extra start-up that nothing undoes): a
    // later window (tests open many) finds the driver ready, and the driver's one-time set-up is neither repeated
    // nor thrown away with each window.
    static const bool s_bLibraryLoaded = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
    if (!s_bLibraryLoaded) {
        error = std::string("no GL library: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // SDL picks the pixel format while creating the window, so the attributes must all be set
    // before SDL_CreateWindow. The reset first clears values left over from earlier use.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, DEPTH_BITS);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, STENCIL_BITS);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    std::uint32_t flags = SDL_WINDOW_OPENGL;
    // A headless window is neither resizable nor high-DPI, so its drawable keeps to the requested
    // size instead of being scaled by the display.
    flags |= options.m_bHeadless ? SDL_WINDOW_HIDDEN : (SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    auto impl = std::make_unique<Impl>();
    impl->m_window = SDL_CreateWindow(options.m_strTitle.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      options.m_nWidth, options.m_nHeight, flags);
    if (!impl->m_window) {
        error = std::string("window creation failed: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    impl->m_context = SDL_GL_CreateContext(impl->m_window);
    if (!impl->m_context) {
        error = std::string("no OpenGL ES 3.0 context: ") + SDL_GetError();
        SDL_DestroyWindow(impl->m_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GL_MakeCurrent(impl->m_window, impl->m_context);
    // Opening a window switches the screen saver off; it stays off only when the game asked for that.
    Screen::ApplySleepTimeout();
    // An interval of 0 makes swaps return without waiting for the display's refresh, which a
    // hidden window has no use for.
    SDL_GL_SetSwapInterval(options.m_bVsync && !options.m_bHeadless ? 1 : 0);

    // The constructor is private, so std::make_unique cannot reach it.
    std::unique_ptr<Window> window(new Window());
    window->m_impl = std::move(impl);
    window->m_bHeadless = options.m_bHeadless;
    // The size kept is the drawable's in pixels, not the requested one. On a display with a scale
    // of 2, a 1280 by 720 window can give 2560 by 1440 here.
    SDL_GL_GetDrawableSize(window->m_impl->m_window, &window->m_nWidth, &window->m_nHeight);
    Screen::SetSize(window->m_nWidth, window->m_nHeight);
    s_current = window.get();
    // The count starts at 0 and the first window makes it 1. It is not lowered when a window
    // closes, so objects from a closed context can be told from current ones.
    ++s_nContextGeneration;
    Log::Infof("GL context: {} / {}", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
               reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return window;
}

// Does nothing before video is up. The chosen value stays in s_nSleepTimeout, and Create calls
// this again once its window exists. Any value other than NEVER_SLEEP, such as 30, leaves sleeping
// to the system.
void Screen::ApplySleepTimeout() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (s_nSleepTimeout == NEVER_SLEEP)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

void Screen::SetSleepTimeout(int seconds) {
    s_nSleepTimeout = seconds;
    ApplySleepTimeout();
}

bool Screen::KeepsDisplayAwake() { return SDL_WasInit(SDL_INIT_VIDEO) && !SDL_IsScreenSaverEnabled(); }

// The context goes before the window it was made for. The final call returns only this window's
// share of the video start-up, so the extra one taken in Create keeps the driver loaded.
Window::~Window() {
    if (s_current == this) s_current = nullptr;
    SDL_GL_DeleteContext(m_impl->m_context);
    SDL_DestroyWindow(m_impl->m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::Resize(int width, int height) {
    SDL_SetWindowSize(m_impl->m_window, width, height);
    SDL_GL_GetDrawableSize(m_impl->m_window, &m_nWidth, &m_nHeight);
    // Some window systems report the new size only through events; the requested size is the best guess.
    if (m_nWidth != width && m_bHeadless) {
        m_nWidth = width;
        m_nHeight = height;
    }
    Screen::SetSize(m_nWidth, m_nHeight);
}

// A string_view need not end in a zero byte, which SDL's C interface requires, hence the temporary
// string.
void Window::SetTitle(std::string_view title) { SDL_SetWindowTitle(m_impl->m_window, std::string(title).c_str()); }

void Window::SetTextInput(bool on) {
    if (on)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

void Window::SwapBuffers() { SDL_GL_SwapWindow(m_impl->m_window); }

void Window::Flush() { glFlush(); }

// Events of no interest are dropped and the loop goes on to the next one, so an empty result means
// that the queue has run dry, not that an unknown event was met. Callers can therefore poll until
// they get nothing.
std::optional<WindowEvent> Window::Poll() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        WindowEvent out;
        switch (e.type) {
            case SDL_QUIT:
                out.m_type = WindowEventType::Quit;
                return out;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    out.m_type = WindowEventType::FocusGained;
                    return out;
                }
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    out.m_type = WindowEventType::FocusLost;
                    return out;
                }
                // SDL sends this for size changes made by the program as well as by the user.
                // Width, height and Screen are updated before the event is returned, so a handler
                // already sees the new size.
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    SDL_GL_GetDrawableSize(m_impl->m_window, &m_nWidth, &m_nHeight);
                    Screen::SetSize(m_nWidth, m_nHeight);
                    out.m_type = WindowEventType::Resized;
                    out.m_nX = m_nWidth;
                    out.m_nY = m_nHeight;
                    return out;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                out.m_type = e.type == SDL_MOUSEBUTTONDOWN ? WindowEventType::MouseDown : WindowEventType::MouseUp;
                out.m_nX = e.button.x;
                out.m_nY = m_nHeight - 1 - e.button.y;
                out.m_nButton = FromSdlButton(e.button.button);
                return out;
            case SDL_MOUSEMOTION:
                out.m_type = WindowEventType::MouseMove;
                out.m_nX = e.motion.x;
                out.m_nY = m_nHeight - 1 - e.motion.y;
                return out;
            case SDL_MOUSEWHEEL:
                out.m_type = WindowEventType::MouseWheel;
                out.m_fWheel = e.wheel.preciseY;
                return out;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                out.m_type = e.type == SDL_KEYDOWN ? WindowEventType::KeyDown : WindowEventType::KeyUp;
                out.m_nKey = e.key.keysym.sym;
                out.m_strKeyName = SDL_GetKeyName(e.key.keysym.sym);
                // A held key sends further KeyDown events with this flag set; code that wants only
                // the first press must test it.
                out.m_bRepeat = e.key.repeat != 0;
                return out;
            case SDL_TEXTINPUT:
                out.m_type = WindowEventType::Text;
                out.m_strText = e.text.text;
                return out;
            default:
                break;
        }
    }
    return std::nullopt;
}

// Without a live window there is no context to ask, so the answer is 0. The drain below stops
// after eight reads, so it ends even if the driver goes on reporting errors.
std::uint32_t Window::TakeGlError() {
    if (!s_current) return 0;
    const GLenum first = glGetError();
    // Errors queue up one per kind; draining them keeps the next call about new ones.
    for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i) {
    }
    return first;
}

// Needs the window's context to be current. It leaves framebuffer 0 bound and the pack alignment
// at 1, so code that draws into another target must bind it again afterwards.
PixelImage Window::ReadPixels() const {
    PixelImage image;
    image.m_nWidth = m_nWidth;
    image.m_nHeight = m_nHeight;
    // Four bytes per pixel. Widening to size_t first keeps the product from overflowing int for
    // large sizes.
    image.m_pixels.resize(std::size_t(m_nWidth) * m_nHeight * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_nWidth, m_nHeight, GL_RGBA, GL_UNSIGNED_BYTE, image.m_pixels.data());
    return image;
}

bool Window::SavePng(const PixelImage& image, const std::string& path, std::string& error) {
    // The copy below trusts the size, so the buffer must hold exactly width * height * 4 bytes; a
    // 2 by 2 image needs 16.
    if (image.m_nWidth <= 0 || image.m_nHeight <= 0 ||
        image.m_pixels.size() != std::size_t(image.m_nWidth) * image.m_nHeight * 4) {
        error = "no image to save";
        return false;
    }
    const std::size_t stride = std::size_t(image.m_nWidth) * 4;
    // Row y goes to row height - 1 - y: with three rows, row 0 lands in row 2 and row 1 stays put.
    // The source image is left untouched.
    std::vector<std::uint8_t> topDown(image.m_pixels.size());
    for (int y = 0; y < image.m_nHeight; ++y)
        std::memcpy(&topDown[(image.m_nHeight - 1 - y) * stride], &image.m_pixels[y * stride], stride);
    if (!stbi_write_png(path.c_str(), image.m_nWidth, image.m_nHeight, 4, topDown.data(), int(stride))) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace Korvane::Engine
