/*
 * Turns a map row's edge points into placed box colliders and recycles those colliders from map to
 * map. CreateAirWall first empties the used list into the free queue, then RefreshAirWail and the
 * lid draw from that queue, and the template is instantiated only when it has no live wall left.
 * The lists, the parent and the template pointer are static, so they outlast any single logic
 * instance. A wall is shaped afresh at each use, since one that closed a side may come back as the
 * lid.
 */
#include "world/air_walls/air_wall_logic.h"

#include <algorithm>
#include <cmath>

#include "core/common/game_func.h"
#include "core/common/game_value.h"
#include "engine/assets/template.h"
#include "resources/data/map_data_mgr.h"
#include "resources/data/static_data.h"
#include "resources/loaders/stage_loaders.h"

namespace Korvane::Qev::Logic::Chunk {
namespace {

using Common::GameValue;

constexpr float kRadToDeg = 57.29578f;

void Stand(Map_AirWail& wall) { wall.GetGameObject().SetActive(true); }

}  // namespace

std::unique_ptr<AirWallLogic> AirWallLogic::CreateLogic(Network::NetMsgObserver& observer) {
    ParentObject();
    return std::make_unique<AirWallLogic>(observer);
}

// The reference is tested on each call, so a parent that has gone is replaced by a new one instead
// of being dereferenced.
Engine::GameObject& AirWallLogic::ParentObject() {
    if (!m_ParentObj) {
        auto& parent = Engine::GameObject::Create(std::string(kParentName));
        Engine::GameObject::DontDestroyOnLoad(parent);
        m_ParentObj = &parent;
    }
    return *m_ParentObj;
}

// Pops free entries until one still resolves, dropping references to walls that have gone. The
// caller must add the result to m_UsedAirWall, or DestroyAllData cannot return it to the pool.
Map_AirWail* AirWallLogic::GetAirWallInPool() {
    while (!m_UnUsedAirWall.empty()) {
        Map_AirWail* wall = m_UnUsedAirWall.front().Get();
        m_UnUsedAirWall.pop_front();
        if (wall) {
            Stand(*wall);
            return wall;
        }
    }
    const Engine::Template* source =
        s_WallTemplate ? s_WallTemplate
                       : Loader::TemplateLoader::Instance().GetTemplate(GameValue::TEMPLATE_MAP_AIRWAIL);
    if (!source) return nullptr;
    Engine::GameObject* object = source->Instantiate(ParentObject().GetTransform());
    if (!object) return nullptr;
    auto* wall = object->GetComponentInChildren<Map_AirWail>(true);
    if (!wall) {
        // Without this, an instance lacking the component would stay under the parent with no list
        // pointing at it.
        Engine::GameObject::Destroy(*object);
        return nullptr;
    }
    Common::GameFunc::SetLayer(*object, Common::GameLayer::AirWall, true);
    Stand(*wall);
    return wall;
}

void AirWallLogic::DestroyAllData() {
    for (const auto& ref : m_UsedAirWall)
        if (Map_AirWail* wall = ref.Get()) {
            wall->GetGameObject().SetActive(false);
            m_UnUsedAirWall.push_back(ref);
        }
    // Clearing keeps each wall in one list; otherwise a second call would queue it twice and the
    // pool could hand it to two edges.
    m_UsedAirWall.clear();
}

void AirWallLogic::ShowOrHideSkyWall(bool show) {
    if (Engine::GameObject* parent = m_ParentObj.Get()) parent->SetActive(show);
}

void AirWallLogic::RefreshAirWail(const Engine::Vec2& p1, const Engine::Vec2& p2, AirWailDir side) {
    Map_AirWail* wall = GetAirWallInPool();
    if (!wall) return;
    // Recorded before the collider check, so a wall without a collider still goes back to the
    // pool.
    m_UsedAirWall.emplace_back(wall);
    Engine::BoxCollider* box = wall->AirCollider();
    if (!box) return;
    Engine::GameObject& object = box->GetGameObject();
    object.SetName("Collider_" + Common::ToString(side));
    wall->SetAirDir(side);
    const Engine::Vec2 run = p2 - p1;
    const float length = glm::length(run);
    // The unsigned angle between the run and +x.
    const float angle = length > 0 ? std::acos(std::clamp(run.x / length, -1.0f, 1.0f)) * kRadToDeg : 0;
    box->SetSize({length, kWallHeight, kWallThickness});
    // The box starts at its local origin and runs along +x. From (0, 0) to (0, 5) it is 5 long
    // with centre (2.5, 128, 0), and the angle of 90, applied as -90, swings it toward +z.
    box->SetCenter({length / 2, kWallHeight / 2, 0});
    // A positive turn about y takes +x toward -z, so a run toward +z turns the other way.
    auto& transform = object.GetTransform();
    // A reused wall still has the turn of its last edge, so it is reset before Rotate.
    transform.SetRotation(Engine::Quat(1, 0, 0, 0));
    transform.Rotate({0, p2.y > p1.y ? -angle : angle, 0});
    transform.SetPosition({p1.x, 0, p1.y});
    box->SetIsTrigger(false);
}

void AirWallLogic::CreateAirWall(std::int32_t mapId) {
    DestroyAllData();
    const Data::Map::MapInfo* map = Data::StaticData::MapMgr().GetMapById(mapId);
    if (!map) return;
    const struct {
        const std::vector<Engine::Vec2>& points;
        AirWailDir side;
    } sides[] = {{map->UpPointList, AirWailDir::ZForward},
                 {map->RightPointList, AirWailDir::XForward},
                 {map->DownPointList, AirWailDir::ZNegative},
                 {map->LeftPointList, AirWailDir::XNegative}};
    // An open chain: three points give two walls, and the last point is not joined to the first.
    // Writing k + 1 on the left keeps an empty list from wrapping the unsigned size.
    for (const auto& [points, side] : sides)
        for (std::size_t k = 0; k + 1 < points.size(); ++k) RefreshAirWail(points[k], points[k + 1], side);

    using Common::GuideNavMapType;
    std::uint16_t height = GameValue::AIRWALL_TOPNORMAL_HEIGHT;
    std::uint16_t size = GameValue::AIRWALL_SIZE_NORMAL;
    if (map->MapTypeId == GuideNavMapType::SurviveBattle || map->MapTypeId == GuideNavMapType::MaxSurviveBattle ||
        map->MapTypeId == GuideNavMapType::VirtualBattle)
        height = GameValue::SURVIVRBATTLE_AIRWALL_MAXHEIGHT;
    if (map->MapTypeId == GuideNavMapType::VirtualBattle) size = GameValue::AIRWALL_SIZE_VIRTUAL;
    Map_AirWail* lid = GetAirWallInPool();
    if (!lid) return;
    Engine::BoxCollider* box = lid->AirCollider();
    m_UsedAirWall.emplace_back(lid);
    if (!box) return;
    box->SetIsTrigger(false);
    box->GetGameObject().SetName(std::string(kLidName));
    const auto s = static_cast<float>(size);
    box->SetSize({s, kLidThickness, s});
    box->SetCenter({static_cast<float>(size / 2), kLidThickness / 2, static_cast<float>(size / 2)});
    auto& transform = box->GetTransform();
    transform.SetRotation(Engine::Quat(1, 0, 0, 0));
    transform.SetPosition({0, static_cast<float>(height), 0});
}

}  // namespace Korvane::Qev::Logic::Chunk
