/*
 * Plays the level-up prompt as a chain of steps driven by Update: the intro, the old level's bar,
 * the new level's bar, the growing number, then the character stage. ShowTip copies the prompt's
 * levels and experience and resets the flags; m_IsRuningOldExp, m_IsRuningLVTxtEffect and
 * m_AllEffectEnd then tell which step is due. The last step and a tap on the background both end
 * in EndEffect, which starts the coroutine that swaps the effect part for the stage and builds the
 * figure. HideTip stops that coroutine and destroys the figure.
 */
#include "windows/prompts/ui_lv_up_mgr.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "core/common/shared_enums.h"
#include "core/log/debug_ex.h"
#include "engine/math/math.h"
#include "engine/platform/time.h"
#include "player/entity/main_player.h"
#include "player/logic/player_logic.h"
#include "player/preview/ui_player.h"
#include "resources/data/map_data_mgr.h"
#include "resources/data/static_data.h"
#include "systems/guide/guide_logic.h"

namespace Korvane::Qev::UIStructure {

using Common::DebugEx;
using Logic::Player::PlayerLogic;

namespace {

// Callers pass a level plus one, because the next level's row holds the experience the bar is
// measured against; they take null to mean there is no next level.
const Data::RoleLv::RoleLevelInfo* LevelRow(std::int32_t level) {
    return Data::StaticData::RoleLvMgr().GetRoleLevelInfo(level);
}

/// The share of a level's experience, as the bar's fill.
float ShareOf(std::int32_t exp, const Data::RoleLv::RoleLevelInfo& next) {
    // With 600 needed, 150 gives 0.25. A row that needs no experience counts as full, which also
    // avoids a division by zero.
    return next.Experience > 0 ? static_cast<float>(exp) / static_cast<float>(next.Experience) : 1.0f;
}

}  // namespace

void UILVUpMgr::DescribeFields(Engine::FieldList<UILVUpMgr>& f) {
    using M = UILVUpMgr;
    using Engine::Need;
    DescribePopupFields(f);
    f.Add("m_BlockObj", &M::m_BlockObj, Need::Required)
        .Add("m_LvUpObj", &M::m_LvUpObj, Need::Required)
        .Add("m_ExpBar", &M::m_ExpBar, Need::Required)
        .Add("m_LvTxt", &M::m_LvTxt, Need::Required)
        .Add("m_LvTxtTrfans", &M::m_LvTxtTrfans, Need::Required)
        .Add("m_LvTgtSize", &M::m_LvTgtSize)
        .Add("m_LvTgtColor", &M::m_LvTgtColor)
        .Add("m_LvOldColor", &M::m_LvOldColor)
        .Add("m_LvUpAni", &M::m_LvUpAni)
        .Add("m_EffectObj", &M::m_EffectObj, Need::Required)
        .Add("m_EffectSpeed", &M::m_EffectSpeed)
        .Add("m_StartPreOfLvEffect", &M::m_StartPreOfLvEffect)
        .Add("m_NodeEffect", &M::m_NodeEffect, Need::Required)
        .Add("m_NodeGuide", &M::m_NodeGuide, Need::Required)
        .Add("m_GuideLvTxt", &M::m_GuideLvTxt, Need::Required)
        .Add("m_GuideLvCanvasGroup", &M::m_GuideLvCanvasGroup, Need::Required)
        .Add("m_Effectfoot", &M::m_Effectfoot)
        .Add("m_ModleParenTrans", &M::m_ModleParenTrans, Need::Required);
}

void UILVUpMgr::Start() {
    UIFunctionGuidePopup::Start();
    if (m_BlockObj)
        UIEventListener::Get(*m_BlockObj).onPointDown = PointerCallback::Bind(this, &UILVUpMgr::OnBlockClick);
}

Logic::Player::UICommonPlayer* UILVUpMgr::Role() const { return m_Role.Get(); }

// ---- Showing and hiding

void UILVUpMgr::ShowTip(std::shared_ptr<const LvUpGuideData> data) {
    if (!data) return;
    // The flags go back first, since the same object serves one prompt after another and
    // m_AllEffectEnd is still true from the last one that ran to its end.
    m_IsRuningOldExp = false;
    m_IsRuningLVTxtEffect = false;
    m_AllEffectEnd = false;
    m_TgtExpPre = 0;
    m_OldLv = data->OldLv;
    m_OldExp = data->OldExp;
    m_NewLv = data->Nowlv;
    m_NewExp = data->NowExp;
    m_CurLvData = std::move(data);
    InitStartExpBar();
    ShowLevel(m_OldLv, m_LvOldColor);
    SetNumberScale(1);
    if (m_LvUpObj) m_LvUpObj->SetActive(false);
    if (m_EffectObj) m_EffectObj->SetActive(true);
    if (m_NodeEffect) m_NodeEffect->SetActive(true);
    if (m_Effectfoot) m_Effectfoot->SetActive(true);
    if (m_NodeGuide) m_NodeGuide->SetActive(false);
    SetShown(true);
}

void UILVUpMgr::InitStartExpBar() {
    if (const auto* next = LevelRow(m_OldLv + 1)) {
        if (m_ExpBar) m_ExpBar->SetFillAmount(ShareOf(m_OldExp, *next));
        m_TgtExpPre = 1;
        m_IsRuningOldExp = true;
    } else {
        // The target stays 0 and m_IsRuningOldExp false, so BarStep empties the bar and goes
        // straight on to the number.
        DebugEx::LogError("UILVUpMgr InitStartExpBar, get next Lv fail, curLv = " + std::to_string(m_OldLv));
    }
}

void UILVUpMgr::HideTip() {
    m_CurLvData.reset();
    // Stopped before DestroyRole, so the coroutine cannot resume and go on filling a stage that
    // has been put away.
    StopTask(kGuideTask);
    for (Engine::GameObject* part : {m_LvUpObj.Get(), m_NodeEffect.Get(), m_NodeGuide.Get()})
        if (part) part->SetActive(false);
    SetShown(false);
    DestroyRole();
}

void UILVUpMgr::DestroyRole() {
    if (m_Role) m_Role->DestroyPlayer();
    m_Role = nullptr;
}

// ---- The effects, one step a frame

void UILVUpMgr::Update() {
    const float dt = Engine::Time::DeltaTime();
    if (!m_AllEffectEnd && m_CurLvData) {
        // The inactive level part doubles as the sign that the intro is still running; the bar
        // starts on the frame after it is shown.
        if (m_LvUpObj && !m_LvUpObj->ActiveSelf()) {
            if (m_LvUpAni) m_StateInfo = m_LvUpAni->GetCurrentStateInfo(0);
            if (IntroProgress(m_LvUpAni.Get()) >= m_StartPreOfLvEffect) m_LvUpObj->SetActive(true);
        } else {
            BarStep(dt);
            NumberStep(dt);
        }
    }
    // Outside the block above because the fade belongs to the stage, after m_AllEffectEnd is set.
    // WaitShowGuideSync starts it by setting alpha to 0; at 0.1 s a frame it goes 0, 0.1, 0.19 and
    // takes 1 once within kSnap.
    if (auto* group = m_GuideLvCanvasGroup.Get(); group && group->Alpha() < 1) {
        const float alpha = Engine::Math::Lerp(group->Alpha(), 1.0f, dt);
        group->SetAlpha(1 - alpha <= kSnap ? 1.0f : alpha);
    }
}

// Eases the fill by a share of what is left: from 0.5 towards 1 with speed 4 and a 0.05 s frame it
// goes to 0.6, then 0.68. Such steps shrink without arriving, hence the snap.
void UILVUpMgr::BarStep(float dt) {
    if (m_IsRuningLVTxtEffect || m_AllEffectEnd || !m_ExpBar) return;
    const float fill = Engine::Math::Lerp(m_ExpBar->FillAmount(), m_TgtExpPre, m_EffectSpeed * dt);
    m_ExpBar->SetFillAmount(fill);
    if (m_TgtExpPre - fill > kSnap) return;
    m_ExpBar->SetFillAmount(m_TgtExpPre);
    // The bar gets a second run when the new level already has experience; otherwise the number
    // follows at once. Clearing the flag keeps the second run from starting a third.
    if (m_IsRuningOldExp && m_NewExp > 0) {
        m_IsRuningOldExp = false;
        RestartBarAtNewLevel();
    } else {
        StartNumberEffect();
    }
}

void UILVUpMgr::RestartBarAtNewLevel() {
    if (const auto* next = LevelRow(m_NewLv + 1)) {
        if (m_ExpBar) m_ExpBar->SetFillAmount(0);
        m_TgtExpPre = ShareOf(m_NewExp, *next);
    } else {
        m_TgtExpPre = 1;
    }
}

void UILVUpMgr::StartNumberEffect() {
    // From here BarStep returns early and NumberStep takes over, already within the same frame.
    m_IsRuningLVTxtEffect = true;
    ShowLevel(m_NewLv, m_LvTgtColor);
    SetNumberScale(1);
}

// Grows the number from 1 towards m_LvTgtSize, with 1.5 and a step share of 0.2 as 1, 1.1, 1.18. A
// target at or below the current scale counts as reached on the first step.
void UILVUpMgr::NumberStep(float dt) {
    if (!m_IsRuningLVTxtEffect || m_AllEffectEnd) return;
    float scale = Engine::Math::Lerp(m_TempSize, m_LvTgtSize, m_EffectSpeed * dt);
    const bool reached = m_LvTgtSize - scale <= kSnap;
    if (reached) scale = m_LvTgtSize;
    SetNumberScale(scale);
    if (reached) EndEffect();
}

void UILVUpMgr::ShowLevel(std::int32_t level, const Engine::Color& color) {
    if (!m_LvTxt) return;
    m_LvTxt->SetText(std::to_string(level));
    m_LvTxt->SetColor(color);
}

void UILVUpMgr::SetNumberScale(float scale) {
    // Kept as the starting point of the next NumberStep, so the scale is never read back from the
    // transform.
    m_TempSize = scale;
    if (m_LvTxtTrfans) m_LvTxtTrfans->GetTransform().SetLocalScale(Engine::Vec3{1, 1, 1} * scale);
}

void UILVUpMgr::OnBlockClick(PointerEventData&) {
    // EndEffect sets m_AllEffectEnd at once, so a second tap cannot start the stage again.
    if (!GetGameObject().ActiveInHierarchy() || m_AllEffectEnd || !m_CurLvData) return;
    if (m_LvUpAni) {
        const Engine::AnimatorStateInfo state = m_LvUpAni->GetCurrentStateInfo(0);
        // Normalized time 1 puts the current state at its end instead of cutting the intro off
        // midway.
        m_LvUpAni->Play(state.m_nNameHash, 0, 1);
    }
    if (m_EffectObj) m_EffectObj->SetActive(false);
    if (m_LvUpObj) m_LvUpObj->SetActive(true);
    // Called for the target it computes; the fill it resets to 0 is overwritten on the next line.
    RestartBarAtNewLevel();
    if (m_ExpBar) m_ExpBar->SetFillAmount(m_TgtExpPre);
    m_IsRuningOldExp = false;
    ShowLevel(m_NewLv, m_LvTgtColor);
    SetNumberScale(m_LvTgtSize);
    EndEffect();
}

// ---- The character stage

void UILVUpMgr::EndEffect() {
    m_AllEffectEnd = true;
    m_IsRuningLVTxtEffect = false;
    // A stage coroutine left from before must not run beside the new one, as both would create and
    // destroy m_Role.
    StopTask(kGuideTask);
    StartTask(WaitShowGuideSync(), std::string(kGuideTask));
}

// The figure is awaited before the clip, the text and the guide event, so these come when the body
// is built. m_Role is tested again because CreateRoleSync leaves it null without a parent or a
// main player.
Engine::Task<> UILVUpMgr::WaitShowGuideSync() {
    if (m_NodeEffect) m_NodeEffect->SetActive(false);
    if (m_NodeGuide) m_NodeGuide->SetActive(true);
    co_await CreateRoleSync();
    if (m_Role) m_Role->PlayAni(std::string(kLevelUpClip), Engine::WrapMode::Once);
    if (m_Effectfoot) m_Effectfoot->SetActive(true);
    if (m_GuideLvTxt) m_GuideLvTxt->SetText(fmt::format(fmt::runtime(kGuideLvFormat), m_NewLv));
    if (m_GuideLvCanvasGroup) m_GuideLvCanvasGroup->SetAlpha(0);
    Logic::Guide::GuideLogic::CheckAndBeginGuide(Common::GuideBeginEvent::ShowUI,
                                                 static_cast<std::int32_t>(Common::UIEnum::FunctionGuideAttrUI));
}

Engine::Task<> UILVUpMgr::CreateRoleSync() {
    Engine::GameObject* parent = m_ModleParenTrans.Get();
    if (!parent) co_return;
    DestroyRole();
    // Hidden while the body is built, so no half-made figure shows; each way out below turns the
    // parent on again.
    parent->SetActive(false);
    Logic::Player::MainPlayer* mainPlayer = PlayerLogic::GetMainPlayer();
    if (!mainPlayer) {
        parent->SetActive(true);
        co_return;
    }
    auto& object = Engine::GameObject::Create(std::string(kRoleObjectName), parent->GetTransform());
    object.GetTransform().SetLocalScale(Engine::Vec3{1, 1, 1} * kRoleScale);
    object.GetTransform().SetLocalPosition(kRolePosition);
    object.GetTransform().SetLocalEulerAngles(kRoleEuler);
    auto& role = object.AddComponent<Logic::Player::UICommonPlayer>();
    // Stored before the wait, so that HideTip can destroy a figure whose body is still being
    // built.
    m_Role = &role;
    role.CopyLookOf(*mainPlayer);
    co_await role.CreateBody(true);
    // Read from the field again, since the parent may have gone during the wait and the local
    // pointer would not tell.
    if (m_ModleParenTrans) m_ModleParenTrans->SetActive(true);
}

QEV_REGISTER_COMPONENT(UILVUpMgr)

}  // namespace Korvane::Qev::UIStructure
