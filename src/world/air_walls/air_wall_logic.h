// The invisible walls around a dungeon: one per pair of consecutive points of the map row's four edge lists, and a
// lid at a fixed height. Walls are pooled: every rebuild and scene change deactivates them and queues them for
// reuse; they hang under the persistent "AirWallColliders" object and are never destroyed. One of the logic
// singletons; its state is class-wide.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string_view>
#include <vector>

#include "core/logic/base_logic.h"
#include "engine/math/math.h"
#include "engine/scene/game_object.h"
#include "world/air_walls/map_air_wail.h"

namespace Korvane::Engine {
class Template;
}

namespace Korvane::Qev::Logic::Chunk {

using View::Map::AirWailDir;
using View::Map::Map_AirWail;

class AirWallLogic : public BaseLogic {
public:
    static constexpr std::string_view kParentName = "AirWallColliders";
    static constexpr std::string_view kLidName = "TopColliders";
    static constexpr float kWallHeight = 256;
    static constexpr float kWallThickness = 0.01f;
    static constexpr float kLidThickness = 3;

    using BaseLogic::BaseLogic;
    /// Makes the parent object the first time (kept across scene loads), then the logic.
    static std::unique_ptr<AirWallLogic> CreateLogic(Network::NetMsgObserver& observer);

    /// Rebuilds every wall and the lid of a map; a missing row builds nothing.
    static void CreateAirWall(std::int32_t mapId);
    /// Returns every wall in use to the pool, deactivated.
    static void DestroyAllData();
    /// Shows or hides every wall at once through the parent object.
    static void ShowOrHideSkyWall(bool show);
    /// A free wall, active, or a new one from the template; null without the template.
    static Map_AirWail* GetAirWallInPool();
    /// Takes a wall from the pool and stands it from p1 to p2 (ground-plane x, z) for that side.
    static void RefreshAirWail(const Engine::Vec2& p1, const Engine::Vec2& p2, AirWailDir side);

    static const std::vector<Engine::Ref<Map_AirWail>>& UsedWalls() { return m_UsedAirWall; }
    static std::size_t FreeCount() { return m_UnUsedAirWall.size(); }
    static Engine::GameObject* Parent() { return m_ParentObj.Get(); }
    /// Where new walls come from; the template loader's resident wall template when unset.
    static void SetWallTemplate(const Engine::Template* wall) { s_WallTemplate = wall; }

private:
    static Engine::GameObject& ParentObject();

    inline static Engine::Ref<Engine::GameObject> m_ParentObj;
    inline static std::vector<Engine::Ref<Map_AirWail>> m_UsedAirWall;
    inline static std::deque<Engine::Ref<Map_AirWail>> m_UnUsedAirWall;
    inline static const Engine::Template* s_WallTemplate = nullptr;
};

}  // namespace Korvane::Qev::Logic::Chunk
