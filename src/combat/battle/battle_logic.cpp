/*
 * Carries a shot from its start event to projectiles, and a hit from its raw data to damage that
 * is shown and applied. A fight start launches one projectile per aim point, and straight ones
 * stay listed until their pool takes them back. A hit goes through SendShootHitMsg, which computes
 * one damage record, passes it to the feedback and then to the target. The position lookups at the
 * end resolve bones, shoot points and hit zones, with the zero vector standing for a missing
 * point. Players and monsters are looked up when needed rather than kept, since either may be gone
 * by the next step.
 */
#include "combat/battle/battle_logic.h"

#include <algorithm>
#include <string>
#include <utility>

#include "combat/ammo/ammo_trajector_logic.h"
#include "combat/monster_logic/monster.h"
#include "combat/monster_logic/monster_logic.h"
#include "core/common/enum_names.h"
#include "core/effects/camera_effects.h"
#include "core/events/messenger.h"
#include "core/events/messenger_event_def.h"
#include "core/log/debug_ex.h"
#include "engine/math/random.h"
#include "engine/scene/runtime.h"
#include "player/entity/main_player.h"
#include "player/entity/player_bone.h"
#include "player/item/player_item.h"
#include "player/logic/player_logic.h"
#include "player/select/player_usable_object.h"
#include "resources/data/static_data.h"
#include "windows/hud/indicators/ui_damage_from_ctrl.h"
#include "windows/hud/indicators/ui_damage_value_ctrl.h"
#include "world/scene_objects/scene_usable_object.h"

