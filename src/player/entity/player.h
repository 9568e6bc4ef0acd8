// The base of every character body the client shows: the main player and the windows' previews. It ties the role's
// attribute, buff and item models to the movement and animation controllers, and assembles the visible body: a
// skeleton, the clothes and equipment hung on its bones, the held item and, in the first-person view, a camera that
// draws the arms. Each assembly step is a named task stepped once a frame; the steps wait for one another through
// three flags. The base also holds the shared rules of hurt, death and revival and the block placing checks. A
// component of the body's object; the models it holds are shared with the windows that show them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/common/shared_enums.h"
#include "engine/math/math.h"
#include "engine/scene/component_type.h"
#include "engine/scene/game_object.h"
#include "engine/tasks/task.h"
#include "net/messages/item_messages.h"
#include "net/net_msg_map.h"
#include "player/attr/player_attr.h"
#include "player/entity/cloth_change_info.h"
#include "player/entity/player_bone.h"

namespace Korvane::Engine {
class Camera;
class Collider;
class Rigidbody;
}  // namespace Korvane::Engine

namespace Korvane::Qev::Logic::Battle {
class HitDamageData;
}

namespace Korvane::Qev::Logic::Player {

namespace Movement {
class PersonController;
}
using Movement::PersonController;
namespace Ani {
class AniController;
}
using Ani::AniController;
class FireEffectController;
class PlayerChatBubble;
class PlayerNameShow;
class PlayerUsableObject;
class PlayerBuff;
class PlayerItem;

/// Whether a handle's target lives; unlike the handle's own test it needs no complete type, so bodies can check
/// controllers that they only know by name.
template <class T>
bool Exists(const Engine::Ref<T>& ref) {
    return Engine::Object::Find(ref.Id()) != nullptr;
}

class Player : public Network::NetBehaviour {
public:
    /// Skeleton offsets under the bone root, by view.
    static constexpr Engine::Vec3 kBoneOffsetThird{0, -0.84f, 0};
    static constexpr Engine::Vec3 kBoneOffsetFirst{0, -1.4f, 0};
    /// How far a block put into the player's cell lifts the body.
    static constexpr float kLiftWhenBlockDown = 1.2f;
    static constexpr const char* kBoneName = "role_bone";
    static constexpr const char* kFirstViewCameraName = "FirstViewCamera";
    static constexpr float kFirstViewFov = 60;
    static constexpr float kFirstViewNear = 0.01f;
    static constexpr float kFirstViewFar = 3;
    static constexpr float kFirstViewDepth = 2;

    static void DescribeFields(Engine::FieldList<Player>& f);
    /// The layer bit of the first-person parts: only the first-view camera draws them.
    static std::uint32_t FirstViewLayerMask();
    /// The body's transforms, as scene fields of a subclass.
    template <class T>
    static void DescribeBodyFields(Engine::FieldList<T>& f) {
        using Field = Engine::Ref<Engine::GameObject> T::*;
        f.Add("m_RootBody", static_cast<Field>(&T::m_RootBody))
            .Add("m_RotationBodyX", static_cast<Field>(&T::m_RotationBodyX))
            .Add("m_RotationBodyY", static_cast<Field>(&T::m_RotationBodyY))
            .Add("m_BoneRoot", static_cast<Field>(&T::m_BoneRoot))
            .Add("m_transBuffEffect", static_cast<Field>(&T::m_transBuffEffect));
    }

