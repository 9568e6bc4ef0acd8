// The calls that the connection layer, the phone SDK glue and the log's tips logic make into the UI overlays,
// which live in a library above them. The overlays install their entry points as the program starts; a program
// built without the UI (the server, the lower layers' tests) keeps the empty ones, and each call does nothing.
#pragma once

#include <string>

namespace Korvane::Qev::Common {

struct OverlayBridge {
    /// The reply-wait panel's direct show or hide; safe from any thread.
    static inline void (*SetWaitPanel)(bool bShow) = nullptr;
    /// Queues a fading tip; main thread only.
    static inline void (*ShowFadeTip)(std::string text) = nullptr;

    static void SetWaitPanelActive(bool bShow) {
        if (SetWaitPanel) SetWaitPanel(bShow);
    }
    static void FadeTip(std::string text) {
        if (ShowFadeTip) ShowFadeTip(std::move(text));
    }
};

}  // namespace Korvane::Qev::Common
