/*
 * Scrolls the map picture under a mask so that the main player stays at the mask's centre, and
 * ties that picture to the window's show and hide. Showing initialises the terrain view with the
 * map id from the window's data, hangs it under the control's map parent and activates the
 * control. From then on the control's Update moves the parent when the player's position differs
 * from the cached one. Hiding releases the terrain before the base class hides the window.
 */
#include "windows/world/map/ui_minimap_wnd.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "player/entity/main_player.h"
#include "player/logic/player_logic.h"
#include "windows/world/map/ui_map_terrain.h"
#include "windows/world/world_place.h"
#include "world/map/ui_map_logic.h"

namespace Korvane::Qev::UIStructure {

namespace {

using Logic::Map::UIMapLogic;

/// d kept within plus or minus limit, its sign kept.
float ClampOffset(float d, float limit) { return std::clamp(d, -limit, limit); }

}  // namespace

// ---- UI_MiniMap_Ctrl ----

void UI_MiniMap_Ctrl::DescribeFields(Engine::FieldList<UI_MiniMap_Ctrl>& f) {
    f.Add("m_transMapParent", &UI_MiniMap_Ctrl::m_transMapParent, Engine::Need::Required)
        .Add("m_objNavigationFlag", &UI_MiniMap_Ctrl::m_objNavigationFlag)
        .Add("m_rtMask", &UI_MiniMap_Ctrl::m_rtMask, Engine::Need::Required);
}

Engine::Transform* UI_MiniMap_Ctrl::TransMapParent() const {
    return m_transMapParent ? &m_transMapParent->GetTransform() : nullptr;
}

void UI_MiniMap_Ctrl::Start() {
    m_v2HalfPixelMapSize = UIMapLogic::PixelMapSize() / 2.0f;
    if (m_rtMask) m_v2HalfMaskSize = m_rtMask->Size() / 2.0f;
}

void UI_MiniMap_Ctrl::Update() {
    // A player that no longer exists is looked up again, and the cache is dropped so that a new
    // player at the old one's position still gets a refresh.
    if (!Logic::Player::Exists(m_MainPlayer)) {
        m_MainPlayer = Logic::Player::PlayerLogic::GetMainPlayer();
        m_bCached = false;
        if (!m_MainPlayer) return;
    }
    const Engine::Vec3 position = m_MainPlayer->Position();
    if (m_bCached && position == m_v3CachePos) return;
    m_v3CachePos = position;
    m_bCached = true;
    Refresh(position);
}

void UI_MiniMap_Ctrl::Refresh(const Engine::Vec3& worldPos) {
    ++m_nUpdateCount;
    // The map may have been entered since the control started.
    m_v2HalfPixelMapSize = UIMapLogic::PixelMapSize() / 2.0f;
    const auto w = static_cast<float>(UIMapLogic::ElementWidth());
    // With 4 pixels per block column and half the map 200 pixels, a player at x = 60 has map x 60
    // * 4 - 200 = 40, so the parent moves to x = -40.
    m_v3TempPos = {worldPos.x * w - m_v2HalfPixelMapSize.x, worldPos.z * w - m_v2HalfPixelMapSize.y, 0};
    if (m_transMapParent) PlaceAt(*m_transMapParent, {-m_v3TempPos.x, -m_v3TempPos.y});
    if (UIMapLogic::HasNavigation() && m_objNavigationFlag) {
        const Engine::Vec3 target = UIMapLogic::NavigationTarget();
        // Each axis is limited on its own, so a distant target's flag stops at the mask's edge.
        // With the player at map x 40, half the mask 100 and a target x of 300, the offset 260
        // becomes 100 and the flag stands at 140.
        m_nTempXPos = ClampOffset(target.x - m_v3TempPos.x, m_v2HalfMaskSize.x);
        m_nTempYPos = ClampOffset(target.y - m_v3TempPos.y, m_v2HalfMaskSize.y);
        PlaceAt(*m_objNavigationFlag, {m_v3TempPos.x + m_nTempXPos, m_v3TempPos.y + m_nTempYPos});
    }
}

// ---- UI_MiniMap_Wnd ----

void UI_MiniMap_Wnd::DescribeFields(Engine::FieldList<UI_MiniMap_Wnd>& f) {
    DescribeWndFields(f);
    f.Add("m_MiniMap", &UI_MiniMap_Wnd::m_MiniMap, Engine::Need::Required)
        .Add("m_MapTerrain", &UI_MiniMap_Wnd::m_MapTerrain, Engine::Need::Required)
        .Add("m_ModeImgList", &UI_MiniMap_Wnd::m_ModeImgList);
}

Engine::Task<> UI_MiniMap_Wnd::OnShowWnd(UIWndInfo wndInfo) {
    const std::int32_t* mapId = wndInfo.ExDataAs<std::int32_t>();
    // Window data without a map id gives map 0.
    if (m_MapTerrain) m_MapTerrain->InitTerrain(mapId ? *mapId : 0);
    ShowMiniMap();
    co_return;
}

void UI_MiniMap_Wnd::ShowMiniMap() {
    UI_MiniMap_Ctrl* ctrl = m_MiniMap.Get();
    UI_Map_Terrain* terrain = m_MapTerrain.Get();
    if (!ctrl || !terrain) return;
    if (Engine::Transform* parent = ctrl->TransMapParent()) {
        terrain->GetTransform().SetParent(parent, false);
        PlaceAt(terrain->GetGameObject(), {0, 0});
        terrain->GetTransform().SetLocalScale({1, 1, 1});
    }
    terrain->SetElementScale(1);
    ctrl->GetGameObject().SetActive(true);
}

void UI_MiniMap_Wnd::OnHideWnd() {
    if (m_MapTerrain) m_MapTerrain->ReleaseTerrain();
    UIWnd::OnHideWnd();
}

QEV_REGISTER_COMPONENT(UI_MiniMap_Ctrl)
QEV_REGISTER_COMPONENT(UI_MiniMap_Wnd)

}  // namespace Korvane::Qev::UIStructure