    // Models and controllers.
    const std::shared_ptr<PlayerAttr>& RoleAttr() const { return m_RoleAttr; }
    void SetRoleAttr(std::shared_ptr<PlayerAttr> attr) { m_RoleAttr = std::move(attr); }
    const std::shared_ptr<PlayerBuff>& RoleBuff() const { return m_RoleBuff; }
    void SetRoleBuff(std::shared_ptr<PlayerBuff> buff) { m_RoleBuff = std::move(buff); }
    const std::shared_ptr<PlayerItem>& RoleItem() const { return m_RoleItem; }
    void SetRoleItem(std::shared_ptr<PlayerItem> item) { m_RoleItem = std::move(item); }
    Engine::Ref<PlayerBone> RoleBone() const { return m_RoleBone; }
    void SetRoleBone(Engine::Ref<PlayerBone> bone) { m_RoleBone = bone; }
    Engine::Ref<PersonController> MoveCtrl() const { return m_MoveCtrl; }
    void SetMoveCtrl(Engine::Ref<PersonController> ctrl) { m_MoveCtrl = ctrl; }
    Engine::Ref<Engine::Collider> CharactorCtrl() const { return m_CharactorCtrl; }
    void SetCharactorCtrl(Engine::Ref<Engine::Collider> collider) { m_CharactorCtrl = collider; }
    Engine::Ref<Engine::Rigidbody> PlayerRigidbody() const { return m_Rigidbody; }
    void SetPlayerRigidbody(Engine::Ref<Engine::Rigidbody> body) { m_Rigidbody = body; }
    Engine::Ref<PlayerUsableObject> RoleUsableObject() const { return m_PlayerUsableObject; }
    /// Also has the usable object set up its hit colliders.
    void SetRoleUsableObject(Engine::Ref<PlayerUsableObject> usable);
    Engine::Ref<Engine::GameObject> RootBody() const { return m_RootBody; }
    Engine::Ref<Engine::GameObject> RotationBody() const { return m_RotationBodyX; }
    Engine::Ref<Engine::GameObject> GetRotationBodyY() const { return m_RotationBodyY; }
    Engine::Ref<Engine::GameObject> TransBuffEffect() const { return m_transBuffEffect; }
    Engine::Ref<PlayerChatBubble> ChatBubbleCtrl() const { return m_ChatBubble; }
    Engine::Ref<Engine::Camera> GetFirstViewCamera() const { return m_cameraFirstView; }
    Engine::Ref<AniController> AniCtrl() const { return m_AniCtrl; }
    Common::GameLayer CurGameLayer() const { return m_GameLayer; }
    void SetGameLayer(Common::GameLayer layer) { m_GameLayer = layer; }
    const std::string& BoneName() const { return m_strBoneName; }

    bool IsShow() const { return m_IsShow; }
    void SetIsShow(bool show);
    bool IsDeath() const;
    void SetIsDeath(bool death);
    /// The movement controller's position; zero (with a warning) without one.
    Engine::Vec3 Position() const;
    void SetPosition(const Engine::Vec3& position);
    void SetCameraActive(bool isActive);
    void ShowHandEquip();
    void HideHandEquip();

    bool IsBoneCreated() const { return m_IsBoneCreated; }
    bool IsPreloadAniFinish() const { return m_IsPreloadAniFinish; }
    bool IsChangingWeapon() const { return m_IsChangingWeapon; }

    // Body assembly: each restarts its named task.
    void CreateBone(bool isThirdView);
    void ChangeCloths(bool isThirdView);
    void PreLoadAni(bool isThirdView);
    void RefreshHandShow();
    void RefreshFireEffect();
    virtual void RefreshUsingItem(bool isThirdView);
    void RefreshEquip(const std::optional<std::vector<Network::Item::ItemMsgInfo>>& itemList, bool isThirdView,
                      Common::GameLayer tGameLayer);

    // The tasks themselves; previews step some of them inside their own.
    Engine::Task<> CreateBoneSync(bool isThirdView);
    Engine::Task<> ChangeClothsSync(bool isThirdView);
    Engine::Task<> ChangeClothsSync(ClothTable table, bool isThirdView, Common::GameLayer layer);
    Engine::Task<> ChangeClothsSync(Common::EquipType equipType, ClothChangeInfo info, Common::GameLayer layer,
                                    bool isThirdView);
    Engine::Task<> PreLoadAniSync(bool isThirdView);
    Engine::Task<> RefreshEquipSync(std::vector<Network::Item::ItemMsgInfo> itemList, bool isThirdView,
                                    Common::GameLayer tGameLayer);
    virtual Engine::Task<> CreateUsingItemSync(bool isThirdView);
    Engine::Task<> ChangeUsingItem(bool isThirdView);
    Engine::Task<> ChangeUsingItem(bool isThirdView, Common::GameLayer layer);
    Engine::Task<> RefreshFireEffectSync();
    Engine::Task<> PreLoadFireEffectSync();
    Engine::Task<> ChangeWeaponFireSync();
    Engine::Task<> RefreshHandShowSync();

    /// The third-person body: the worn stacks, with the role's defaults in the empty slots.
    ClothTable GetCurCloths() const;
    /// The first-person body: arm and gloves only.
    ClothTable GetCurClothsFirstView() const;
    /// The clothes for a list of changed stacks; the first entry for a slot wins.
    ClothTable FilterEquipment(const std::optional<std::vector<Network::Item::ItemMsgInfo>>& itemList) const;

