// A runtime with the persistent UI pieces the window manager leans on (the UI task host and the loading
// indicator), window scenes that tests declare by id, and the game's log captured.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/log/debug_ex.h"
#include "engine/platform/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "ui/core/cursor_mgr.h"
#include "ui/core/loading_mgr.h"
#include "ui/core/ui_mgr.h"
#include "ui/core/ui_task_host.h"
#include "ui/core/ui_wnd.h"

namespace Korvane::Qev::UIStructure::Testing {

/// A window whose preparation lasts m_nShowSteps frames and which records what it was shown with.
class TestWnd : public UIWnd {
public:
    Engine::Task<> OnShowWnd(UIWndInfo info) override {
        ++m_nShows;
        const int* arg = info.ExDataAs<int>();
        m_nLastArg = arg ? *arg : -1;
        for (int i = 0; i < m_nShowSteps; ++i) co_await Engine::Seconds{100};  // every step costs one frame
        ++m_nShowsDone;
    }
    void OnHideWnd() override {
        ++m_nHides;
        if (m_hideLog) m_hideLog->push_back(UIID());
    }
    void Setup(UIFlag id, bool needCursor, int showSteps) {
        m_UIID = id;
        m_NeedCursor = needCursor;
        m_nShowSteps = showSteps;
    }

    int m_nShows = 0, m_nShowsDone = 0, m_nHides = 0, m_nLastArg = 0, m_nShowSteps = 0;
    std::vector<UIFlag>* m_hideLog = nullptr;
};

/// How a declared window scene behaves.
struct WndSpec {
    bool m_bNeedCursor = true;
    int m_nShowSteps = 0;
    bool m_bRegisters = true;  // false: the scene holds no window
};

class UICoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        UIMgr::Instance().Clear();
        CursorMgr::HideVolient();
        Common::DebugEx::Clear();
        Engine::Log::Pump();
        Engine::Log::SetHook([this](const Engine::LogRecord& r) { m_log.push_back(r.m_strText); });
        m_runtime = std::make_unique<Engine::Runtime>();
        m_host = &Engine::GameObject::Create("UITaskHost").AddComponent<UITaskHost>();
        m_loading = &Engine::GameObject::Create("Loading").AddComponent<LoadingMgr>();
    }
    void TearDown() override {
        m_runtime.reset();
        UIMgr::Instance().Clear();
        CursorMgr::HideVolient();
        Engine::Log::SetHook({});
        Common::DebugEx::Clear();
    }

    /// Makes the window scene of id loadable; each load builds a fresh TestWnd.
    void DeclareWnd(UIFlag id, WndSpec spec = {}) {
        m_runtime->Scenes().RegisterSource(
            std::string(UIFlagName(id)), [this, id, spec](Engine::Scene& scene, std::string&) {
                ++m_loads[id];
                auto& go = Engine::GameObject::Create(std::string(UIFlagName(id)), &scene);
                if (!spec.m_bRegisters) return true;
                m_runtime->BeginAwakeBatch();
                auto& wnd = go.AddComponent<TestWnd>();
                wnd.Setup(id, spec.m_bNeedCursor, spec.m_nShowSteps);
                wnd.m_hideLog = &m_hides;
                m_runtime->EndAwakeBatch();
                return true;
            });
    }
    TestWnd* Wnd(UIFlag id) { return dynamic_cast<TestWnd*>(UIMgr::Instance().GetUIWnd(id)); }
    void Show(UIFlag id, int arg = 0, UIFlag parent = UIFlag::ui_none) {
        m_host->StartTask(UIMgr::Instance().ShowUISync(id, arg, {}, parent));
    }
    /// Shows id and runs frames until its request has ended.
    void ShowNow(UIFlag id, int arg = 0, UIFlag parent = UIFlag::ui_none) {
        Show(id, arg, parent);
        for (int i = 0; i < 20 && !UIMgr::Instance().PendingList().empty(); ++i) Frames();
    }
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) m_runtime->RunFrame();
    }
    bool Logged(std::string_view part) {
        while (Common::DebugEx::PendingCount() > 0) Common::DebugEx::Process();
        Engine::Log::Pump();
        return std::any_of(m_log.begin(), m_log.end(),
                           [part](const std::string& s) { return s.find(part) != std::string::npos; });
    }
    /// The indicator is down and shortcuts are free again.
    void ExpectIdle() {
        EXPECT_EQ(m_loading->InUsing(), 0);
        EXPECT_FALSE(m_loading->GetGameObject().ActiveSelf());
        EXPECT_FALSE(UIMgr::Instance().IgnoreShortcutKey());
        EXPECT_TRUE(UIMgr::Instance().PendingList().empty());
    }

    std::unique_ptr<Engine::Runtime> m_runtime;
    UITaskHost* m_host = nullptr;
    LoadingMgr* m_loading = nullptr;
    std::map<UIFlag, int> m_loads;
    std::vector<UIFlag> m_hides;
    std::vector<std::string> m_log;
};

}  // namespace Korvane::Qev::UIStructure::Testing