namespace Korvane::Qev::Logic::Battle {

using Common::BattleBelongType;
using Common::BattleTargetType;
using Common::BoneNode;
using Common::DebugEx;
using Common::MessengerEventDef;
using Monster::MonsterLogic;
using Player::MainPlayer;
using Player::PlayerLogic;

namespace {
using Shot = std::shared_ptr<FightData>;
constexpr Engine::Vec3 kZero{0, 0, 0};
constexpr std::uint8_t kFullDamage = 100;
// Keeps the shot listener registered at most once, however often CreateLogic runs. A second
// registration could launch every shot twice.
bool s_bListening = false;

// A main player without an attribute set reads as 0 for every key, so it defends with no
// protection and no defense.
std::int32_t MainAttr(const MainPlayer& main, Common::PlayerAttribute key) {
    return main.RoleAttr() ? main.RoleAttr()->GetAttr(key) : 0;
}

// Both type and id must match, so a monster whose id happens to equal the main player's is not
// taken for it.
bool IsMainRole(BattleTargetType type, std::int64_t id) {
    return type == BattleTargetType::Player && id == PlayerLogic::GetMainPlayerID();
}
}  // namespace

std::unique_ptr<BattleLogic> BattleLogic::CreateLogic(Network::NetMsgObserver& netObserver) {
    ChangeSelectBattleTargetNeedCheck(BattleTargetType::Monster, true);
    if (!s_bListening) {
        // The callback is a static method and needs no instance. ReleaseLogic has to name the same
        // event and method to withdraw it.
        Common::Messenger<Shot>::AddListener(MessengerEventDef::REMOTE_FIGHT_START,
                                             Common::Callback<Shot>::Of(&OnFightStart));
        s_bListening = true;
    }
    return std::make_unique<BattleLogic>(netObserver);
}

// A second call does nothing. Only the listener is withdrawn: the lists of live projectiles and of
// selectable target types stay as they are.
void BattleLogic::ReleaseLogic() {
    if (!s_bListening) return;
    Common::Messenger<Shot>::RemoveListener(MessengerEventDef::REMOTE_FIGHT_START,
                                            Common::Callback<Shot>::Of(&OnFightStart));
    s_bListening = false;
}

void BattleLogic::OnFightStart(std::shared_ptr<FightData> fight) { PlayAmmoTrajector(std::move(fight)); }

// Keeps each type in the list at most once. Switching on a listed type or switching off an
// unlisted one changes nothing, so CreateLogic can repeat its call.
void BattleLogic::ChangeSelectBattleTargetNeedCheck(BattleTargetType type, bool needCheck) {
    const auto it = std::find(m_listNeedCheckSelect.begin(), m_listNeedCheckSelect.end(), type);
    if (needCheck) {
        if (it == m_listNeedCheckSelect.end()) m_listNeedCheckSelect.push_back(type);
    } else if (it != m_listNeedCheckSelect.end()) {
        m_listNeedCheckSelect.erase(it);
    }
}

// Projectiles.

bool BattleLogic::IsArcAmmo(const Data::Ammunition::AmmunitionInfo& row) {
    using Common::AmorType;
    switch (row.AmmunitionType) {
        case AmorType::Rifle:
        case AmorType::Bow:
        case AmorType::Crossbow:
        case AmorType::PlasmaBottle:
            return true;
        default:
            return false;
    }
}

// The ammunition row picks the branch for the whole shot, so all its aim points fly the same way.
// Each projectile is handed the same shared fight data.
void BattleLogic::PlayAmmoTrajector(std::shared_ptr<FightData> fight) {
    if (!fight) return;
    const auto* row = Data::StaticData::AmmunitionMgr().GetAmmunitionInfoById(fight->m_nAmmoID);
    if (!row) return;
    if (IsArcAmmo(*row)) {
        // Arc nodes are not entered in m_listUsingAmmo, so the bookkeeping of
        // OnDestroyAmmoTrajector and OnAmmoBackToPool does not cover them. An aim point that gets
        // no node is skipped without a log.
        for (const Engine::Vec3& aim : fight->m_vecTargetList)
            if (Ammo::BowTrajectorNode* node = Ammo::AmmoTrajectorLogic::GetBowTrajectorNode(fight->m_nAmmoID))
                node->InitNode(aim, fight);
        return;
    }
    for (const Engine::Vec3& aim : fight->m_vecTargetList) {
        Ammo::AmmoTrajectorNode* node = Ammo::AmmoTrajectorLogic::GetAmmoNode(fight->m_nAmmoID);
        // Only this aim point is lost; the remaining ones still launch.
        if (!node) {
            DebugEx::LogError("AmmoTrajectorLogic OnMsgFightShootResult, AmmoTrajectorNode can not be null, id :  " +
                                  std::to_string(fight->m_nAmmoID),
                              kCodeAmmoNodeNull);
            continue;
        }
        // Listed before the launch: a launch that fails hands the node back to its pool, which unlists it.
        m_listUsingAmmo.push_back(node);
        node->InitNode(aim, fight);
        // An aim of exactly zero ends the projectile right after its launch. If the launch has
        // already failed and unlisted the node, this call finds nothing and the node is not
        // returned twice.
        if (aim == kZero) OnDestroyAmmoTrajector(*node);
    }
}

// Being listed is the proof that a node is still in flight, so a second call for the same node
// stops at the search and does not reach the pool again.
void BattleLogic::OnDestroyAmmoTrajector(Ammo::AmmoTrajectorNode& node) {
    const auto it = std::find(m_listUsingAmmo.begin(), m_listUsingAmmo.end(), &node);
    if (it == m_listUsingAmmo.end()) return;
    // Out of the list first: the pool's return reports back through OnAmmoBackToPool.
    m_listUsingAmmo.erase(it);
    Ammo::AmmoTrajectorLogic::OnCallBackAmmoFinish(node);
}

void BattleLogic::OnAmmoBackToPool(const Ammo::AmmoTrajectorNode& node) {
    // Finds nothing when the return was started by OnDestroyAmmoTrajector, which has already
    // removed the entry. For other returns this is where the node leaves the list.
    std::erase_if(m_listUsingAmmo, [&](const Ammo::AmmoTrajectorNode* live) { return live == &node; });
}

// Damage.

DamageParts BattleLogic::MonsterSkillHitOnMainPlayer(const SkillHitData& hit) {
    const MainPlayer* main = PlayerLogic::GetMainPlayer();
    if (!main) return {};
    const auto attrs = DefenderAttrs::Read([&](Common::PlayerAttribute key) { return MainAttr(*main, key); });
    // A skill id without a row may arrive as null here: MonsterSkillDamage then counts with zeros
    // and the hit does no damage.
    return MonsterSkillDamage(Data::Monster::MonsterSkillDataMgr::GetMonsterSkillInfo(hit.m_nSkillId), attrs,
                              Engine::Runtime::Current().Rng());
}

DamageParts BattleLogic::WeaponHitOnMonster(const WeaponHitData& hit, const DefenderAttrs& monster) {
    const auto* weapon = Data::StaticData::EquipmentMgr().GetEquipmentByItemId(hit.m_nCurWeaponId);
    if (!weapon) {
        // Without the weapon's row neither part is switched on.
        DebugEx::LogError("BattleLogic SendShootHitMsg, EquipmentInfo can not be null, id= " +
                          std::to_string(hit.m_nCurWeaponId));
        return {};
    }
    // The attacker's values come from the hit itself, not from the main player's current
    // attributes, so a change made while the projectile flies does not alter them. The defender's
    // values are passed in by the caller.
    const auto attacker = WeaponAttackAttrs::Read([&](Common::PlayerAttribute key) { return hit.GetAttr(key); });
    return WeaponDamage(*weapon, attacker, hit.m_nHitPos, monster, Engine::Runtime::Current().Rng());
}

// Chooses the damage rule by what struck and who sent it. A combination that matches no branch
// keeps zero damage but still yields a full record, so the caller can treat all hits alike.
HitDamageData BattleLogic::ComputeHitDamage(const HitData& hit) {
    DamageParts parts;
    if (hit.m_BattleBelongType == BattleBelongType::Skill) {
        if (hit.m_nSrcType == BattleTargetType::Monster && hit.m_nTargetID == PlayerLogic::GetMainPlayerID()) {
            // The monster is looked up only to see that it still exists; a skill that lands after
            // its monster is gone does no damage. The cast is unchecked and relies on each hit
            // marked Skill being a SkillHitData.
            if (MonsterLogic::GetMonster(hit.m_nSrcId))
                parts = MonsterSkillHitOnMainPlayer(static_cast<const SkillHitData&>(hit));
        }
    } else if (hit.m_nSrcType == BattleTargetType::Player) {
        // A player's hit counts only when the main player fired it. Another id is logged and the
        // damage stays 0.
        if (hit.m_nSrcId != PlayerLogic::GetMainPlayerID())
            DebugEx::LogError("BattleLogic SendShootHitMsg, Unknow RoleId, id= " + std::to_string(hit.m_nSrcId));
        else if (hit.m_nTargetType == BattleTargetType::Monster) {
            if (const Monster::Monster* monster = MonsterLogic::GetMonster(hit.m_nTargetID)) {
                const std::shared_ptr<Monster::MonsterAttr>& attr = monster->GetMonsterAttr();
                // A monster without attributes defends with zeros, so the weapon's damage reaches
                // it undivided.
                const auto defender =
                    DefenderAttrs::Read([&](Common::PlayerAttribute key) { return attr ? attr->GetAttr(key) : 0; });
                // The cast is unchecked: a player's hit not marked Skill has to be a
                // WeaponHitData.
                parts = WeaponHitOnMonster(static_cast<const WeaponHitData&>(hit), defender);
            }
        }
    }
    // The share comes last, after critical and defense, and rounds a second time: 67 at 50 percent
    // is 33.5 and becomes 34.
    parts = ApplyDamagePct(parts, hit.m_nDamagePct);

    HitDamageData damage;
    damage.m_nSrcType = hit.m_nSrcType;
    damage.m_nSrcID = hit.m_nSrcId;
    damage.m_nTargetType = hit.m_nTargetType;
    damage.m_nTargetID = hit.m_nTargetID;
    damage.m_v3HitPos = hit.m_v3HitPos;
    damage.m_nPhysicalDamageValue = parts.m_nPhysical;
    damage.m_nMagicDamageValue = parts.m_nMagic;
    damage.m_isPhysicalCrit = parts.m_isPhysicalCrit;
    damage.m_isMagicCrit = parts.m_isMagicCrit;
    // Follows the percentage alone, so a hit below 100 is marked even if its damage came out as 0.
    damage.m_isDeviate = hit.m_nDamagePct < kFullDamage;
    return damage;
}

void BattleLogic::SendShootHitMsg(const HitData& hit) {
    // A player's shot never hurts a player, nor a monster's a monster.
    if (hit.m_nSrcType == hit.m_nTargetType) return;
    if (!PlayerLogic::GetMainPlayer()) return;
    // Computed once and used for both display and effect. A second computation would draw the
    // criticals anew, and the number shown could differ from the damage dealt.
    const HitDamageData damage = ComputeHitDamage(hit);
    // Feedback runs before BeHurt, so it sees the monster's status as it was before this hit
    // changed anything.
    OnFightHitDetail(damage);
    if (damage.m_nTargetType == BattleTargetType::Monster) {
        if (Monster::Monster* monster = MonsterLogic::GetMonster(damage.m_nTargetID)) {
            monster->BeHurt(damage);
            if (damage.m_nSrcID == PlayerLogic::GetMainPlayerID()) monster->SetHurtByMainPlayer(true);
        }
    } else if (IsMainRole(damage.m_nTargetType, damage.m_nTargetID)) {
        // The feedback may have ended the main player (a death window); look it up again.
        if (MainPlayer* main = PlayerLogic::GetMainPlayer()) main->BeHurt(damage);
    }
}

// Feedback.

std::optional<Engine::Vec3> BattleLogic::HitDirectionSource(const HitDamageData& damage) {
    // An attacking monster that is already gone falls back to the main player's own position, so
    // the arrow still gets a point. Without a main player that fallback is zero.
    const MainPlayer* main = PlayerLogic::GetMainPlayer();
    const Engine::Vec3 own = main ? main->GetTransform().Position() : kZero;
    switch (damage.m_nSrcType) {
        case BattleTargetType::Monster:
            if (const Monster::Monster* monster = MonsterLogic::GetMonster(damage.m_nSrcID))
                return monster->MonsterPos();
            return own;
        case BattleTargetType::Player:
            return own;
        default:
            return std::nullopt;
    }
}

// Both parts share the Critical type, so a hit critical in both gives two Critical entries at the
// same position. With physical 40 critical and magic 0 there is a single Critical entry of 40.
std::vector<DamageNumber> BattleLogic::DamageNumbers(const HitDamageData& damage, bool isGoHome) {
    using Common::DamageType;
    std::vector<DamageNumber> numbers;
    if (damage.m_nPhysicalDamageValue > 0)
        numbers.push_back({damage.m_isPhysicalCrit ? DamageType::Critical : DamageType::Physical, isGoHome,
                           damage.m_nPhysicalDamageValue, damage.m_v3HitPos});
    if (damage.m_nMagicDamageValue > 0)
        numbers.push_back({damage.m_isMagicCrit ? DamageType::Critical : DamageType::Magic, isGoHome,
                           damage.m_nMagicDamageValue, damage.m_v3HitPos});
    return numbers;
}

void BattleLogic::OnFightHitDetail(const HitDamageData& damage) {
    // No damage value is tested in this branch: a hit of 0 on the main player still shakes an
    // attached camera and shows its direction.
    if (IsMainRole(damage.m_nTargetType, damage.m_nTargetID)) {
        const MainPlayer* main = PlayerLogic::GetMainPlayer();
        if (main && main->IsAttachCamera()) Common::CameraShake::Shake();
        if (const std::optional<Engine::Vec3> from = HitDirectionSource(damage))
            if (auto* arrows = UIStructure::UI_DamageFrom_Ctrl::Instance())
                arrows->ShowDamageFrom(damage.m_nSrcID, *from);
        return;  // the main player sees no numbers of its own
    }
    auto* numbers = UIStructure::UI_DamageValue_Ctrl::Instance();
    if (!numbers) return;
    // Stays false unless the target is a monster that still exists and has attributes.
    bool isGoHome = false;
    if (damage.m_nTargetType == BattleTargetType::Monster)
        if (const Monster::Monster* monster = MonsterLogic::GetMonster(damage.m_nTargetID))
            isGoHome =
                monster->GetMonsterAttr() && monster->GetMonsterAttr()->CurStatus() == Common::MonsterState::GOHOME;
    for (const DamageNumber& number : DamageNumbers(damage, isGoHome))
        numbers->ShowDamageText(number.m_eType, number.m_isGoHome, number.m_nValue, number.m_v3Pos);
}

// Position lookups.

Engine::Transform* BattleLogic::GetBoneTransFromBone(const Player::PlayerBone* bones, BoneNode bone) {
    if (!bones) return nullptr;
    // Turns an empty bone reference into null instead of following it, so a partly filled bone set
    // is allowed.
    const auto at = [](const Engine::Ref<Engine::GameObject>& ref) -> Engine::Transform* {
        Engine::GameObject* object = ref.Get();
        return object ? &object->GetTransform() : nullptr;
    };
    switch (bone) {
        // None shares the body bone, so a caller that names no bone gets the body.
        case BoneNode::None:
        case BoneNode::Body:
            return at(bones->m_BodyBone);
        case BoneNode::Head:
            return at(bones->m_HeadBone);
        case BoneNode::LeftHand:
            return at(bones->m_LeftHandBone);
        case BoneNode::RightHand:
            return at(bones->m_RightHandBone);
        case BoneNode::LeftLeg:
            return at(bones->m_LeftLegBone);
        case BoneNode::RightLeg:
            return at(bones->m_RightLegBone);
        case BoneNode::DamageView:
            return at(bones->m_DamagePoint);
        case BoneNode::Center:
            // Center is the transform of the bone set itself and needs no bone to be assigned.
            return &bones->GetTransform();
        // ShootPoint ends here as well, because it does not belong to the bone set. Callers have
        // to resolve it before they call.
        default:
            return nullptr;
    }
}

// Reads the main player whatever roleId is passed. Zero stands for every failure, so a caller
// cannot tell a missing bone from a point at the origin.
Engine::Vec3 BattleLogic::GetRoleBonePosition(std::int64_t roleId, BoneNode bone) {
    const MainPlayer* main = PlayerLogic::GetMainPlayer();
    if (!main) return kZero;
    const std::string id = std::to_string(roleId);
    const Player::PlayerBone* bones = main->RoleBone().Get();
    if (!bones) {
        DebugEx::LogError("AmmoTrajectorLogic GetRoleBoneTransform, PlayerBone can not be null, ID: " + id,
                          kCodeRoleBoneNull);
        return kZero;
    }
    if (bone == BoneNode::ShootPoint) {
        // The shoot point belongs to the item. The right hand replaces it only when the item
        // exists but has no such point; without an item the result is zero, even if the hand bone
        // is there.
        const Player::PlayerItem* item = main->RoleItem().get();
        if (!item) {
            DebugEx::LogError("AmmoTrajectorLogic GetRoleBoneTransform, PlayerItem can not be null, ID: " + id,
                              kCodeRoleItemNull);
            return kZero;
        }
        const Engine::GameObject* point = item->TranShootPoint();
        if (!point) point = bones->m_RightHandBone.Get();
        if (!point) {
            DebugEx::LogError("AmmoTrajectorLogic GetRoleBoneTransform, TranShootPoint can not be null, ID: " + id,
                              kCodeShootPointNull);
            return kZero;
        }
        return point->GetTransform().Position();
    }
    const Engine::Transform* transform = GetBoneTransFromBone(bones, bone);
    // A bone missing from the set gives zero without a log, unlike in GetMonsterBoneTrans.
    return transform ? transform->Position() : kZero;
}

// Needs no bone set and logs nothing, whereas GetMonsterBoneTrans with ShootPoint gives zero for a
// monster that has a shoot point but no bones.
Engine::Vec3 BattleLogic::GetMonsterSkillShotPos(std::int64_t monsterId) {
    const Monster::Monster* monster = MonsterLogic::GetMonster(monsterId);
    if (!monster) return kZero;
    const Engine::GameObject* point = monster->TransShootPoint();
    return point ? point->GetTransform().Position() : kZero;
}

Engine::Vec3 BattleLogic::GetMonsterBoneTrans(std::int64_t monsterId, BoneNode bone) {
    const Monster::Monster* monster = MonsterLogic::GetMonster(monsterId);
    // A monster that is gone gives zero silently, as it may vanish while a projectile is in
    // flight. A living one that lacks its bones or the transform is logged.
    if (!monster) return kZero;
    const Player::PlayerBone* bones = monster->MstBone();
    if (!bones) {
        DebugEx::LogError(
            "AmmoTrajectorLogic GetMonsterBoneTrans, PlayerBone can not be null, ID: " + std::to_string(monsterId),
            kCodeMonsterBoneNull);
        return kZero;
    }
    const Engine::Transform* transform = nullptr;
    // The monster holds its shoot point outside the bone set, and GetBoneTransFromBone would
    // return null for it.
    if (bone == BoneNode::ShootPoint) {
        Engine::GameObject* point = monster->TransShootPoint();
        transform = point ? &point->GetTransform() : nullptr;
    } else {
        transform = GetBoneTransFromBone(bones, bone);
    }
    if (!transform) {
        DebugEx::LogError("AmmoTrajectorLogic GetMonsterBoneTrans, Transform can not be null",
                          kCodeMonsterTransformNull);
        return kZero;
    }
    return transform->Position();
}

Engine::Vec3 BattleLogic::MathHitPos(BattleTargetType type, std::int64_t id, std::uint8_t zone,
                                     const Engine::Vec3& offset) {
    const SceneUsableObject* usable = nullptr;
    if (type == BattleTargetType::Monster) {
        if (const Monster::Monster* monster = MonsterLogic::GetMonster(id)) usable = monster->GetMonsterUsableObject();
    } else if (type == BattleTargetType::Player) {
        if (const MainPlayer* main = PlayerLogic::GetMainPlayer()) {
            // For the main player the zone number is read as a BoneNode and the result is that
            // bone's position; offset is not used on this path.
            if (id == PlayerLogic::GetMainPlayerID()) return GetRoleBonePosition(id, static_cast<BoneNode>(zone));
            usable = main->RoleUsableObject().Get();
        }
    }
    if (!usable) return kZero;
    const BattleCollider* collider = usable->GetBattleCollider(zone);
    if (!collider) {
        DebugEx::LogError(
            "BattleLogic MathHitPos, BattleCollider can not be null: " + std::string(Common::EnumName(type)) + "  " +
            std::to_string(id) + "  " + std::to_string(zone));
        return kZero;
    }
    // The offset is in the collider's own frame, so the same offset follows the hit zone as the
    // target moves and turns.
    return collider->GetTransform().TransformPoint(offset);
}

}  // namespace Korvane::Qev::Logic::Battle
