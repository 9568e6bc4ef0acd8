// Two small pop-ups of the persistent UI. UI_Emerging_Item shows the icon of an item just gained with its count;
// the item-gain manager holds the one instance and tells it of each gain. UI_Emerging_Text is a text that rises
// and fades out over two seconds.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/animation/animator.h"
#include "engine/math/math.h"
#include "engine/scene/component_type.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "resources/data/item_data_mgr.h"

namespace Korvane::Qev::UIStructure {

class UI_Emerging_Item : public Engine::Component {
public:
    /// Shows the item's icon once its atlas is loaded (hidden meanwhile) and the text on the count label at once.
    void InitItemEmerging(const Data::Item::ItemInfo& info, std::string str);
    /// Gives back the icon sprite and the atlas reference of the shown item, forgets it, and hides the pop-up.
    void Clear();

    const std::optional<Data::Item::ItemInfo>& CurItemInfo() const { return m_CurItemInfo; }
    Engine::Image* Icon() const { return m_Icon.Get(); }
    Engine::Text* NumText() const { return m_NumText.Get(); }

    static void DescribeFields(Engine::FieldList<UI_Emerging_Item>& f);

protected:
    void OnDestroy() override;

private:
    void LoadItemIconSync();
    void OnCallBackLoadFinish(std::string atlasName);
    /// Gives back what the shown item holds: its sprite and its atlas reference (withdrawing a pending load).
    void ReleaseCurrent();

    Engine::Ref<Engine::Image> m_Icon;
    Engine::Ref<Engine::Text> m_NumText;
    Engine::Ref<Engine::Animator> m_Animation;
    std::optional<Data::Item::ItemInfo> m_CurItemInfo;
    std::unique_ptr<Engine::Sprite> m_sprite;  // cut from the atlas for the shown item; ours to destroy
};

class UI_Emerging_Text : public Engine::Component {
public:
    static constexpr float FLOAT_TIME = 1.5f;       // seconds of rising
    static constexpr float ALIVE_TOTAL_TIME = 2.f;  // seconds of life; the fade takes what follows the rise

    /// Starts the text rising from where its rectangle stands now.
    void InitFriendlyScore(std::string strText);
    /// Stops, puts the rectangle back at its start, full alpha, and hides the text.
    void Clear();

    bool IsRunning() const { return m_LoadFinished; }
    float AliveTime() const { return m_AliveTime; }

    static void DescribeFields(Engine::FieldList<UI_Emerging_Text>& f);

protected:
    void Awake() override;
    void Update() override;

private:
    Engine::Ref<Engine::Text> m_Score;
    Engine::Ref<Engine::RectTransform> m_RectTransform;
    Engine::Ref<Engine::CanvasGroup> m_CanvasGroup;
    float m_NeedMoveH = 0;  // layout units risen by the end of the rise
    float m_sFloatTime = FLOAT_TIME;
    float m_sAliveTotalTime = ALIVE_TOTAL_TIME;
    float m_AliveTime = 0;
    float m_PastTime = 0;
    bool m_LoadFinished = false;
    Engine::Vec3 m_BornPos{0, 0, 0};  // anchored x and y where the rise starts, and the depth
};

}  // namespace Korvane::Qev::UIStructure