    virtual Player* CreateLogic(std::int64_t roleId);
    virtual void DestroyPlayer();
    virtual void ChangeWeapon(bool isThirdView);
    virtual void CreateFirstViewCamera(Engine::GameObject& parent);
    virtual void CreateAniController();
    virtual void CreateFireEffectController() {}
    virtual void RoleDeath();
    virtual void OnMsgRoleResurrection(Common::ResurrectionMode mode);
    virtual void BeHurt(const Battle::HitDamageData& data);
    /// The core of BeHurt: current hit points lowered by both damages, not below 0.
    void TakeDamage(std::int32_t magicDamage, std::int32_t physicalDamage);

    void DestroyEquip();
    void DestroyPreloadAni();
    void DestroyBone();
    void DestoryFireEffectController();
    void DestroyWeapon();

    bool IsUnderCeil() const;
    /// Refuses a block into the cell over the head, and into the own cell or the one below while under a ceiling.
    bool CouldPutBlockDown(float x1, float y1, float z1) const;
    /// Lifts the body out of the way of a block put into its cell or the one below.
    void MovePersonUpWhenBlockDown(float x1, float y1, float z1);

    void OnMsgItemChange(Network::Item::GameMsg_S2C_Item_Change& msg);

    /// Where a block cell lies against the cell of a body at position.
    enum class CellRelation : std::uint8_t { Own, Below, Above, Other };
    static CellRelation RelationOf(const Engine::Vec3& position, float x1, float y1, float z1);
    /// The placing rule for a body at position, with or without something overhead.
    static bool CouldPutBlockDownAt(const Engine::Vec3& position, bool underCeil, float x1, float y1, float z1);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;

    std::int64_t LogRoleId() const;

    Engine::Ref<Engine::GameObject> m_RootBody;
    Engine::Ref<Engine::GameObject> m_RotationBodyX;
    Engine::Ref<Engine::GameObject> m_RotationBodyY;
    Engine::Ref<Engine::GameObject> m_BoneRoot;
    Engine::Ref<Engine::GameObject> m_transBuffEffect;
    std::shared_ptr<PlayerAttr> m_RoleAttr;
    std::shared_ptr<PlayerBuff> m_RoleBuff;
    std::shared_ptr<PlayerItem> m_RoleItem;
    std::string m_strBoneName;
    Engine::Ref<PlayerBone> m_RoleBone;
    Engine::Ref<PersonController> m_MoveCtrl;
    Engine::Ref<AniController> m_AniCtrl;
    Engine::Ref<FireEffectController> m_FireEffectCtrl;
    Engine::Ref<Engine::Collider> m_CharactorCtrl;
    Engine::Ref<Engine::Rigidbody> m_Rigidbody;
    Engine::Ref<Engine::GameObject> m_objFirstViewCamera;
    Engine::Ref<Engine::Camera> m_cameraFirstView;
    Engine::Ref<PlayerChatBubble> m_ChatBubble;
    Engine::Ref<PlayerNameShow> m_RoleNameBoard;
    Engine::Ref<PlayerUsableObject> m_PlayerUsableObject;
    bool m_IsShow = false;
    bool m_IsChangingWeapon = false;
    bool m_IsBoneCreated = false;
    bool m_IsPreloadAniFinish = false;
    Common::GameLayer m_GameLayer = Common::GameLayer::Player;

private:
    void OnResurrectionEvent(Common::ResurrectionMode mode) { OnMsgRoleResurrection(mode); }
};

/// Log codes of the body.
inline constexpr std::int32_t kCodeClothsTableItem = 3027602;
inline constexpr std::int32_t kCodeClothsFirstViewItem = 3027603;
inline constexpr std::int32_t kCodeBoneInstance = 3027604;
inline constexpr std::int32_t kCodeBoneAsset = 3027605;
inline constexpr std::int32_t kCodePositionRead = 2027606;
inline constexpr std::int32_t kCodePositionWrite = 3027607;
inline constexpr std::int32_t kCodeFilterItemInfo = 3027608;
inline constexpr std::int32_t kCodeChangeClothsBone = 3027609;
inline constexpr std::int32_t kCodeChangeClothsItem = 3027610;
inline constexpr std::int32_t kCodeChangeClothSlotBone = 3027611;
inline constexpr std::int32_t kCodeChangeClothSlotItem = 3027612;
inline constexpr std::int32_t kCodeFilterSameKey = 3027699;

}  // namespace Korvane::Qev::Logic::Player
