// The dungeon's minimap: a masked window onto the map view that keeps the main player at its centre. The dungeon
// entry shows it with the map id; each show builds the map view and each hide releases it. The scrolling is done
// by its part UI_MiniMap_Ctrl. Both are components of content/scenes/ui_minimap.scene.
#pragma once

#include <vector>

#include "engine/math/math.h"
#include "ui/core/ui_wnd.h"

namespace Korvane::Engine {
class GameObject;
class Image;
class RectTransform;
class Transform;
}  // namespace Korvane::Engine

namespace Korvane::Qev::Logic::Player {
class MainPlayer;
}

namespace Korvane::Qev::UIStructure {

class UI_Map_Terrain;

/// Moves the map under the mask so that the player's point sits at the mask's centre.
class UI_MiniMap_Ctrl : public Engine::Component {
public:
    Engine::Transform* TransMapParent() const;
    /// The player's map point after the last update.
    Engine::Vec3 PlayerMapPoint() const { return m_v3TempPos; }
    /// How many times the map was moved; a player standing still costs none.
    int UpdateCount() const { return m_nUpdateCount; }

    static void DescribeFields(Engine::FieldList<UI_MiniMap_Ctrl>& f);

protected:
    void Start() override;
    void Update() override;

private:
    void Refresh(const Engine::Vec3& worldPos);

    Engine::Ref<Engine::GameObject> m_transMapParent;
    Engine::Ref<Engine::GameObject> m_objNavigationFlag;
    Engine::Ref<Engine::RectTransform> m_rtMask;
    Engine::Ref<Logic::Player::MainPlayer> m_MainPlayer;
    Engine::Vec2 m_v2HalfPixelMapSize{0, 0};
    Engine::Vec2 m_v2HalfMaskSize{0, 0};
    Engine::Vec3 m_v3CachePos{0, 0, 0};
    bool m_bCached = false;
    Engine::Vec3 m_v3TempPos{0, 0, 0};
    float m_nTempXPos = 0;
    float m_nTempYPos = 0;
    int m_nUpdateCount = 0;
};

class UI_MiniMap_Wnd : public UIWnd {
public:
    Engine::Task<> OnShowWnd(UIWndInfo wndInfo) override;
    void OnHideWnd() override;
    /// Puts the map view under the control's map parent at its origin and unit scale, and shows the control.
    void ShowMiniMap();

    UI_MiniMap_Ctrl* MiniMap() const { return m_MiniMap.Get(); }
    UI_Map_Terrain* MapTerrain() const { return m_MapTerrain.Get(); }

    static void DescribeFields(Engine::FieldList<UI_MiniMap_Wnd>& f);

private:
    Engine::Ref<UI_MiniMap_Ctrl> m_MiniMap;
    Engine::Ref<UI_Map_Terrain> m_MapTerrain;
    std::vector<Engine::Ref<Engine::Image>> m_ModeImgList;
};

}  // namespace Korvane::Qev::UIStructure
