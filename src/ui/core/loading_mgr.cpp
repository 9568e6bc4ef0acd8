/*
 * Both covers are scene components found through a class-wide reference that Awake sets and
 * OnDestroy clears; the static entry points look it up and pass the work to the instance.
 * LoadingMgr turns show and hide requests into a count and switches its object at the first and
 * last of them. For SwitchingMgr, a showing resets the bar, activates the object and then waits
 * for the picture. After that SetSwitchProgress just moves a target, and FixedUpdate brings bar
 * and percentage text towards it.
 */
#include "ui/core/loading_mgr.h"

#include <algorithm>

#include "core/common/narrowing.h"
#include "core/log/debug_ex.h"
#include "core/logic/resource_logic.h"
#include "engine/platform/time.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "resources/loaders/typed_loaders.h"
#include "ui/core/ui_mgr.h"

namespace Korvane::Qev::UIStructure {

// ---- LoadingMgr ----

void LoadingMgr::Awake() {
    // Registered before the object is switched off: the cover starts hidden, and ShowLoading finds
    // it through this reference.
    m_Instance = this;
    GetGameObject().SetActive(false);
}

void LoadingMgr::OnDestroy() {
    // Clears the reference only if it still points here, so the end of an older component does not
    // unregister a newer one.
    if (m_Instance.Get() == this) m_Instance.Reset();
}

void LoadingMgr::ShowLoading(bool bShow) {
    LoadingMgr* mgr = m_Instance.Get();
    if (!mgr) return;
    if (bShow)
        mgr->ShowOne();
    else
        mgr->HideOne();
}

void LoadingMgr::HideViolently() {
    LoadingMgr* mgr = m_Instance.Get();
    if (!mgr) return;
    mgr->HideAll();
    // Called directly for its one effect, letting go of m_Instance; the component is not destroyed
    // by this.
    mgr->OnDestroy();
}

void LoadingMgr::ShowOne() {
    // The first request activates the object and blocks the shortcuts; overlapping ones just raise
    // the count.
    if (m_nInUsing <= 0) {
        GetGameObject().SetActive(true);
        m_nInUsing = 1;
        UIMgr::Instance().SetIgnoreShortcutKey(true);
        return;
    }
    ++m_nInUsing;
}

void LoadingMgr::HideOne() {
    if (m_nInUsing > 0) {
        --m_nInUsing;
        // After two shows the first hide takes the count from 2 to 1 and stops here; the second
        // reaches 0 and goes on to hide.
        if (m_nInUsing >= 1) return;
    }
    // Unbalanced hides are absorbed: they hide again and clear the shortcut block.
    GetGameObject().SetActive(false);
    UIMgr::Instance().SetIgnoreShortcutKey(false);
}

void LoadingMgr::HideAll() {
    m_nInUsing = 0;
    GetGameObject().SetActive(false);
}

QEV_REGISTER_COMPONENT(LoadingMgr)

// ---- SwitchingMgr ----

void SwitchingMgr::DescribeFields(Engine::FieldList<SwitchingMgr>& f) {
    f.Add("m_SwitchingLoadT", &SwitchingMgr::m_SwitchingLoadT, Engine::Need::Required);
    f.Add("m_ProgressBar", &SwitchingMgr::m_ProgressBar, Engine::Need::Required);
    f.Add("m_ProgressTxt", &SwitchingMgr::m_ProgressTxt, Engine::Need::Required);
    f.Add("m_TextureName", &SwitchingMgr::m_TextureName);
}

void SwitchingMgr::Awake() {
    s_Instance = this;
    GetGameObject().SetActive(false);
}

void SwitchingMgr::OnDestroy() {
    if (m_LoadedTexture) {
        // The picture lets go of the texture before it is given back to the loader.
        // m_LoadedTexture is set after a successful load alone, so a screen that never got its
        // picture unloads nothing.
        if (auto* picture = m_SwitchingLoadT.Get()) picture->SetTexture(nullptr);
        m_LoadedTexture.Reset();
        Loader::TextureLoader::Instance().UnloadTexture(m_TextureName);
    }
    if (s_Instance.Get() == this) s_Instance.Reset();
}

Engine::Task<> SwitchingMgr::PrepareSwitch() {
    if (SwitchingMgr* mgr = s_Instance.Get()) co_await mgr->ShowLoadingTexture(mgr->m_TextureName);
}

Engine::Task<> SwitchingMgr::ShowSwitching(std::int32_t startVal, std::int32_t frameRate) {
    SwitchingMgr* mgr = s_Instance.Get();
    if (!mgr) co_return;
    co_await mgr->ShowOne(startVal, frameRate);
    // During start-up the screen stays until the resource chain is done.
    while (!Logic::Ress::ResourceLogic::IsResReady()) co_await Engine::NextFrame{};
}

void SwitchingMgr::SetSwitchProgress(std::int32_t maxVal) {
    // Percent becomes the bar's 0 to 1 scale: 45 gives 0.45, and 150 is cut to 1.
    if (SwitchingMgr* mgr = s_Instance.Get())
        mgr->m_CurProgressVal = std::min(static_cast<float>(maxVal) / 100.0f, 1.0f);
}

void SwitchingMgr::HideSwitching() {
    if (SwitchingMgr* mgr = s_Instance.Get()) mgr->HideOne();
}

Engine::Task<> SwitchingMgr::ShowOne(std::int32_t startVal, std::int32_t frameRate) {
    m_IsShowing = true;
    // Progress and activation come before the wait, so the screen is up at its start value while
    // the picture may still be loading.
    ResetProgress(startVal, frameRate);
    GetGameObject().SetActive(true);
    co_await ShowLoadingTexture(m_TextureName);
}

void SwitchingMgr::HideOne() {
    GetGameObject().SetActive(false);
    m_IsShowing = false;
}

// The name is taken by value, so the coroutine keeps its own copy across the wait even if the
// component that holds m_TextureName goes away.
Engine::Task<> SwitchingMgr::ShowLoadingTexture(std::string textureName) {
    if (textureName.empty()) {
        Common::DebugEx::LogError("SwitchingControl ShowLoadingTexture failed, textureName can not be null.",
                                  ERR_NO_TEXTURE_NAME);
        co_return;
    }
    if (m_LoadedTexture) co_return;  // the picture is loaded once
    const Engine::Ref<SwitchingMgr> self = this;
    auto& loader = Loader::TextureLoader::Instance();
    co_await loader.LoadTextureSync(textureName, false);
    // The component may have been destroyed during the load; no member may be touched before this
    // test.
    if (!self) co_return;
    Engine::Texture* texture = loader.GetTexture(textureName);
    if (!texture) {
        Common::DebugEx::LogError("SwitchingControl ShowLoadingTexture failed, texture can not be null." + textureName,
                                  ERR_NO_TEXTURE);
        // The failed load is given back now, so a later showing asks again instead of holding a dead reference.
        loader.UnloadTexture(textureName);
        co_return;
    }
    m_LoadedTexture = texture;
    if (auto* picture = m_SwitchingLoadT.Get()) picture->SetTexture(texture);
}

// Sets bar and target to the same value, so the bar stands still until a higher target arrives.
// Unlike FixedUpdate, this can move the bar backwards for a new showing.
void SwitchingMgr::ResetProgress(std::int32_t val, std::int32_t frameRate) {
    m_CurProgressVal = static_cast<float>(val) / 100.0f;
    m_CurFrameRate = static_cast<float>(frameRate);
    if (auto* bar = m_ProgressBar.Get()) bar->SetValue(m_CurProgressVal);
    ShowPercent(val);
}

void SwitchingMgr::ShowPercent(std::int32_t percent) {
    if (auto* text = m_ProgressTxt.Get()) text->SetText(std::to_string(percent) + "%");
}

// One step is the physics interval divided by m_CurFrameRate: at 0.02 seconds and a rate of 2 the
// bar gains 0.01, so the full length takes 100 steps.
void SwitchingMgr::FixedUpdate() {
    Engine::Slider* bar = m_ProgressBar.Get();
    if (!bar || bar->Value() >= m_CurProgressVal) return;
    // The bar keeps the value within its range; the last step may pass the target by up to one increment.
    bar->SetValue(bar->Value() + Engine::Time::FixedDeltaTime() / m_CurFrameRate);
    // The text follows the bar and not the target, and cuts off fractions: 0.459 reads 45%.
    ShowPercent(Common::TruncateWrap<std::int32_t>(bar->Value() * 100.0f));
}

QEV_REGISTER_COMPONENT(SwitchingMgr)

}  // namespace Korvane::Qev::UIStructure
