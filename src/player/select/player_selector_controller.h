// What lies under the main player's cross-hair and where its shots go. Every frame the selection ray from the
// screen centre picks the usable scene object in reach and tells the game through "PLAYER_SELECTED_OBJECT"; one
// battle ray per projectile of the held weapon, scattered by the cross-hair spread, finds what the shot hits; an
// auto-aim search looks for players and monsters around the ray. A component of the main player's object
// template; the camera, the screen-centre marker and the head bone arrive later, and until then it does nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/common/shared_enums.h"
#include "engine/math/math.h"
#include "engine/physics/raycast_hit.h"
#include "engine/render/bounds.h"
#include "engine/scene/component.h"
#include "engine/scene/component_type.h"

namespace Korvane::Engine {
class Camera;
class Transform;
}  // namespace Korvane::Engine

namespace Korvane::Qev::Logic {
class SceneUsableObject;
}

namespace Korvane::Qev::Logic::Player {

class PlayerSelectorRange;
class FirstPersonController;

/// One battle ray's result: where the shot aims, how far that is from the head, and what the ray hit.
struct PlayerSelectInfo {
    PlayerSelectInfo() = default;
    PlayerSelectInfo(const Engine::Vec3& point, float distance, const Engine::RaycastHit& hit)
        : m_v3HitPos(point), m_nDistance(distance), m_Hit(hit) {}

    Engine::Vec3 m_v3HitPos{0, 0, 0};
    float m_nDistance = 0;  // metres; 0 when the ray found nothing
    Engine::RaycastHit m_Hit;
};

class PlayerSelectorController : public Engine::Component {
public:
    /// Where the selection ray starts on the screen.
    enum class SelectAt : std::uint8_t { CenterOfScreen = 0, MousePosition = 1, BattlePosition = 2 };

    /// The length of the selection ray and of the first leg of battle rays, in metres.
    static constexpr float kRayLength = 30;
    /// The auto-aim swipe: the screen distance to the target over this, times kSwipeGain.
    static constexpr float kSwipeDivisor = 50;
    static constexpr float kSwipeGain = 3;
    /// How much farther than its shoot point a monster counts, in metres.
    static constexpr float kShootPointExtra = 1;

    static void DescribeFields(Engine::FieldList<PlayerSelectorController>& f);

    /// One frame: the selection, then the battle rays without auto-aim. Nothing without camera or head bone.
    void OnUpdate();
    /// The screen point a ray of that kind starts from, in pixels.
    Engine::Vec3 GetSelectionPoint(SelectAt at);
    /// The selection ray and its event.
    void UpdateCameraRaycast();
    /// This frame's battle rays, one per projectile; with autoFocus each first runs the auto-aim.
    void UpdateBattleRaycast(bool autoFocus);
    /// The auto-aim result for ray `index`; ray 0 also swipes the camera toward it.
    std::optional<PlayerSelectInfo> GetShootPoint(std::uint8_t index);

    // The camera, its screen-centre marker and the head bone.
    Engine::Camera* MainCamera() const;
    void SetMainCamera(Engine::Camera* camera);
    Engine::Transform* ScreenCenterPoint() const;
    void SetScreenCenterPoint(Engine::Transform* marker);
    void SetHeadBoneTrans(Engine::Transform* headBone);
    bool IsThirdView() const { return m_isThirdView; }
    void SetIsThirdView(bool third) { m_isThirdView = third; }
    Engine::Ref<PlayerSelectorRange> SelectRange() const { return m_SelectRange; }
    void SetSelectRange(Engine::Ref<PlayerSelectorRange> range) { m_SelectRange = range; }
    Engine::Ref<FirstPersonController> Ctrl() const { return m_Ctrl; }
    void SetCtrl(Engine::Ref<FirstPersonController> ctrl) { m_Ctrl = ctrl; }

