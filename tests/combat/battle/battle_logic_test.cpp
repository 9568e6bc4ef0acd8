/*
 * Exercises the class-wide battle entry points: creation and release, damage records, sending
 * hits, damage numbers and bone positions. Most tests run on a fixture whose player exists but
 * becomes the main player only through Adopt, so they can check the answers before and after that
 * step. Lookups that find nothing answer with a zero vector or null, and several of them also
 * write a log line that the tests match by text. No monster is ever created, so hits on or from
 * one take the path for a missing monster.
 */
#include "combat/battle/battle_logic.h"

#include <gtest/gtest.h>

#include "combat/battle/battle_fixture.h"
#include "core/events/messenger.h"
#include "core/events/messenger_event_def.h"
#include "net/net_msg_map.h"
#include "player/item/player_item.h"
#include "resources/data/adventure_data_mgr.h"

namespace Korvane::Qev::Tests {
namespace {

using Common::BattleBelongType;
using Common::BattleTargetType;
using Common::BoneNode;
using Common::DamageType;
using Logic::Battle::BattleLogic;
using Logic::Battle::DamageNumber;
using Logic::Battle::FightData;
using Logic::Battle::HitDamageData;
using Logic::Battle::SkillHitData;
using Logic::Battle::WeaponHitData;

// Creating the logic twice must neither list Monster twice nor add a second listener, or each shot
// would be handled twice.
TEST(BattleLogicSetup, MonstersNeedTheSelectionCheckOnce) {
    Network::NetMsgObserver observer;
    auto logic = BattleLogic::CreateLogic(observer);
    auto again = BattleLogic::CreateLogic(observer);
    EXPECT_EQ(BattleLogic::ListNeedCheckSelect(), std::vector{BattleTargetType::Monster});
    BattleLogic::ChangeSelectBattleTargetNeedCheck(BattleTargetType::Player, true);
    BattleLogic::ChangeSelectBattleTargetNeedCheck(BattleTargetType::Monster, false);
    // Switching off a type that is not listed must leave the list as it is.
    BattleLogic::ChangeSelectBattleTargetNeedCheck(BattleTargetType::Block, false);
    EXPECT_EQ(BattleLogic::ListNeedCheckSelect(), std::vector{BattleTargetType::Player});
    // The list belongs to the class and not to one logic object, so the entry is taken out again
    // before other tests see it.
    BattleLogic::ChangeSelectBattleTargetNeedCheck(BattleTargetType::Player, false);

    // Shots are heard once, for as long as the logic lives; a shot without an ammunition row launches nothing.
    const auto* listeners = dynamic_cast<const Common::MessengerInternal::ListenerSet<std::shared_ptr<FightData>>*>(
        Common::MessengerInternal::Find(Common::MessengerEventDef::REMOTE_FIGHT_START));
    // The cast gives null both when nobody listens and when the listeners take another message
    // type, so it must be checked before the count is read.
    ASSERT_NE(listeners, nullptr);
    EXPECT_EQ(listeners->m_callback.Count(), 1u);
    // The shot has a target so that the launch has something to work on; what stops it is the
    // ammunition row that cannot be found.
    auto shot = std::make_shared<Logic::Battle::WeaponFightData>(Logic::Battle::AttrTable{});
    shot->m_vecTargetList = {{1, 1, 1}};
    // The message type has to be the pointer to the base FightData, since listeners are stored by
    // that exact type and a pointer to WeaponFightData would not match.
    Common::Messenger<std::shared_ptr<FightData>>::Broadcast(Common::MessengerEventDef::REMOTE_FIGHT_START, shot);
    EXPECT_TRUE(BattleLogic::ListUsingAmmo().empty());
    // The listener goes at this call even though logic and again are still in scope. Afterwards
    // the event may be gone altogether or remain with no listeners, and both are accepted.
    BattleLogic::ReleaseLogic();
    const auto* after = Common::MessengerInternal::Find(Common::MessengerEventDef::REMOTE_FIGHT_START);
    EXPECT_TRUE(!after || after->Empty());
}

// The types that must fly straight are listed as well, None among them, so a rule that simply
// answers true cannot pass.
TEST(BattleLogicSetup, RifleBowCrossbowAndPlasmaFlyInArcs) {
    using Common::AmorType;
    const struct {
        AmorType type;
        bool arc;
    } cases[] = {{AmorType::Rifle, true},        {AmorType::Bow, true},         {AmorType::Crossbow, true},
                 {AmorType::PlasmaBottle, true}, {AmorType::MachineGun, false}, {AmorType::Snipe, false},
                 {AmorType::None, false},        {AmorType::HandGun, false}};
    for (const auto& [type, arc] : cases) {
        Data::Ammunition::AmmunitionInfo row;
        row.AmmunitionType = type;
        EXPECT_EQ(BattleLogic::IsArcAmmo(row), arc) << static_cast<int>(type);
    }
}

// Builds a weapon hit by a player on monster 900, which no test creates. The attribute table is
// null, so each attribute read from the hit is 0. Callers vary only the shooter's role and the
// damage percent.
WeaponHitData PlayerShot(std::int64_t src, std::uint8_t pct) {
    WeaponHitData hit(nullptr);
    hit.m_BattleBelongType = BattleBelongType::Weapon;
    hit.m_nSrcType = BattleTargetType::Player;
    hit.m_nSrcId = src;
    hit.m_nTargetType = BattleTargetType::Monster;
    hit.m_nTargetID = 900;
    hit.m_nDamagePct = pct;
    hit.m_v3HitPos = {1, 2, 3};
    return hit;
}

using BattleHits = BattleTest;

// A percent of 100 counts as a centred hit and anything lower as a deviating one, which is why 99
// is tried right next to it. The shooter is the main player's own role, so no complaint about an
// unknown role may appear.
TEST_F(BattleHits, TheRecordCarriesTheHitAndMarksOffCentreHits) {
    Adopt();
    const HitDamageData full = BattleLogic::ComputeHitDamage(PlayerShot(kRole, 100));
    EXPECT_EQ(full.m_nSrcType, BattleTargetType::Player);
    EXPECT_EQ(full.m_nSrcID, kRole);
    EXPECT_EQ(full.m_nTargetType, BattleTargetType::Monster);
    EXPECT_EQ(full.m_nTargetID, 900);
    EXPECT_EQ(full.m_v3HitPos, Engine::Vec3(1, 2, 3));
    // A monster that is not there takes the empty result, computed (0), not left at -1.
    EXPECT_EQ(full.m_nPhysicalDamageValue, 0);
    EXPECT_EQ(full.m_nMagicDamageValue, 0);
    EXPECT_FALSE(full.m_isDeviate || full.m_isPhysicalCrit || full.m_isMagicCrit);
    EXPECT_TRUE(BattleLogic::ComputeHitDamage(PlayerShot(kRole, 99)).m_isDeviate);
    EXPECT_FALSE(Logged("Unknow RoleId"));
}

// The checks run in a fixed order: a main player must exist, then source and target must be of
// different kinds, and only then is the role compared. The silent cases come first, so the message
// found at the end can only stem from the last call.
TEST_F(BattleHits, AShotFromAnotherRoleIsRefusedButOwnKindAndNoMainPlayerAreSilent) {
    WeaponHitData other = PlayerShot(77, 100);
    BattleLogic::SendShootHitMsg(other);  // no main player yet: nothing at all
    EXPECT_FALSE(Logged("Unknow RoleId"));
    Adopt();
    other.m_nTargetType = BattleTargetType::Player;  // a player's shot on a player
    BattleLogic::SendShootHitMsg(other);
    EXPECT_FALSE(Logged("Unknow RoleId"));
    // Only the target type changes back, so the log line is due to role 77 not being the main
    // player's role 8.
    other.m_nTargetType = BattleTargetType::Monster;
    BattleLogic::SendShootHitMsg(other);
    EXPECT_TRUE(Logged("BattleLogic SendShootHitMsg, Unknow RoleId, id= 77"));
}

// The entry point can only be shown with a missing row here, and that gives 0 whatever the
// defense. The second half therefore feeds a real attack through the same attribute read and
// damage rule.
TEST_F(BattleHits, AMonsterSkillOnTheMainPlayerReadsItsAttributes) {
    Adopt();
    m_player->RoleAttr()->ChangeBaseAttr({{Common::PlayerAttribute::DEFENSE, 100}});
    SkillHitData hit(nullptr);
    hit.m_BattleBelongType = BattleBelongType::Skill;
    hit.m_nSkillId = 31;  // no such row: every value 0
    EXPECT_EQ(BattleLogic::MonsterSkillHitOnMainPlayer(hit), Logic::Battle::DamageParts{});
    // The same rule with the player's defense against a skill row.
    Data::Monster::MonsterSkillInfo skill;
    skill.PhyAttackPower = 7;
    const auto attrs = Logic::Battle::DefenderAttrs::Read(
        [&](Common::PlayerAttribute key) { return m_player->RoleAttr()->GetAttr(key); });
    // 7 * 100 / (100 + 100) = 3.5, which rounds to the even 4. A defense that was not read would
    // leave 7.
    EXPECT_EQ(Logic::Battle::MonsterSkillDamage(&skill, attrs, m_runtime->Rng()).m_nPhysical, 4);
}

// The missing row is reported with its id and gives an empty result, so callers get usable parts
// and need no null check.
TEST_F(BattleHits, AWeaponWithoutARowDealsNothingAndSaysSo) {
    WeaponHitData hit = PlayerShot(kRole, 100);
    hit.m_nCurWeaponId = 4242;
    EXPECT_EQ(BattleLogic::WeaponHitOnMonster(hit, {}), Logic::Battle::DamageParts{});
    EXPECT_TRUE(Logged("EquipmentInfo can not be null, id= 4242"));
}

// Physical always precedes magic, and a part of 0 or less shows nothing, which also covers the -1
// of a record not yet computed. With both parts critical the two numbers share the Critical style,
// so only their order tells them apart. A critical flag on a part of 0 neither shows a number nor
// lends its style to the other part, as in the 0 and 9 row.
TEST(BattleFeedback, NumbersShowPhysicalThenMagicAboveZeroInTheirStyles) {
    HitDamageData damage;
    damage.m_v3HitPos = {1, 1, 1};
    const struct {
        std::int32_t physical, magic;
        bool physicalCrit, magicCrit, goHome;
        std::vector<DamageNumber> numbers;
    } cases[] = {
        {12,
         5,
         false,
         false,
         false,
         {{DamageType::Physical, false, 12, {1, 1, 1}}, {DamageType::Magic, false, 5, {1, 1, 1}}}},
        {12,
         5,
         true,
         true,
         true,
         {{DamageType::Critical, true, 12, {1, 1, 1}}, {DamageType::Critical, true, 5, {1, 1, 1}}}},
        {0, 9, true, false, false, {{DamageType::Magic, false, 9, {1, 1, 1}}}},
        {0, 0, true, true, false, {}},
        {-1, -1, false, false, false, {}},
    };
    for (const auto& c : cases) {
        damage.m_nPhysicalDamageValue = c.physical, damage.m_nMagicDamageValue = c.magic;
        damage.m_isPhysicalCrit = c.physicalCrit, damage.m_isMagicCrit = c.magicCrit;
        EXPECT_EQ(BattleLogic::DamageNumbers(damage, c.goHome), c.numbers) << c.physical << "/" << c.magic;
    }
}

// The expected point is where the fixture placed the player. For None and Block the result is
// empty, so callers must test it before using the position.
TEST_F(BattleHits, TheHitArrowPointsFromMonstersAndPlayersOnly) {
    Adopt();
    HitDamageData damage;
    damage.m_nSrcType = BattleTargetType::Monster;  // gone: the player's own position
    EXPECT_EQ(BattleLogic::HitDirectionSource(damage), Engine::Vec3(4, 1, 4));
    damage.m_nSrcType = BattleTargetType::Player;
    EXPECT_EQ(BattleLogic::HitDirectionSource(damage), Engine::Vec3(4, 1, 4));
    for (const auto none : {BattleTargetType::None, BattleTargetType::Block})
        EXPECT_FALSE(BattleLogic::HitDirectionSource({.m_nSrcType = none}));
}

using BattleLookups = BattleTest;

// None falls back to the body, and Center gives the object that carries the bone set itself.
// LeftLeg is null because the fixture never assigns that bone, and ShootPoint because it is not
// looked up in the bone set.
TEST_F(BattleLookups, BonesByNode) {
    // Adopt is not needed here, since the bone set is handed over directly.
    Logic::Player::PlayerBone& bones = AddBones();
    const struct {
        BoneNode node;
        const char* name;
    } cases[] = {{BoneNode::None, "Body"},           {BoneNode::Body, "Body"},  {BoneNode::Head, "Head"},
                 {BoneNode::RightHand, "RightHand"}, {BoneNode::Center, "Bip"}, {BoneNode::LeftLeg, nullptr},
                 {BoneNode::ShootPoint, nullptr},    {BoneNode::Max, nullptr}};
    for (const auto& [node, name] : cases) {
        const Engine::Transform* transform = BattleLogic::GetBoneTransFromBone(&bones, node);
        const char* found = transform ? transform->Owner().Name().c_str() : nullptr;
        // Names are compared as strings because EXPECT_EQ on two char pointers would compare
        // addresses. An empty string stands for no transform on both sides.
        EXPECT_EQ(found ? std::string(found) : "", name ? std::string(name) : "") << static_cast<int>(node);
    }
    EXPECT_EQ(BattleLogic::GetBoneTransFromBone(nullptr, BoneNode::Head), nullptr);
}

// Walks through the lookups one missing piece at a time, adding each piece after its failure was
// seen. The order matters: each log line must appear while only its own piece is absent.
TEST_F(BattleLookups, RoleBonesAlwaysReadTheMainPlayerAndLogWhatIsMissing) {
    EXPECT_EQ(BattleLogic::GetRoleBonePosition(kRole, BoneNode::Head), Engine::Vec3(0, 0, 0));  // no main player
    Adopt();
    EXPECT_EQ(BattleLogic::GetRoleBonePosition(kRole, BoneNode::Head), Engine::Vec3(0, 0, 0));
    EXPECT_TRUE(Logged("PlayerBone can not be null, ID: 8--ErrCode:[3020903]"));
    Logic::Player::PlayerBone& bones = AddBones();
    // Role 99 does not exist, yet the main player's head is returned: the id serves the log text
    // and does not choose the body.
    EXPECT_EQ(BattleLogic::GetRoleBonePosition(99, BoneNode::Head), Engine::Vec3(4, 3, 4));
    // An unassigned bone gives the zero vector, just like a missing player.
    EXPECT_EQ(BattleLogic::GetRoleBonePosition(kRole, BoneNode::LeftLeg), Engine::Vec3(0, 0, 0));

    EXPECT_EQ(BattleLogic::GetRoleBonePosition(kRole, BoneNode::ShootPoint), Engine::Vec3(0, 0, 0));
    EXPECT_TRUE(Logged("PlayerItem can not be null, ID: 8--ErrCode:[3020902]"));
    m_player->SetRoleItem(std::make_shared<Logic::Player::PlayerItem>());
    // The shoot point needs an item object first, but with this default one the position comes
    // from the right hand bone.
    EXPECT_EQ(BattleLogic::GetRoleBonePosition(kRole, BoneNode::ShootPoint), Engine::Vec3(4.5f, 2, 4));
    // Without the right hand there is nothing left to fall back to, so the lookup ends in the
    // third error.
    bones.m_RightHandBone = nullptr;
    EXPECT_EQ(BattleLogic::GetRoleBonePosition(kRole, BoneNode::ShootPoint), Engine::Vec3(0, 0, 0));
    EXPECT_TRUE(Logged("TranShootPoint can not be null, ID: 8--ErrCode:[3020901]"));
}

// For the main player the zone is used as a bone node, so zone 1 gives the head at (4, 3, 4) and
// the passed point (5, 5, 5) is ignored. The bones are added before Adopt to show that the first
// zero comes from the missing main player and not from missing bones.
TEST_F(BattleLookups, HitPointsOnTheMainPlayerUseTheZoneAsABone) {
    AddBones();
    EXPECT_EQ(BattleLogic::MathHitPos(BattleTargetType::Player, kRole, 1, {}), Engine::Vec3(0, 0, 0));
    Adopt();
    EXPECT_EQ(BattleLogic::MathHitPos(BattleTargetType::Player, kRole, 1, {5, 5, 5}), Engine::Vec3(4, 3, 4));
    // Another role is looked for on the main player's usable object, which this body lacks.
    EXPECT_EQ(BattleLogic::MathHitPos(BattleTargetType::Player, 9, 1, {}), Engine::Vec3(0, 0, 0));
    EXPECT_EQ(BattleLogic::MathHitPos(BattleTargetType::Block, kRole, 1, {}), Engine::Vec3(0, 0, 0));
    EXPECT_EQ(BattleLogic::GetMonsterSkillShotPos(5), Engine::Vec3(0, 0, 0));
}

}  // namespace
}  // namespace Korvane::Qev::Tests
