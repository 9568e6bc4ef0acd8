// The weapon-unlock pop-up of the award prompts: the shard of a weapon recipe, and a bar that starts at the share
// of shards owned and, once the intro has played, grows to full while its count rises to the shards owned after
// the award. Its enter button opens the weapon window on the recipe, through the host.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/animation/animator.h"
#include "engine/math/math.h"
#include "engine/scene/component_type.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "ui/widgets/ui_specify_item.h"
#include "windows/prompts/ui_function_guide_popup.h"

namespace Korvane::Qev::UIStructure {

using Logic::FunctionGuide::WeaponUnlcokGuideData;

class UIWeaponUnlockMgr : public UIFunctionGuidePopup {
public:
    /// The bar's growth: this times the frame time of what is left, each frame.
    static constexpr float kBarSpeed = 10;
    /// Closer than this to full, the bar takes the full size.
    static constexpr float kBarSnap = 10;

    void ShowTip(std::shared_ptr<const WeaponUnlcokGuideData> data);
    void HideTip() override;
    std::shared_ptr<const GuideData> CurPrompt() const override { return m_CurUnlockData; }
    /// The text "cur/max" and the fill at that share of the full width (none when max <= 0).
    void SetBar(std::int32_t curVal, std::int32_t maxVal);

    bool IsPlayingEffect() const { return m_IsPlayingEffect; }
    Engine::Vec2 CurBarSize() const { return m_CurBarSize; }
    Engine::Vec2 MaxBarSize() const { return m_MaxBarSize; }

    static void DescribeFields(Engine::FieldList<UIWeaponUnlockMgr>& f);

protected:
    void Update() override;

private:
    friend class UIFunctionGuidePopup;

    /// Shards the recipe needs; 0 when the recipe is gone.
    std::int32_t NeedNum() const;
    void GrowBar(float dt);
    void ApplyBarSize();

    Engine::Ref<Engine::RectTransform> m_BarImg;
    Engine::Ref<Engine::RectTransform> m_BarSize;
    Engine::Ref<Engine::Text> m_BarTxt;
    Engine::Ref<Grid::UI_Specify_Item> m_MatItem;
    Engine::Ref<Engine::Animator> m_EffectAni;

    std::shared_ptr<const WeaponUnlcokGuideData> m_CurUnlockData;
    bool m_IsPlayingEffect = false;
    std::int32_t m_UnlockMatTgtNum = 0;
    Engine::Vec2 m_CurBarSize{0, 0};
    Engine::Vec2 m_MaxBarSize{0, 0};
};

}  // namespace Korvane::Qev::UIStructure
