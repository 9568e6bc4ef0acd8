// The map of the current dungeon or city: the terrain picture the minimap texture maker painted, the player's
// arrow following the main player's position and heading, a flag for each building, role and monster, lines
// along the map's air-wall borders, and a line from the player to the current guide target. A world point
// (x, y, z) lies on the map at (x * w - H.x, z * w - H.y), w the map's pixels per block column and H half its
// pixel size, so the map's origin is its centre. It lives in the minimap window's scene, which initialises it
// with the map id on each show and releases it on each hide; markers are pooled while the view lives.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/math.h"
#include "net/net_msg_map.h"
#include "world/air_walls/map_air_wail.h"
#include "world/map/ui_map_logic.h"

namespace Korvane::Engine {
class GameObject;
class Image;
class RawImage;
class RectTransform;
class Sprite;
class Template;
class Transform;
}  // namespace Korvane::Engine

namespace Korvane::Qev::Logic::Player {
class MainPlayer;
}

namespace Korvane::Qev::UIStructure {

namespace UIEx {
class UIAtlas;
}

using View::Map::AirWailDir;

/// One marker on the map: an icon from the map atlas.
class UI_Map_FlagItem : public Engine::Component {
public:
    Engine::Image* PicIcon() const { return m_picIcon.Get(); }
    const std::string& IconName() const { return m_strIcon; }
    /// Shows the named sprite at its own size; none for an empty name. A different sprite shown before is freed.
    void SetIcon(const std::string& spriteName);

    static void DescribeFields(Engine::FieldList<UI_Map_FlagItem>& f);

protected:
    void OnDestroy() override;

private:
    Engine::Ref<UIEx::UIAtlas> m_UIAtlas;
    Engine::Ref<Engine::Image> m_picIcon;
    std::string m_strIcon;
    std::unique_ptr<Engine::Sprite> m_sprite;
};

/// A straight line drawn by an image that hangs down from its pivot: its height is the line's length.
class UI_Map_AirWallLine : public Engine::Component {
public:
    void SetLength(float length);
    float Length() const;
    static void DescribeFields(Engine::FieldList<UI_Map_AirWallLine>& f);

private:
    Engine::Ref<Engine::Image> m_picLine;
};

class UI_Map_Terrain : public Network::NetBehaviour {
public:
    /// Height above its building at which the building-in-use marker stands.
    static constexpr float kBuildingFlagRaise = 24;
    static constexpr std::string_view kQuestTargetName = "NavigateTarget";

    /// The sprite name of a marker by the element's kind; empty for kinds without one.
    static std::string FlagSpriteName(const Logic::Map::UIMapElementInfo& info);
    /// A world point on the map.
    Engine::Vec2 MapPoint(const Engine::Vec3& world) const;

    void InitTerrain(std::int32_t nMapID);
    void ReleaseTerrain();
    void SetElementScale(float nMapScale);
    void UpdateBuildingFlagOnHand(std::int64_t nBuildingUId);
    void ShowQuestTargetLine(Engine::Vec3 target);
    void HideQuestTargetLine();
    void RefreshNavigation();
    /// A survival-battle line from begin to end.
    void CreateSurviveLine(const Engine::Vec3& begin, const Engine::Vec3& end);
    void SetSurviveTargetPos(const Engine::Vec3& target) { m_nSurviveTargetPos = target; }

    const std::map<std::int64_t, Engine::Ref<UI_Map_FlagItem>>& DicRoleFlagItem() const { return m_dicFlagItem; }
    std::size_t FreeFlagCount() const { return m_queueFreeFlagItem.size(); }
    const std::vector<Engine::Ref<UI_Map_AirWallLine>>& AirWallLines() const { return m_listAirWallLine; }
    UI_Map_AirWallLine* QuestTargetLine() const { return m_QuestTargetLine.Get(); }
    bool IsQuestNavigateUpdate() const { return isQuestNavigateUpdate; }
    Engine::RectTransform* PlayerMarker() const { return m_rtPlayer.Get(); }
    Engine::RawImage* TerrainPicture() const { return m_picTerrain.Get(); }
    Engine::Image* BuildingFlagOnHand() const { return m_buildingFlagOnHand.Get(); }
    Engine::Image* NavigateFlag() const { return m_picNavigateFlag.Get(); }
    Engine::Vec3 ElementScale() const { return m_v3TempElementScale; }

    static void DescribeFields(Engine::FieldList<UI_Map_Terrain>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void UpdatePlayerFlag();
    void UpdateQuestLine();
    void CheckMainRolePos();
    void CreateFlagItem(const Logic::Map::UIMapElementInfo* info);
    void UpdateFlagItem(std::int64_t id);
    void ReleaseFlagItem(std::int64_t id);
    void ReleaseAllFlagItem();
    UI_Map_FlagItem* GetFreeFlagItem();
    void CreateAirWallLine(std::span<const Engine::Vec2> points, AirWailDir dir);
    UI_Map_AirWallLine* NewLine(const Engine::Template* tpl);
    void DestroyAirWallLines();
    void DestroySurviveLines();

    void OnMonsterCreate(std::int64_t id);
    void OnMonsterDelete(std::int64_t id);
    void OnMonsterPos(std::int64_t id, Engine::Vec3 position);
    void OnDestroyAllOtherPlayer();

    Engine::Ref<Engine::GameObject> m_transParent;
    Engine::Ref<Engine::Template> m_preFlagItem;
    Engine::Ref<Engine::RawImage> m_picTerrain;
    Engine::Ref<Engine::Image> m_picNavigateFlag;
    Engine::Ref<Engine::Image> m_buildingFlagOnHand;
    Engine::Ref<Engine::RectTransform> m_rtPlayer;
    std::vector<Engine::Ref<Engine::GameObject>> m_tranScaleElement;
    Engine::Ref<Engine::Template> m_preAirWallLine;
    Engine::Ref<Engine::Template> m_preQuestTargetLine;
    Engine::Ref<Engine::Template> m_preSurviveLine;

    std::map<std::int64_t, Engine::Ref<UI_Map_FlagItem>> m_dicFlagItem;
    std::deque<Engine::Ref<UI_Map_FlagItem>> m_queueFreeFlagItem;
    Engine::Ref<Logic::Player::MainPlayer> m_MainPlayer;
    Engine::Vec2 m_v2HalfPixelMapSize{0, 0};
    float m_v3CachePlayerRotation = 0;
    Engine::Vec3 m_v3CachePlayerPos{0, 0, 0};
    bool m_bPlayerCached = false;
    Engine::Ref<Engine::GameObject> m_transQuestTarget;
    Engine::Ref<UI_Map_AirWallLine> m_QuestTargetLine;
    bool isQuestNavigateUpdate = false;
    Engine::Vec3 m_v3TempElementScale{1, 1, 1};
    std::vector<Engine::Ref<UI_Map_AirWallLine>> m_listAirWallLine;
    std::vector<Engine::Ref<UI_Map_AirWallLine>> m_listSurviveLine;
    std::vector<Engine::Ref<Engine::GameObject>> m_listSurviveTarget;
    Engine::Vec3 m_nSurviveTargetPos{0, 0, 0};
    bool m_bInitialised = false;
};

}  // namespace Korvane::Qev::UIStructure
