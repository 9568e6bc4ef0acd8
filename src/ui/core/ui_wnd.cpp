#include "ui/core/ui_wnd.h"

#include "engine/scene/game_object.h"
#include "engine/widgets/canvas.h"
#include "ui/core/ui_mgr.h"
#include "ui/core/ui_task_host.h"

namespace Korvane::Qev::UIStructure {

void UIWnd::Awake() {
    if (auto* tips = GetComponent<SetUITipsCamera>())
        tips->SetCamera();
    else
        SetCamera();
    UIMgr::Instance().RegisterUI(this);
}

void UIWnd::SetCamera() {
    for (Engine::Canvas* canvas : GetGameObject().GetComponentsInChildren<Engine::Canvas>(true))
        AssignUICamera(*canvas, UICamera::Cam());
}

Engine::Task<> UIWnd::ShowWnd(UIWndInfo wndInfo) {
    m_bReadyShow = false;
    // One step of the window's preparation a frame, whatever it waits for. When the show request is withdrawn
    // meanwhile this task is no longer stepped and ReadyShow stays false.
    Engine::Task<> show = OnShowWnd(std::move(wndInfo));
    while (show.Step()) co_await Engine::NextFrame{};
    m_bReadyShow = true;
}

QEV_REGISTER_COMPONENT(UIPlainWnd)

}  // namespace Korvane::Qev::UIStructure
