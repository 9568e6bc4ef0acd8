// The window shown while the main player lies dead: the hits taken since the last revival, oldest first, and two
// ways out, a revive at the dungeon's birth point after a rewarded advert (once per dungeon entry) and a return to
// the lobby city, after which the dungeon entrance opens. The player logic opens it with the damage history and
// hides it when the player revives.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/template.h"
#include "engine/scene/component_type.h"
#include "engine/scene/transform.h"
#include "engine/widgets/event_system.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/scroll_rect.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "player/entity/main_player.h"
#include "ui/core/ui_wnd.h"

namespace Korvane::Qev::UIStructure {

/// One line of the death window's list. Drags on a line are handed to the callbacks, which the window points at
/// its scroll view, so that dragging a line scrolls the list.
class UI_DeathInfo_Item : public Engine::Component, public Engine::UIEventHandler {
public:
    using DragCallback = std::function<void(Engine::PointerEventData&)>;

    Engine::Text* Label() const { return m_txtData.Get(); }
    void SetText(std::string text);

    DragCallback m_onBeginDrag;
    DragCallback m_onDrag;
    DragCallback m_onEndDrag;

    Engine::UIEventMask HandledEvents() const override;
    void OnUIEvent(Engine::UIEvent kind, Engine::PointerEventData& data) override;
    static void DescribeFields(Engine::FieldList<UI_DeathInfo_Item>& f);

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::Text> m_txtData;
};

class UI_Death_Wnd : public UIWnd {
public:
    /// Preference key of the advert revive, followed by the role id: 0 (or none) available, 1 used.
    static constexpr std::string_view AD_REVIVE_KEY = "enter_gamecopy_map_ad_";
    static constexpr std::int64_t TICKS_PER_SECOND = 10'000'000;
    static constexpr std::int32_t AD_REVIVE_USED = 1;

    /// The list's texts: one a hit, in list order, seconds counted back from now (local clock ticks).
    static std::vector<std::string> BuildLines(const std::vector<Logic::Player::PlayerDeathHistory>& history,
                                               std::int64_t now);
    static std::string AdReviveKey(std::int64_t roleId) { return std::string(AD_REVIVE_KEY) + std::to_string(roleId); }

    Engine::Task<> OnShowWnd(UIWndInfo wndInfo) override;
    void OnHideWnd() override;

    /// Shows one line a text, reusing the lines made before and making the missing ones.
    void RefreshGrid(const std::vector<std::string>& lines);
    /// Hides every line made.
    void ClearGrid();
    void OnMissionPlayAdvClick();
    void OnMissionQuitClick();

    const std::vector<Engine::Ref<UI_DeathInfo_Item>>& DeathItemList() const { return m_DeathItemList; }
    Engine::Button* PlayAdvButton() const { return m_MissionPlayAdvBtn.Get(); }
    Engine::Button* QuitButton() const { return m_MissionQuitBtn.Get(); }

    static void DescribeFields(Engine::FieldList<UI_Death_Wnd>& f);

protected:
    void Awake() override;

private:
    /// The advert granted its reward: the revive is used for this entry and the player goes back to the birth point.
    void OnAdRewarded();
    UI_DeathInfo_Item* NewLine();

    Engine::Ref<Engine::Template> m_DeathItem;  // one line, a UI_DeathInfo_Item at its root
    Engine::Ref<Engine::ScrollRect> m_ScrollRect;
    Engine::Ref<Engine::RectTransform> m_DeathInfoParent;
    Engine::Ref<Engine::Button> m_MissionQuitBtn;
    Engine::Ref<Engine::Button> m_MissionPlayAdvBtn;
    std::vector<Engine::Ref<UI_DeathInfo_Item>> m_DeathItemList;
};

}  // namespace Korvane::Qev::UIStructure
