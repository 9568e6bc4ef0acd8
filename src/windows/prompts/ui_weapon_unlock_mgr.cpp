/*
 * Shows the material that unlocks a weapon and grows its bar from the recipe's current count to
 * full width. ShowTip measures the full size, sets the starting bar and count, and raises
 * m_IsPlayingEffect; Update waits for the intro and then calls GrowBar each frame. SetBar and
 * GrowBar both work on m_CurBarSize and leave it to ApplyBarSize to size the image.
 */
#include "windows/prompts/ui_weapon_unlock_mgr.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/common/shared_enums.h"
#include "engine/platform/time.h"
#include "systems/guide/guide_logic.h"
#include "systems/weapon/weapon_compound_data.h"

namespace Korvane::Qev::UIStructure {

namespace {

std::string CountText(std::int32_t cur, std::int32_t max) { return std::to_string(cur) + "/" + std::to_string(max); }

}  // namespace

void UIWeaponUnlockMgr::DescribeFields(Engine::FieldList<UIWeaponUnlockMgr>& f) {
    using M = UIWeaponUnlockMgr;
    using Engine::Need;
    DescribePopupFields(f);
    f.Add("m_BarImg", &M::m_BarImg, Need::Required)
        .Add("m_BarSize", &M::m_BarSize, Need::Required)
        .Add("m_BarTxt", &M::m_BarTxt, Need::Required)
        .Add("m_MatItem", &M::m_MatItem, Need::Required)
        .Add("m_EffectAni", &M::m_EffectAni);
}

std::int32_t UIWeaponUnlockMgr::NeedNum() const {
    const auto* recipe = m_CurUnlockData ? m_CurUnlockData->CompoundData() : nullptr;
    // Without a prompt or a recipe the need is 0, which SetBar turns into an empty bar.
    return recipe ? recipe->UnlockItemNeedNum() : 0;
}

void UIWeaponUnlockMgr::ShowTip(std::shared_ptr<const WeaponUnlcokGuideData> data) {
    if (!data) return;
    m_CurUnlockData = std::move(data);
    SetShown(true);
    const auto* recipe = m_CurUnlockData->CompoundData();
    if (m_MatItem) {
        m_MatItem->SetNagtiveSize(true);
        if (recipe)
            m_MatItem->RefreshItem(recipe->UnlockItemId());
        else
            m_MatItem->DestroyItem();
    }
    if (m_BarSize) {
        const Engine::Rect full = m_BarSize->LocalRect();
        // Must be measured before SetBar, which scales this width.
        m_MaxBarSize = {full.w, full.h};
    }
    SetBar(recipe ? recipe->UnlcokItemCurNum() : 0, NeedNum());
    m_UnlockMatTgtNum = m_CurUnlockData->CurNum;
    m_IsPlayingEffect = true;
    Logic::Guide::GuideLogic::CheckAndBeginGuide(Common::GuideBeginEvent::ShowUI,
                                                 static_cast<std::int32_t>(Common::UIEnum::FunctionGuideWeaponUI));
}

void UIWeaponUnlockMgr::SetBar(std::int32_t curVal, std::int32_t maxVal) {
    if (m_BarTxt) m_BarTxt->SetText(CountText(curVal, maxVal));
    if (m_BarImg) {
        const Engine::Rect fill = m_BarImg->LocalRect();
        m_CurBarSize = {fill.w, fill.h};
    }
    // With 3 of 10 on a bar 200 wide the fill is 60. A surplus is capped at full width, and a need
    // of 0 never reaches the division.
    const float share = maxVal <= 0 ? 0.0f : std::min(static_cast<float>(curVal) / static_cast<float>(maxVal), 1.0f);
    m_CurBarSize.x = m_MaxBarSize.x * share;
    ApplyBarSize();
}

void UIWeaponUnlockMgr::HideTip() {
    m_CurUnlockData.reset();
    if (m_MatItem) m_MatItem->DestroyItem();
    SetShown(false);
}

void UIWeaponUnlockMgr::Update() {
    if (!m_CurUnlockData) return;
    if (m_IsPlayingEffect) {
        if (IntroProgress(m_EffectAni.Get()) >= 1) m_IsPlayingEffect = false;
        // The bar holds still during the intro and starts on the frame after it ends.
        return;
    }
    GrowBar(Engine::Time::DeltaTime());
}

void UIWeaponUnlockMgr::GrowBar(float dt) {
    const float full = m_MaxBarSize.x;
    // The exact comparison works because the snap below assigns full itself; the second test also
    // keeps the division by full valid.
    if (m_CurBarSize.x == full || full <= 0) return;
    // Whole units, and at least one a frame: at a high frame rate the truncated step would otherwise reach 0
    // before the bar is close enough to snap.
    const float step = std::trunc(Engine::Math::Lerp(m_CurBarSize.x, full, dt * kBarSpeed));
    // With full 200 and a share of 0.125, a width of 60 goes to 77.5, cut to 77; at 195 the cut
    // step is 195 again, so the minimum makes it 196.
    float width = std::min(std::max(step, m_CurBarSize.x + 1), full);
    if (full - width < kBarSnap) {
        width = full;
        m_CurBarSize.y = m_MaxBarSize.y;
    }
    m_CurBarSize.x = width;
    // The count follows the width: 77 of 200 with a target of 10 gives 3.85, shown as 3, and the
    // full width gives exactly 10.
    const auto shown = static_cast<std::int32_t>(std::trunc(width / full * static_cast<float>(m_UnlockMatTgtNum)));
    if (m_BarTxt) m_BarTxt->SetText(CountText(shown, NeedNum()));
    ApplyBarSize();
}

void UIWeaponUnlockMgr::ApplyBarSize() {
    if (!m_BarImg) return;
    // Axis 0 is the width and axis 1 the height.
    m_BarImg->SetSizeWithCurrentAnchors(0, m_CurBarSize.x);
    m_BarImg->SetSizeWithCurrentAnchors(1, m_CurBarSize.y);
}

QEV_REGISTER_COMPONENT(UIWeaponUnlockMgr)

}  // namespace Korvane::Qev::UIStructure