    // What the rays found.
    SceneUsableObject* CurUsable() const;
    float CurDistance() const { return m_CurDistance; }
    const Engine::RaycastHit& CurHit() const { return m_CurHit; }
    const Engine::Ray& CurRay() const { return m_CurRay; }
    float SelectCacheDistance() const { return m_CacheDistance; }
    SceneUsableObject* NormalRayTarget() const;
    const std::optional<PlayerSelectInfo>& BattleRayTarget() const { return m_psiBattleRayTarget; }
    const std::vector<PlayerSelectInfo>& BattleTargetList() const { return m_listBattleTarget; }

    // What the fire controller tells it of the held weapon.
    float LockLen() const { return m_nLockTargetLength; }
    void SetLockLen(float length) { m_nLockTargetLength = length; }
    Common::ItemType ItemType() const { return m_ItemType; }
    /// Also marks the held item changed, so the next frame sends one selection event.
    void SetItemType(Common::ItemType type);
    std::uint8_t SelectBattleCount() const { return m_nSelectCount; }
    /// 0 counts as 1.
    void SetSelectBattleCount(std::uint8_t count) { m_nSelectCount = count == 0 ? 1 : count; }
    SelectAt SelectFrom() const { return m_SelectAt; }
    void SetSelectFrom(SelectAt at) { m_SelectAt = at; }
    std::uint32_t LayerMask() const { return m_LayerMask; }
    void SetLayerMask(std::uint32_t mask) { m_LayerMask = mask; }
    std::uint32_t WeaponColliderMask() const { return m_WeaponColliderMask; }
    void SetWeaponColliderMask(std::uint32_t mask) { m_WeaponColliderMask = mask; }

private:
    /// The distance a hit counts as: from the head in third-person views, along the ray in first person.
    float MeasureDistance(const Engine::RaycastHit& hit) const;
    Engine::Vec3 HeadPosition() const { return m_v3HeadBonePos; }
    PlayerSelectInfo CreateBattleRaycast(std::uint8_t index, bool autoFocus);
    std::optional<PlayerSelectInfo> _GetShootPoint(const Engine::Ray& ray, float radius);
    /// The usable object of a hit when it is a player or a monster, searching the collider's object and parents.
    static SceneUsableObject* FightTarget(const Engine::RaycastHit& hit);

    Engine::Ref<Engine::GameObject> m_ScreenCenterPoint;
    Engine::Ref<Engine::Camera> m_MainCamera;
    Engine::Ref<PlayerSelectorRange> m_SelectRange;
    std::uint32_t m_LayerMask = 1u << static_cast<int>(Common::GameLayer::Default);
    std::uint32_t m_WeaponColliderMask = 0;
    SelectAt m_SelectAt = SelectAt::CenterOfScreen;
    float m_MaxSelectionDistance = 30;  // metres
    float m_SelectionRadius = 1;        // metres, the first auto-aim sphere
    float m_AutoSelectionRadius = 2;    // metres, the second
    Engine::Ref<Engine::GameObject> m_transCamera;
    Engine::Ref<Engine::GameObject> m_CurSelection;
    Engine::Ref<SceneUsableObject> m_CurUsable;
    float m_CurDistance = 0;
    Engine::RaycastHit m_CurHit;
    Engine::Ray m_CurRay;
    float m_CacheDistance = 0;
    Engine::Ref<SceneUsableObject> m_CacheUsableObject;
    float m_nLockTargetLength = 0;  // metres
    Common::ItemType m_ItemType = Common::ItemType::Tool;
    std::optional<PlayerSelectInfo> m_psiBattleRayTarget;
    Engine::Ref<SceneUsableObject> m_suoCameraRayTarget;
    std::uint8_t m_nSelectCount = 1;
    std::vector<PlayerSelectInfo> m_listBattleTarget;
    Engine::Vec3 m_v3HeadBonePos{0, 0, 0};
    bool m_isThirdView = false;
    Engine::Vec3 m_vecTemp{0, 0, 0};
    float m_nRandomRange = 0;
    Engine::Ref<Engine::GameObject> m_transHeadBone;
    Engine::Ref<FirstPersonController> m_Ctrl;
    bool m_IsChangeUsingitem = false;
};

}  // namespace Korvane::Qev::Logic::Player
