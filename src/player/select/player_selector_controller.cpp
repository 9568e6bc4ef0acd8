/*
 * Casts two kinds of rays from the screen and keeps their results until the next update. OnUpdate
 * first copies the head position, which the distance checks use, then runs the selection ray and
 * after it the battle rays. The selection keeps this frame's finding apart from the last announced
 * one and broadcasts when they differ or the item type was set. Battle rays start under a
 * scattered screen point and are cast again from the head. Item type and lock length steer both:
 * they set the selection's reach, and a tool gets no battle rays at all.
 */
#include "player/select/player_selector_controller.h"

#include <algorithm>
#include <limits>
#include <string>

#include "combat/monster_body/monster_usable_object.h"
#include "combat/monster_logic/monster.h"
#include "core/common/game_value.h"
#include "core/events/messenger.h"
#include "core/events/messenger_event_def.h"
#include "core/log/debug_ex.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/transform.h"
#include "player/control/first_person_controller.h"
#include "player/input/input_mgr.h"
#include "player/select/player_selector_range.h"
#include "world/scene_objects/scene_usable_object.h"

namespace Korvane::Qev::Logic::Player {

using Engine::Physics;
using Engine::RaycastHit;
using Engine::Vec2;
using Engine::Vec3;

namespace {

/// Below this a direction counts as none.
constexpr float kMinDirection = 1e-6f;

/// The world points at depth 0 and at `depth` under a screen point, and the unit direction between them. A
/// direction too short to normalise (no depth) falls back to the camera's ray through the point.
Engine::Ray ScreenRay(const Engine::Camera& camera, const Vec3& screen, float depth) {
    const Vec3 from = camera.ScreenToWorldPoint({screen.x, screen.y, 0});
    const Vec3 to = camera.ScreenToWorldPoint({screen.x, screen.y, depth});
    const Vec3 d = to - from;
    const float length = glm::length(d);
    // The lock length passed as depth is 0 until SetLockLen is called. Both points can then
    // coincide, and dividing by their distance would give no usable direction.
    if (length < kMinDirection) return {from, camera.ScreenPointToRay({screen.x, screen.y}).m_v3Direction};
    return {from, d / length};
}

Vec3 Direction(const Vec3& from, const Vec3& to) {
    const Vec3 d = to - from;
    const float length = glm::length(d);
    // Coinciding points give the forward axis instead of a division by zero.
    return length < kMinDirection ? Vec3{0, 0, 1} : d / length;
}

bool IsFightKind(UsableType type) { return type == UsableType::Player || type == UsableType::Monster; }

}  // namespace

void PlayerSelectorController::DescribeFields(Engine::FieldList<PlayerSelectorController>& f) {
    f.Add("m_LayerMask", &PlayerSelectorController::m_LayerMask)
        .Add("m_WeaponColliderMask", &PlayerSelectorController::m_WeaponColliderMask)
        .Add("m_SelectAt", &PlayerSelectorController::m_SelectAt)
        .Add("m_MaxSelectionDistance", &PlayerSelectorController::m_MaxSelectionDistance)
        .Add("m_SelectionRadius", &PlayerSelectorController::m_SelectionRadius)
        .Add("m_AutoSelectionRadius", &PlayerSelectorController::m_AutoSelectionRadius);
}

// Attachments.

Engine::Camera* PlayerSelectorController::MainCamera() const { return m_MainCamera.Get(); }

void PlayerSelectorController::SetMainCamera(Engine::Camera* camera) {
    m_MainCamera = camera;
    m_transCamera = camera ? Engine::Ref<Engine::GameObject>(&camera->GetGameObject()) : nullptr;
}

Engine::Transform* PlayerSelectorController::ScreenCenterPoint() const {
    Engine::GameObject* marker = m_ScreenCenterPoint.Get();
    return marker ? &marker->GetTransform() : nullptr;
}

void PlayerSelectorController::SetScreenCenterPoint(Engine::Transform* marker) {
    // Keeps the owning object and fetches its transform anew at each use. Null detaches the
    // marker, and the selection point falls back to the middle of the window.
    m_ScreenCenterPoint = marker ? Engine::Ref<Engine::GameObject>(&marker->Owner()) : nullptr;
}

void PlayerSelectorController::SetHeadBoneTrans(Engine::Transform* headBone) {
    m_transHeadBone = headBone ? Engine::Ref<Engine::GameObject>(&headBone->Owner()) : nullptr;
}

SceneUsableObject* PlayerSelectorController::CurUsable() const { return m_CurUsable.Get(); }

SceneUsableObject* PlayerSelectorController::NormalRayTarget() const { return m_suoCameraRayTarget.Get(); }

void PlayerSelectorController::SetItemType(Common::ItemType type) {
    m_ItemType = type;
    m_IsChangeUsingitem = true;
}

// The frame.

void PlayerSelectorController::OnUpdate() {
    Engine::GameObject* head = m_transHeadBone.Get();
    if (!m_MainCamera.Get() || !head) return;
    // Copied before the rays, which measure from this field. Calling UpdateCameraRaycast or
    // UpdateBattleRaycast directly works with the head position of the last OnUpdate.
    m_v3HeadBonePos = head->GetTransform().Position();
    UpdateCameraRaycast();
    UpdateBattleRaycast(false);
}

Vec3 PlayerSelectorController::GetSelectionPoint(SelectAt at) {
    const Engine::Transform* marker = ScreenCenterPoint();
    switch (at) {
        case SelectAt::CenterOfScreen:
            if (marker) return marker->Position();
            // Whole pixels, as the screen's integer halves.
            return {static_cast<float>(Engine::Screen::Width() / 2), static_cast<float>(Engine::Screen::Height() / 2),
                    0};
        case SelectAt::MousePosition:
            return CrossInput::InputMgr::mousePosition();
        case SelectAt::BattlePosition: {
            // Scatter needs the marker; without it the shot goes through the exact centre.
            if (!marker) return GetSelectionPoint(SelectAt::CenterOfScreen);
            const PlayerSelectorRange* range = m_SelectRange.Get();
            m_nRandomRange = range ? range->RealRangePosY() : 0;
            Engine::Random& rng = Engine::Runtime::Current().Rng();
            m_vecTemp = marker->Position();
            // Each call draws again, so every projectile gets its own offset. The axes are drawn
            // separately and fill a square: a range of 5 moves the point by up to 5 pixels each
            // way on x and on y.
            m_vecTemp.x += rng.Range(-m_nRandomRange, m_nRandomRange);
            m_vecTemp.y += rng.Range(-m_nRandomRange, m_nRandomRange);
            return m_vecTemp;
        }
    }
    // Reached only by a value outside the enum.
    return {0, 0, 0};
}

float PlayerSelectorController::MeasureDistance(const RaycastHit& hit) const {
    // In third person the ray starts at the camera rather than the body, so its own length would
    // not tell how far the player has to reach.
    return m_isThirdView ? glm::distance(m_v3HeadBonePos, hit.m_v3Point) : hit.m_fDistance;
}

void PlayerSelectorController::UpdateCameraRaycast() {
    // Reset first, so that a ray that hits nothing leaves distance 0 and no object, which is then
    // compared with the last announced state like any other result.
    m_CacheDistance = 0;
    m_CacheUsableObject = nullptr;
    m_CurSelection = nullptr;
    m_suoCameraRayTarget = nullptr;
    const Engine::Camera* camera = m_MainCamera.Get();
    if (!camera) return;

    const Vec3 point = GetSelectionPoint(m_SelectAt);
    m_CurRay = camera->ScreenPointToRay(Vec2{point.x, point.y});
    const auto hit = Physics::Raycast(m_CurRay.m_v3Origin, m_CurRay.m_v3Direction, m_MaxSelectionDistance, m_LayerMask);
    m_CurHit = hit.value_or(RaycastHit{});
    if (hit) {
        m_CacheDistance = MeasureDistance(*hit);
        Engine::GameObject* object = hit->m_collider ? &hit->m_collider->GetGameObject() : nullptr;
        m_CurSelection = object;
        if (object) {
            if (SceneUsableObject* usable = object->GetComponent<SceneUsableObject>()) {
                m_CacheUsableObject = usable;
            } else if (const auto* battle = object->GetComponent<Battle::BattleCollider>()) {
                // Colliders that carry no usable object themselves can point to one through their
                // BattleCollider.
                m_CacheUsableObject = battle->m_UsableObject;
                if (!battle->m_UsableObject.Get())
                    Common::DebugEx::LogWarning("PlayerSelectorController OnUpdate, UsableObject can not be null : " +
                                                object->Name());
            }
        }
        // Taken before the reach is applied, so NormalRayTarget also returns an object too far
        // away to use, while CurUsable does not.
        m_suoCameraRayTarget = m_CacheUsableObject;
    }

    // The distance is compared exactly, so moving toward the same object broadcasts again.
    // m_CurHit and m_CurRay are already fresh at this point, even when no event follows.
    if (m_CacheDistance == m_CurDistance && m_CacheUsableObject.Get() == m_CurUsable.Get() && !m_IsChangeUsingitem)
        return;
    // Tools (and the empty hand) reach as far as a hand does; weapons as far as they lock on.
    const float reach = m_ItemType == Common::ItemType::Tool ? SceneUsableObject::MaxUseDistance : m_nLockTargetLength;
    // With a weapon that locks on at 20 m, an object at 25 m is dropped: CurUsable becomes null,
    // CurDistance still reads 25 and the event says not selected.
    if (m_CacheDistance > reach) m_CacheUsableObject = nullptr;
    m_CurUsable = m_CacheUsableObject;
    m_CurDistance = m_CacheDistance;
    // The object has to be tested too, because a miss has distance 0 and would pass the reach
    // check alone.
    const bool selected = m_CurUsable.Get() && m_CurDistance <= reach;
    Common::Messenger<bool, Engine::Ref<SceneUsableObject>, RaycastHit>::Broadcast(
        Common::MessengerEventDef::PLAYER_SELECTED_OBJECT, selected, m_CurUsable, m_CurHit,
        Common::MessengerMode::DONT_REQUIRE_LISTENER);
    m_IsChangeUsingitem = false;
}

void PlayerSelectorController::UpdateBattleRaycast(bool autoFocus) {
    // Emptied before the tool check, so that changing from a weapon to a tool leaves no old
    // targets behind.
    m_listBattleTarget.clear();
    m_psiBattleRayTarget.reset();
    if (m_ItemType == Common::ItemType::Tool || !m_MainCamera.Get()) return;
    for (std::uint8_t i = 0; i < m_nSelectCount; ++i) {
        PlayerSelectInfo info = CreateBattleRaycast(i, autoFocus);
        // Overwritten on each pass, so it ends as the last projectile's result: with a count of 3
        // the list holds rays 0 to 2 and this field ray 2.
        m_psiBattleRayTarget = info;
        m_listBattleTarget.push_back(std::move(info));
    }
}

PlayerSelectInfo PlayerSelectorController::CreateBattleRaycast(std::uint8_t index, bool autoFocus) {
    // The auto-aim may turn the camera before the ray is cast; what it found is not kept.
    if (autoFocus) (void)GetShootPoint(index);
    // Needs a camera; UpdateBattleRaycast has checked for one before calling.
    const Engine::Camera& camera = *m_MainCamera;
    const Engine::Ray ray = ScreenRay(camera, GetSelectionPoint(SelectAt::BattlePosition), m_nLockTargetLength);
    // This leg has the fixed length kRayLength, while the check from the head below reaches only
    // as far as the lock length. A hit can therefore exist here and still not be confirmed from
    // the head.
    const auto hit = Physics::Raycast(ray.m_v3Origin, ray.m_v3Direction, kRayLength, m_WeaponColliderMask);
    if (hit) {
        // What the camera sees is checked from the head, so that cover between the body and the target counts.
        const auto fromHead = Physics::RaycastAll(m_v3HeadBonePos, Direction(m_v3HeadBonePos, hit->m_v3Point),
                                                  m_nLockTargetLength, m_WeaponColliderMask);
        if (!fromHead.empty()) {
            const RaycastHit& first = fromHead.front();
            return {first.m_v3Point, glm::distance(m_v3HeadBonePos, first.m_v3Point), first};
        }
    }
    // Without a hit from the head the shot aims at the point one lock length along the camera's
    // ray. Distance 0 marks this case, but m_Hit may still hold what the camera's ray met, so it
    // cannot be used as the sign of a miss.
    return {ray.GetPoint(m_nLockTargetLength), 0, hit.value_or(RaycastHit{})};
}

std::optional<PlayerSelectInfo> PlayerSelectorController::GetShootPoint(std::uint8_t index) {
    if (m_ItemType != Common::ItemType::Weapon) return std::nullopt;
    const Engine::Camera* camera = m_MainCamera.Get();
    if (!camera) return std::nullopt;
    const Vec3 centre = GetSelectionPoint(SelectAt::CenterOfScreen);
    const Engine::Ray ray = ScreenRay(*camera, centre, m_nLockTargetLength);
    // The narrow search goes first, so a target close to the cross-hair is preferred to one that
    // only the wider sphere touches.
    auto result = _GetShootPoint(ray, m_SelectionRadius);
    if (!result) result = _GetShootPoint(ray, m_AutoSelectionRadius);
    // Only the first ray swipes; otherwise a weapon with several projectiles would turn the camera
    // once for each of them.
    if (index == 0 && result && m_Ctrl) {
        const Vec3 target = camera->WorldToScreenPoint(result->m_v3HitPos);
        const Vec2 offset{target.x - centre.x, target.y - centre.y};
        const float length = glm::length(offset);
        // A target already at the centre needs no swipe, and the division below would fail for it.
        if (length >= kMinDirection) {
            // The swipe grows with the distance on screen. A target 60 pixels across and 80 up is
            // 100 away, so the strength is 100 / 50 * 3 = 6 and the swipe (3.6, 4.8).
            const Vec2 swipe = offset / length * (length / kSwipeDivisor * kSwipeGain);
            m_Ctrl->Swipe(swipe.x, swipe.y);
        }
    }
    return result;
}

SceneUsableObject* PlayerSelectorController::FightTarget(const RaycastHit& hit) {
    const Engine::Collider* collider = hit.m_collider.Get();
    if (!collider) return nullptr;
    SceneUsableObject* usable = collider->GetGameObject().GetComponentInParent<SceneUsableObject>();
    return usable && IsFightKind(usable->CurUsableType()) ? usable : nullptr;
}

std::optional<PlayerSelectInfo> PlayerSelectorController::_GetShootPoint(const Engine::Ray& ray, float radius) {
    // A direct hit on a player or monster settles the search, and the radius plays no part. If the
    // first thing met is something else, the sphere search below follows.
    if (const auto hit = Physics::Raycast(ray.m_v3Origin, ray.m_v3Direction, m_nLockTargetLength, m_WeaponColliderMask);
        hit && FightTarget(*hit)) {
        // A monster with a shoot point is aimed at that point rather than where the ray met it.
        if (const auto* usable = dynamic_cast<const Monster::MonsterUsableObject*>(FightTarget(*hit))) {
            const Monster::Monster* monster = usable->MonsterObj();
            if (const Engine::GameObject* point = monster ? monster->TransShootPoint() : nullptr) {
                const Vec3 aim = point->GetTransform().Position();
                // Measured from the head to the shoot point, plus the extra: 12 m counts as 13.
                // The hit passed along is still the one where the ray met the body.
                return PlayerSelectInfo{aim, glm::distance(m_v3HeadBonePos, aim) + kShootPointExtra, *hit};
            }
        }
        // This distance runs along the ray from its own origin, not from the head.
        return PlayerSelectInfo{hit->m_v3Point, hit->m_fDistance, *hit};
    }
    std::vector<Vec3> seen;
    std::optional<PlayerSelectInfo> best;
    float bestDistance = std::numeric_limits<float>::max();
    for (const RaycastHit& near :
         Physics::SphereCastAll(ray.m_v3Origin, radius, ray.m_v3Direction, m_nLockTargetLength, m_WeaponColliderMask)) {
        // Several hits can share one point, and each would only repeat the same line from the
        // head.
        if (!FightTarget(near) || std::find(seen.begin(), seen.end(), near.m_v3Point) != seen.end()) continue;
        seen.push_back(near.m_v3Point);
        // Only a target the head can see counts; the nearest one wins.
        for (const RaycastHit& line : Physics::RaycastAll(m_v3HeadBonePos, Direction(m_v3HeadBonePos, near.m_v3Point),
                                                          m_nLockTargetLength, m_WeaponColliderMask)) {
            // Starting from the largest float, the first target found is accepted; after that only
            // a strictly nearer one replaces it, so the earlier of two equal distances stays.
            if (!FightTarget(line) || line.m_fDistance >= bestDistance) continue;
            bestDistance = line.m_fDistance;
            // Stores the hit of the head's line, not the sphere's, so a player or monster standing
            // nearer on that line can replace the one the sphere touched.
            best = PlayerSelectInfo{line.m_v3Point, line.m_fDistance, line};
        }
    }
    return best;
}

QEV_REGISTER_COMPONENT(PlayerSelectorController)

}  // namespace Korvane::Qev::Logic::Player
