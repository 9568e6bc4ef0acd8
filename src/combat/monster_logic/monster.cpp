/*
 * Runs a monster from the building of its body to its removal. A task builds body and controller,
 * and the per-frame update then drives a state machine while m_IsMonsterActive is set. States
 * change through ChangeStatu, which also adjusts animation, speed, health bar and death countdown,
 * and attribute changes pass through SetCurAttribute. FightMonster adds a target, timers and
 * attacks: the state code starts an attack, and messages carrying the monster's id mark its strike
 * and its end. CopperateFightMonster also takes a target when another monster nearby is hurt.
 */
#include "combat/monster_logic/monster.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "combat/ammo/ammo_trajector_logic.h"
#include "combat/battle/battle_logic.h"
#include "combat/battle/fight_data.h"
#include "combat/monster_body/monster_controller.h"
#include "combat/monster_body/monster_item.h"
#include "combat/monster_body/monster_usable_object.h"
#include "combat/monster_logic/monster_logic.h"
#include "core/events/messenger.h"
#include "core/events/messenger_event_def.h"
#include "core/log/debug_ex.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/platform/time.h"
#include "engine/scene/runtime.h"
#include "player/entity/main_player.h"
#include "player/item/player_item.h"
#include "player/logic/player_logic.h"
#include "player/movement/person_controller.h"
#include "player/select/player_usable_object.h"
#include "resources/data/item_data_mgr.h"
#include "resources/data/static_data.h"
#include "systems/guide/guide_logic.h"
#include "systems/mission/mission_logic.h"
#include "world/common/block_base.h"
#include "world/terrain/chunk_logic.h"
#include "world/terrain/terrain_chunk.h"

namespace Korvane::Qev::Logic::Monster {
namespace {

using Common::DebugEx;
using Common::MessengerEventDef;
using Common::MessengerMode;
using Common::MonsterState;
using Common::PlayerAttribute;
using Engine::Vec3;

using ChunkCallback = Common::Callback<std::uint16_t, bool>;
using SelectCallback = Common::Callback<bool, Engine::Ref<SceneUsableObject>, Engine::RaycastHit>;
using HurtCallback = Common::Callback<Vec3, std::int64_t, std::int64_t>;
using AttackCallback = Common::Callback<std::int64_t>;

// A player without role attributes counts as id 0.
std::int64_t RoleIdOf(const Player::Player& player) { return player.RoleAttr() ? player.RoleAttr()->RoleId() : 0; }

/// The unit vector along v, or zero for a vector too short to have a direction.
Vec3 Unit(const Vec3& v) {
    // Dividing by a length of zero would give an invalid direction, so very short vectors give
    // zero. (3, 0, 4) has length 5 and becomes (0.6, 0, 0.8).
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : Vec3{0, 0, 0};
}

/// Draws an index from 0 to count - 2; a list of one entry gives that entry.
float DrawTime(const std::vector<float>& times) {
    // The list must not be empty, since the index is used unchecked; SetPeaceTimer tests for that
    // before it calls.
    const auto count = static_cast<std::int32_t>(times.size());
    const std::int32_t index = Engine::Runtime::Current().Rng().Range(0, count - 1);
    return times[static_cast<std::size_t>(index)];
}

}  // namespace

// Monster

void Monster::Awake() {
    // Each of these three references may be empty, which is why the methods below test them before
    // use.
    m_MonsterController = GetComponent<MonsterController>();
    m_MonsterItem = GetComponent<MonsterItem>();
    m_MonsterUsableObject = GetComponent<MonsterUsableObject>();
    m_bListening = true;
    Common::Messenger<std::uint16_t, bool>::AddListener(MessengerEventDef::CHUNK_ACTIVE_CHANGE,
                                                        ChunkCallback::Bind(this, &Monster::OnChunkActiveChange));
    Common::Messenger<bool, Engine::Ref<SceneUsableObject>, Engine::RaycastHit>::AddListener(
        MessengerEventDef::PLAYER_SELECTED_OBJECT, SelectCallback::Bind(this, &Monster::OnPlayerSelectChange));
}

void Monster::OnDestroy() {
    // DestoryMonster calls this method directly, so the flag lets a later call pass without
    // withdrawing the listeners twice.
    if (!m_bListening) return;
    m_bListening = false;
    Common::Messenger<std::uint16_t, bool>::RemoveListener(MessengerEventDef::CHUNK_ACTIVE_CHANGE,
                                                           ChunkCallback::Bind(this, &Monster::OnChunkActiveChange));
    Common::Messenger<bool, Engine::Ref<SceneUsableObject>, Engine::RaycastHit>::RemoveListener(
        MessengerEventDef::PLAYER_SELECTED_OBJECT, SelectCallback::Bind(this, &Monster::OnPlayerSelectChange));
}

void Monster::InitMonster(const MonsterData& data) {
    m_MonsterAttr = std::make_shared<MonsterAttr>();
    m_MonsterAttr->InitAttrData(data);
    // The attribute record is filled before this, because the bar takes its maximum from it.
    if (MonsterItem* item = m_MonsterItem.Get()) {
        item->InitMonsterItem(data.MstStaticInfo(), m_MonsterUsableObject.Get(), data.MstCreateType());
        item->SetHPBarMax(static_cast<float>(m_MonsterAttr->GetAttr(PlayerAttribute::MAX_HP)));
    }
    if (MonsterUsableObject* usable = m_MonsterUsableObject.Get())
        usable->InitMonsterUsableObject(this, m_MonsterAttr.get());
    StartTask(CreateMonsterSync(), "CreateMonsterSync");
}

Engine::Task<> Monster::CreateMonsterSync() {
    MonsterItem* item = m_MonsterItem.Get();
    MonsterController* controller = m_MonsterController.Get();
    if (!item || !controller) co_return;
    // The body comes first because the controller is initialised with the finished item.
    // SetIsBodyCreated comes last, since IsBodyBuilt opens the state machine, which expects a
    // working controller.
    co_await item->CreateMonsterBodySync();
    controller->InitMonsterController(m_MonsterAttr, item);
    controller->CreateAniControllerSync();
    co_await controller->CreateEffectControllerSync();
    controller->ResetPosition();
    item->SetIsBodyCreated(true);
    // A ChangePos that arrived during the build could only store its target and set
    // m_IsCacheFinish. This line lets it take effect, and the updates begin.
    if (m_IsCacheFinish) m_IsMonsterActive = true;
}

void Monster::DestoryMonster() {
    // Stopping the tasks first keeps a build in progress from carrying on with a body that is
    // about to be released.
    StopAllTasks();
    if (MonsterItem* item = m_MonsterItem.Get()) item->SetIsBodyCreated(false);
    m_IsCacheFinish = false;
    // The controller is released before the body, because it was initialised with that body's
    // item.
    if (MonsterController* controller = m_MonsterController.Get()) controller->ReleaseMonsterController();
    if (MonsterItem* item = m_MonsterItem.Get()) item->ReleaseMonsterBody();
    if (MonsterUsableObject* usable = m_MonsterUsableObject.Get()) usable->DestroyUsableObject();
    // Listeners are withdrawn now rather than at the component's end, so a released monster no
    // longer reacts to messages.
    OnDestroy();
}

bool Monster::IsBodyBuilt() const {
    const MonsterItem* item = m_MonsterItem.Get();
    return item && item->IsBodyCreated();
}

Player::MainPlayer* Monster::TargetPlayer() const { return Player::PlayerLogic::GetMainPlayer(); }

void Monster::OnUpdate() {
    if (!m_IsMonsterActive) return;
    // A monster that has fallen too low dies here, and UpdateStatu already sees the DEAD state in
    // the same frame.
    CheckUnderGround();
    // This runs during the death countdown too, because FightMonster counts it down from here. It
    // also comes before UpdateBornPosDistance, so the state code works with the distance from the
    // previous frame.
    UpdateStatu();
    if (m_isDeathTimeCountDown) return;
    UpdateBornPosDistance();
    CheckInAttentionRange();
    if (MonsterItem* item = m_MonsterItem.Get()) item->OnUpdate();
    SendPosMsg();
}

void Monster::OnFixedUpdate() {
    if (!m_IsMonsterActive || m_isDeathTimeCountDown) return;
    if (MonsterController* controller = m_MonsterController.Get()) controller->OnFixedUpdate();
}

void Monster::ChangeStatu(MonsterState state) {
    // Setting the current state again does nothing, so callers may ask for a state every frame
    // without restarting the animation or counting a kill twice.
    if (!m_MonsterAttr || m_MonsterAttr->CurStatus() == state) return;
    // The status is stored before the side effects because they depend on it: after DEAD is
    // stored, for example, ChangePos refuses every new target.
    m_MonsterAttr->SetCurStatus(state);
    if (MonsterController* controller = m_MonsterController.Get()) controller->RefreshAniStatus();
    MonsterItem* item = m_MonsterItem.Get();
    if (state == MonsterState::GOHOME) {
        ChangePos(m_MonsterAttr->BornPos());
        if (item) item->SetGoHome();
    } else if (state == MonsterState::DEAD) {
        if (item) item->HideBarOnDeath();
        BeginDeathCountDown();
        if (item) item->SetAttentionTip(false);
        // Every way into DEAD counts as a kill, including a fall below kUnderGroundHeight. The
        // equality test at the top keeps it to one per death.
        Mission::MissionLogic::CheckMissionProgess(Common::MissionFinishType::KillMonster, 1);
        Common::Messenger<MonsterAttr*>::Broadcast(MessengerEventDef::MONSTER_DEATH_REMOVE, m_MonsterAttr.get(),
                                                   MessengerMode::DONT_REQUIRE_LISTENER);
    }
    const Data::Monster::MonsterInfo* row = m_MonsterAttr->MonsterInfo();
    // Going home counts as fighting here, so the monster returns at its fight speed and drops to
    // the base speed when it becomes idle.
    const bool fighting =
        state == MonsterState::CLOSETOTARGET || state == MonsterState::ATTACK || state == MonsterState::GOHOME;
    const MonsterAttrTable speed{
        {PlayerAttribute::MOVE_SPEED, row ? (fighting ? row->FightMoveSpeed : row->BaseMoveSpeed) : 0}};
    // The speed goes through SetCurAttribute rather than straight into the record, because that
    // call also tells the controller to change its speed. Without a row the speed is 0.
    SetCurAttribute(&speed);
}

void Monster::ChangePos(const Vec3& target) {
    if (!m_MonsterAttr || m_MonsterAttr->CurStatus() == MonsterState::DEAD) return;
    m_MonsterAttr->SetMovePosTarget(target);
    // Remembers that a target has arrived, for CreateMonsterSync to see if the body is not ready
    // yet.
    m_IsCacheFinish = true;
    // With a body the monster becomes active and starts to move. Without one an inactive monster
    // only keeps the target, while one already activated by its chunk goes on to StartMove.
    if (IsBodyBuilt()) {
        m_IsMonsterActive = true;
    } else if (!m_IsMonsterActive) {
        return;
    }
    if (MonsterController* controller = m_MonsterController.Get()) controller->StartMove();
}

void Monster::OnResetPostion() {
    if (!m_MonsterAttr) return;
    // The target is set back to the birthplace before the controller resets the position, so an
    // old walk is not left as the current goal. A dead monster keeps its target, but its position
    // is still reset.
    ChangePos(m_MonsterAttr->BornPos());
    if (MonsterController* controller = m_MonsterController.Get()) controller->ResetPosition();
}

void Monster::SetCurAttribute(const MonsterAttrTable* attrs) {
    // The table may be partial: only the attributes it contains are passed on to the controller
    // and the bar.
    if (!attrs || !m_MonsterAttr) return;
    m_MonsterAttr->SetAttr(*attrs);
    if (attrs->contains(PlayerAttribute::MOVE_SPEED))
        if (MonsterController* controller = m_MonsterController.Get()) controller->ChangeMoveSpeed();
    MonsterItem* item = m_MonsterItem.Get();
    // The maximum goes to the bar before the current value, so a table with both has its value
    // shown against the new maximum.
    if (const auto it = attrs->find(PlayerAttribute::MAX_HP); it != attrs->end() && item)
        item->SetHPBarMax(static_cast<float>(it->second));
    if (const auto it = attrs->find(PlayerAttribute::CUR_HP); it != attrs->end()) {
        if (item) item->SetHPBarValue(static_cast<float>(it->second), m_HurtByMainPlayer);
        // The mark applies to one hit point change only; left set, it would credit the main player
        // with the next change as well.
        m_HurtByMainPlayer = false;
    }
}

void Monster::BeHurt(const Battle::HitDamageData& data) {
    // A monster on its way home takes no damage and does not announce the hit.
    if (!m_MonsterAttr || m_MonsterAttr->CurStatus() == MonsterState::GOHOME) return;
    const std::int32_t before = m_MonsterAttr->GetAttr(PlayerAttribute::CUR_HP);
    // This may fall below zero. With 30 hit points, 10 magic and 45 physical damage it is -25: the
    // record stores 0, the state becomes DEAD and the mission is told 30, not 55.
    const std::int32_t rest = before - data.m_nMagicDamageValue - data.m_nPhysicalDamageValue;
    const MonsterAttrTable hp{{PlayerAttribute::CUR_HP, std::max(rest, 0)}};
    SetCurAttribute(&hp);
    // This comes before the death test because FightMonster may react by entering CLOSETOTARGET;
    // for a killing hit DEAD has to be the last state set.
    OnHurt(data.m_nSrcID);
    if (rest <= 0) ChangeStatu(MonsterState::DEAD);
    // The killing hit scores no more than the hit points it took.
    Mission::MissionLogic::OnMsgFightHitDetail(
        data.m_isMagicCrit, rest <= 0 ? before : data.m_nMagicDamageValue + data.m_nPhysicalDamageValue);
}

void Monster::OnHurt(std::int64_t attackerId) {
    // The position lets CopperateFightMonster judge whether it is near enough to help, and the id
    // lets it skip its own message. The id is 0 without a record.
    Common::Messenger<Vec3, std::int64_t, std::int64_t>::Broadcast(
        MessengerEventDef::MONSTER_BE_HURT, MonsterPos(), attackerId, m_MonsterAttr ? m_MonsterAttr->GUID() : 0,
        MessengerMode::DONT_REQUIRE_LISTENER);
}

void Monster::PlayStuned() {
    if (MonsterController* controller = m_MonsterController.Get()) controller->PlayStuned();
}

void Monster::BeginDeathCountDown() {
    // The flag is set before the rim light goes off. From then on OnPlayerSelectChange returns
    // early, so a dying monster cannot light up again.
    m_isDeathTimeCountDown = true;
    m_nDeathTimeCountDown = kDeathCountDown;
    if (MonsterUsableObject* usable = m_MonsterUsableObject.Get()) usable->SetColliderEnableInDeathing(true);
    if (MonsterItem* item = m_MonsterItem.Get()) item->SetSelectRimLight(false);
}

void Monster::DoDeath() {
    // Called once a frame in the DEAD state. The flag is cleared before the removal is requested,
    // so the request is made once.
    if (!m_isDeathTimeCountDown) return;
    m_nDeathTimeCountDown -= Engine::Time::DeltaTime();
    if (m_nDeathTimeCountDown > 0) return;
    m_isDeathTimeCountDown = false;
    if (m_MonsterAttr) MonsterLogic::DestroyMonsterById(m_MonsterAttr->GUID());
}

void Monster::CheckUnderGround() {
    if (!m_isDeathTimeCountDown && MonsterPos().y < kUnderGroundHeight) ChangeStatu(MonsterState::DEAD);
}

void Monster::UpdateBornPosDistance() {
    // This is the full distance, height included. GetPatrolPos compares it with the patrol range
    // and CloseToTgt with the pursuit limit.
    if (m_MonsterAttr) m_BornPosDistance = glm::distance(MonsterPos(), m_MonsterAttr->BornPos());
}

void Monster::CheckInAttentionRange() {
    if (!IsBodyBuilt() || !m_MonsterAttr) return;
    Player::MainPlayer* player = TargetPlayer();
    if (!player) return;
    Player::PersonController* move = player->MoveCtrl().Get();
    if (!move) return;
    const Data::Monster::MonsterInfo* row = m_MonsterAttr->MonsterInfo();
    // Without a row the range is 0, and as no distance is below 0 the player always counts as
    // outside.
    const float range = row ? static_cast<float>(row->PerceptionRange) : 0.0f;
    // One of the two handlers is called in every frame, not only when the player crosses the
    // border, so they have to cope with repeated calls.
    if (glm::distance(move->PlayerFootPos(), MonsterPos()) < range)
        OnPlayerInAttentionRange(player);
    else
        OnPlayerOutAttentionRange(player);
}

void Monster::SendPosMsg() {
    if (!m_MonsterAttr) return;
    Common::Messenger<std::int64_t, Vec3>::Broadcast(MessengerEventDef::MONSTER_POS, m_MonsterAttr->GUID(),
                                                     MonsterPos(), MessengerMode::DONT_REQUIRE_LISTENER);
}

void Monster::OnPlayerSelectChange(bool /*selected*/, Engine::Ref<SceneUsableObject> usable,
                                   Engine::RaycastHit /*hit*/) {
    if (m_isDeathTimeCountDown) return;
    // Every listening monster decides for itself whether it is the one selected. The flag and the
    // hit in the message are not used; an empty reference simply leaves this false.
    bool isSelected = false;
    if (Player::MainPlayer* player = TargetPlayer(); player && m_MonsterAttr) {
        const Network::Item::ItemMsgInfo* stack = player->RoleItem() ? player->RoleItem()->UsingItem() : nullptr;
        const Data::Item::ItemInfo* row = stack ? Data::StaticData::ItemMgr().GetItemById(stack->m_ItemId) : nullptr;
        SceneUsableObject* target = usable.Get();
        // Only a weapon in use can select a monster. The kind is tested before the cast below,
        // which relies on it.
        if (row && row->TypeId == Common::ItemType::Weapon && target &&
            target->CurUsableType() == UsableType::Monster) {
            const Monster* other = static_cast<MonsterUsableObject*>(target)->MonsterObj();
            isSelected = other && other->m_MonsterAttr && other->m_MonsterAttr->GUID() == m_MonsterAttr->GUID();
        }
    }
    if (isSelected && m_MonsterAttr)
        Logic::Guide::GuideLogic::CheckAndBeginGuide(Common::GuideBeginEvent::SelectedMonster,
                                                     m_MonsterAttr->MonsterId());
    m_IsSelected = isSelected;
    // The light is also set when the answer is no, so choosing another monster or nothing clears
    // the previous one.
    if (MonsterItem* item = m_MonsterItem.Get()) item->SetSelectRimLight(isSelected);
}

void Monster::OnChunkActiveChange(std::uint16_t chunkId, bool active) {
    // The message reaches all listening monsters; only those standing in the chunk concerned
    // react.
    if (static_cast<std::int32_t>(chunkId) != m_CurChunkId) return;
    m_IsMonsterActive = active;
    // The object is switched on before the controller resets its position below.
    EnableMonster(active);
    if (active)
        if (MonsterController* controller = m_MonsterController.Get()) controller->ResetPosition();
}

void Monster::RefreshMonsterChunkInfo(const Vec3& pos) {
    Terrain::TerrainChunk* chunk = Chunk::ChunkLogic::FindChunk(pos);
    // At a position without a chunk the monster keeps its last chunk id and activity.
    if (!chunk) {
        DebugEx::LogWarning("Monster RefreshMonsterChunkInfo, get chunk error, pos= (" + std::to_string(pos.x) + ", " +
                            std::to_string(pos.y) + ", " + std::to_string(pos.z) + ")");
        return;
    }
    if (static_cast<std::int32_t>(chunk->ChunkId()) == m_CurChunkId) return;
    m_CurChunkId = chunk->ChunkId();
    // Activity is taken over only on entering another chunk; later switches of the same chunk
    // arrive through OnChunkActiveChange.
    m_IsMonsterActive = chunk->IsChunkActive();
}

void Monster::EnableMonster(bool enable) { GetGameObject().SetActive(enable); }

std::optional<std::string> Monster::GetMonsterEffect(std::int32_t skillId) const {
    const Data::Monster::MonsterSkillInfo* skill = Data::Monster::MonsterSkillDataMgr::GetMonsterSkillInfo(skillId);
    // No value means an unknown skill, while an empty string means that the skill names no effect.
    if (!skill) return std::nullopt;
    return skill->StrAttackEffect;
}

Engine::GameObject* Monster::TransShootPoint() const {
    const MonsterItem* item = m_MonsterItem.Get();
    return item ? item->TransShootPoint() : nullptr;
}

Player::PlayerBone* Monster::MstBone() const {
    const MonsterItem* item = m_MonsterItem.Get();
    return item ? item->MonsterBone() : nullptr;
}

Vec3 Monster::MonsterPos() const { return GetTransform().Position(); }

// FightMonster

const Data::Monster::MonsterInfo* FightMonster::Row() const {
    return m_MonsterAttr ? m_MonsterAttr->MonsterInfo() : nullptr;
}

Player::Player* FightMonster::AttentionTgt() const { return m_AttentionTgt.Get(); }

void FightMonster::InitMonster(const MonsterData& data) {
    Monster::InitMonster(data);
    const Data::Monster::MonsterInfo* row = data.MstStaticInfo();
    // The normal attack takes precedence, then the first listed skill. With NormalAttackId 0 and
    // the list 7, 9 the id is 7; with neither it stays 0.
    std::int32_t skillId = 0;
    if (row && row->NormalAttackId > 0)
        skillId = row->NormalAttackId;
    else if (row && !row->SkillList.empty())
        skillId = row->SkillList.front();
    // Clearing first keeps a repeated initialisation from fighting with the previous skill.
    // Without a skill the monster does not attack or close in.
    m_CurSkillInfo.reset();
    if (skillId != 0)
        if (const auto* skill = Data::Monster::MonsterSkillDataMgr::GetMonsterSkillInfo(skillId))
            m_CurSkillInfo = *skill;
    // InitMonster may run again on the same object; a second subscription would make Aattack run
    // twice for one message.
    if (!m_bAttackListening) {
        m_bAttackListening = true;
        Common::Messenger<std::int64_t>::AddListener(MessengerEventDef::MONSTER_START_ATTACK,
                                                     AttackCallback::Bind(this, &FightMonster::Aattack));
        Common::Messenger<std::int64_t>::AddListener(MessengerEventDef::MONSTER_END_ATTACK,
                                                     AttackCallback::Bind(this, &FightMonster::EndAttack));
    }
    if (const MonsterItem* item = m_MonsterItem.Get()) {
        const Vec3 size = item->Size();
        // The larger horizontal side stands for the body whichever way it faces, and height is
        // left out. ChangeAttattion adds this to the player's radius.
        m_MstMaxSize = std::max(size.x, size.z);
    }
}

Engine::Task<> FightMonster::CreateMonsterSync() {
    co_await Monster::CreateMonsterSync();
    co_await WaitCheckCreateTypeSync();
}

// Waits until the body is marked as built, prepares the trajectory nodes of the skill's
// ammunition, and then gives a Tide monster without a target its first state.
Engine::Task<> FightMonster::WaitCheckCreateTypeSync() {
    while (!IsBodyBuilt()) co_await Engine::NextFrame{};
    if (m_CurSkillInfo && m_CurSkillInfo->AmmoID > 0)
        co_await Ammo::AmmoTrajectorLogic::InitTrajectorNodeLoader(m_CurSkillInfo->AmmoID);
    const MonsterItem* item = m_MonsterItem.Get();
    // Passing null puts the monster into IDLE with a fresh timer. A target taken during the waits
    // above is left alone.
    if (!m_AttentionTgt && item && item->MonsterCreateType() == Common::MonsterCreateType::Tide)
        ChangeAttentionTgt(nullptr);
}

void FightMonster::DestoryMonster() {
    StopAllTasks();
    Monster::DestoryMonster();
}

void FightMonster::OnDestroy() {
    if (m_bAttackListening) {
        m_bAttackListening = false;
        Common::Messenger<std::int64_t>::RemoveListener(MessengerEventDef::MONSTER_START_ATTACK,
                                                        AttackCallback::Bind(this, &FightMonster::Aattack));
        Common::Messenger<std::int64_t>::RemoveListener(MessengerEventDef::MONSTER_END_ATTACK,
                                                        AttackCallback::Bind(this, &FightMonster::EndAttack));
    }
    // The base call comes last and withdraws its own listeners under its own flag.
    Monster::OnDestroy();
}

void FightMonster::OnUpdate() {
    if (m_IsMonsterActive) {
        // Target and timers are brought up to date before the base update, whose state code reads
        // them, so a cooldown that ends in this frame allows an attack in this frame.
        UpdateAttention();
        DoTimer();
    }
    Monster::OnUpdate();
}

void FightMonster::UpdateStatu() {
    if (!IsBodyBuilt() || !m_MonsterAttr) return;
    switch (m_MonsterAttr->CurStatus()) {
        case MonsterState::IDLE:
        case MonsterState::PATROL:
            DoIdleOrPatrol();
            break;
        case MonsterState::CLOSETOTARGET:
            // This refreshes m_CurDistance, which CloseToTgt reads next. It may also switch to
            // ATTACK, which is why CloseToTgt tests the state again.
            CheckSwitchFightState();
            CloseToTgt();
            break;
        case MonsterState::ATTACK:
            CheckSwitchFightState();
            DoAttack();
            // Polled in every frame of the ATTACK state, so a close strike is tested along the
            // whole movement and not just at its start.
            CheckCloseAttack();
            break;
        case MonsterState::DEAD:
            DoDeath();
            break;
        case MonsterState::GOHOME:
            DoGoHome();
            break;
        default:
            // Any state not handled above falls back to IDLE and receives a peace timer.
            ChangeToPeaceState(MonsterState::IDLE);
            break;
    }
}

void FightMonster::DoAttack() {
    // The monster stands still for the whole ATTACK state, including the cooldown between two
    // attacks.
    if (MonsterController* controller = m_MonsterController.Get()) controller->EndMove();
    if (m_AttackCdTimer > 0 || !m_CurSkillInfo) return;
    PlayAttack(m_CurSkillInfo->SkillID);
    // DoTimer counts this down, and the test above blocks the next attack until it has run out.
    m_AttackCdTimer = m_CurSkillInfo->AttackSpace;
}

// Attacking.

void FightMonster::ChangeAttattion(std::int64_t playerId, bool show) {
    const std::int32_t monsterId = m_MonsterAttr ? m_MonsterAttr->MonsterId() : 0;
    if (!m_CurSkillInfo) {
        DebugEx::LogError("FightMonster ChangeAttattion SkillInfo is null, " + std::to_string(monsterId));
        return;
    }
    if (!m_MainPlayer) m_MainPlayer = TargetPlayer();
    Player::MainPlayer* main = m_MainPlayer.Get();
    if (!main) return;
    const Player::PersonController* move = main->MoveCtrl().Get();
    // Player radius plus body size is the nearest the two can stand. With 0.4 and 1.6 that is 2.0:
    // an AttackDistance of 3 is used as it is, while 1 is raised to 2.0, since the monster could
    // not get closer.
    m_MinCloseDistance = (move ? move->CapsuleRadius() : 0) + m_MstMaxSize;
    const auto attackDistance = static_cast<float>(m_CurSkillInfo->AttackDistance);
    if (m_MinCloseDistance > attackDistance) {
        m_MinAttackDistance = m_MinCloseDistance;
        DebugEx::LogError("FightMonster ChangeAttattion, MinCloseDistance > AttackDistance, mstId= " +
                          std::to_string(monsterId) + ": MinCloseDistance = " + std::to_string(m_MinCloseDistance) +
                          ",AttackDistance = " + std::to_string(m_CurSkillInfo->AttackDistance));
    } else {
        m_MinAttackDistance = attackDistance;
    }
    const std::int64_t mainRole =
        main->RoleAttr() ? main->RoleAttr()->RoleId() : Player::PlayerLogic::GetMainPlayerID();
    // The tip appears only when the target is the main player, and a call with show false hides it
    // whoever the target was.
    if (MonsterItem* item = m_MonsterItem.Get()) item->SetAttentionTip(show && playerId == mainRole);
}

void FightMonster::PlayAttack(std::int32_t skillId) {
    Player::Player* target = m_AttentionTgt.Get();
    if (!target) return;
    Engine::Transform& transform = GetTransform();
    const Vec3 pos = transform.Position();
    const Vec3 tgt = target->Position();
    // The look point takes the monster's own height, so it turns sideways only and does not tilt
    // towards a higher or lower target.
    const Vec3 look(tgt.x, pos.y, tgt.z);
    // With the target straight above or below, no horizontal direction is left, and the monster
    // keeps facing as it did.
    if (glm::length(look - pos) > 1e-5f) transform.LookAt(look);
    if (MonsterController* controller = m_MonsterController.Get()) controller->PlayAttack(skillId);
    // Stays set until EndAttack. Meanwhile CheckSwitchFightState does not return to the chase, so
    // a target stepping back does not cut the attack short. The strike itself follows in Aattack.
    m_isAttacking = true;
}

std::optional<Battle::SkillHitData> FightMonster::PlayerHitOf(const SceneUsableObject* usable) const {
    // The kind is tested first because the cast below is valid for player objects only. The
    // collider callers pass whatever they find and skip an empty result.
    if (!usable || usable->CurUsableType() != UsableType::Player || !m_MonsterAttr || !m_CurSkillInfo)
        return std::nullopt;
    const Player::Player* player = static_cast<const Player::PlayerUsableObject*>(usable)->PlayerObj();
    if (!player || !player->RoleAttr()) return std::nullopt;
    // The hit gets its own copy of the attributes, so later changes to the monster do not alter
    // it.
    Battle::SkillHitData hit(std::make_shared<const Battle::AttrTable>(m_MonsterAttr->MstAttrs()));
    hit.m_BattleBelongType = Common::BattleBelongType::Skill;
    hit.m_nSrcType = Common::BattleTargetType::Monster;
    hit.m_nSrcId = m_MonsterAttr->GUID();
    hit.m_nTargetID = player->RoleAttr()->RoleId();
    hit.m_nTargetType = Common::BattleTargetType::Player;
    hit.m_nReadyPct = 100;
    hit.m_nDamagePct = 100;
    hit.m_nHitPos = 0;
    hit.m_nSkillId = m_CurSkillInfo->SkillID;
    return hit;
}

void FightMonster::Aattack(std::int64_t uid) {
    // Every fighting monster hears this message, so the id picks the one it is meant for.
    if (!m_MonsterAttr || uid != m_MonsterAttr->GUID()) return;
    Player::Player* target = m_AttentionTgt.Get();
    if (!target) {
        DebugEx::LogError("FightMonster Aattack, m_AttentionTgt not be null,UID= " + std::to_string(uid));
        return;
    }
    if (!m_CurSkillInfo) return;
    switch (m_CurSkillInfo->SkillType) {
        case Common::MonsterAttackType::Remote: {
            const Engine::GameObject* shoot = TransShootPoint();
            if (!shoot) {
                DebugEx::LogError("FightMonster Aattack, shortPoint not be null,monsterId= " +
                                  std::to_string(m_MonsterAttr->MonsterId()));
                return;
            }
            const Vec3 from = shoot->GetTransform().Position();
            // The aim is taken at the moment of the strike, from the shoot point, and not when the
            // animation began.
            const Vec3 direction = Unit(target->Position() - from);
            auto fight = std::make_shared<Battle::SkillFightData>(m_MonsterAttr->MstAttrs());
            fight->m_nSrcID = uid;
            fight->m_nSrcType = Common::BattleTargetType::Monster;
            fight->m_BattleBelongType = Common::BattleBelongType::Skill;
            fight->m_vecSrcPostion = from;
            fight->m_nReadyPct = 100;
            fight->m_nAmmoID = m_CurSkillInfo->AmmoID;
            fight->m_nSkillId = m_CurSkillInfo->SkillID;
            // The target point lies at the full attack distance, not at the player. With the
            // player 5 units away along x and an AttackDistance of 20, it is 20 units along x.
            fight->m_vecTargetList = {from + direction * static_cast<float>(m_CurSkillInfo->AttackDistance)};
            Common::Messenger<std::shared_ptr<Battle::FightData>>::Broadcast(
                MessengerEventDef::REMOTE_FIGHT_START, std::shared_ptr<Battle::FightData>(std::move(fight)),
                MessengerMode::DONT_REQUIRE_LISTENER);
            break;
        }
        case Common::MonsterAttackType::Close:
            // This only arms the test; the rays are cast by CheckCloseAttack during the ATTACK
            // state, until a player is hit or EndAttack disarms it.
            m_CheckCloseAttack = true;
            break;
        default:
            // Every other attack type is a blast, settled at once in this call.
            CheckBoomSkill();
            break;
    }
}

void FightMonster::EndAttack(std::int64_t uid) {
    if (!m_MonsterAttr || uid != m_MonsterAttr->GUID()) return;
    // Disarms a strike that has hit nobody, so it cannot land after the attack is over.
    m_CheckCloseAttack = false;
    m_isAttacking = false;
}

void FightMonster::CheckCloseAttack() {
    if (!m_CheckCloseAttack) return;
    const MonsterItem* item = m_MonsterItem.Get();
    if (!item || item->GetCloseAttackPos().empty()) {
        DebugEx::LogError("FightMonster CheckCloseAttack, CloseAttackPos not be null, monsterId= " +
                          std::to_string(m_MonsterAttr ? m_MonsterAttr->MonsterId() : 0));
        return;
    }
    const MonsterController* controller = m_MonsterController.Get();
    const std::uint32_t mask = controller ? controller->CheckLayerMask() : 0;
    // Lines are tried in the order of their numbers, and the first player found ends the search.
    for (const auto& [index, line] : item->GetCloseAttackPos()) {
        const Engine::GameObject* start = line.StartPos();
        const Engine::GameObject* end = line.EndPos();
        if (!start || !end) continue;
        // Both points are read anew in each frame because they move with the body. The ray's
        // length, however, stays the distance measured when the body was built.
        const Vec3 from = start->GetTransform().Position();
        const Vec3 direction = Unit(end->GetTransform().Position() - from);
        for (const Engine::RaycastHit& ray :
             Engine::Physics::RaycastAll(from, direction, line.AttackDistance(), mask)) {
            const Engine::Collider* collider = ray.m_collider.Get();
            const SceneUsableObject* usable =
                collider ? collider->GetGameObject().GetComponentInParent<SceneUsableObject>() : nullptr;
            std::optional<Battle::SkillHitData> hit = PlayerHitOf(usable);
            // Colliders that are not players are passed over without ending the line, so a player
            // behind one can still be hit.
            if (!hit) continue;
            m_HitInfo = ray;
            hit->m_v3HitPos = ray.m_v3Point;
            Battle::BattleLogic::SendShootHitMsg(*hit);
            // One strike hurts once. Without this, the following frames would send further hits
            // while the line still touches the player.
            m_CheckCloseAttack = false;
            return;
        }
    }
}

void FightMonster::CheckBoomSkill() {
    // A BoomRange of 0 means that the skill has no blast.
    if (!m_CurSkillInfo || m_CurSkillInfo->BoomRange == 0) return;
    const Engine::GameObject* shoot = TransShootPoint();
    if (!shoot) {
        DebugEx::LogError("FightMonster CheckBoomSkill, shortPoint not be null,monsterId= " +
                          std::to_string(m_MonsterAttr ? m_MonsterAttr->MonsterId() : 0));
        return;
    }
    // BoomRange is the full width of the blast: a value of 6 gives a radius of 3.
    const float radius = static_cast<float>(m_CurSkillInfo->BoomRange) * 0.5f;
    for (const Engine::Collider* collider : Engine::Physics::OverlapSphere(shoot->GetTransform().Position(), radius)) {
        const SceneUsableObject* usable =
            collider ? collider->GetGameObject().GetComponentInParent<SceneUsableObject>() : nullptr;
        std::optional<Battle::SkillHitData> hit = PlayerHitOf(usable);
        if (!hit) continue;
        Battle::BattleLogic::SendShootHitMsg(*hit);
        // A player may have several colliders inside the sphere; stopping at the first one keeps
        // the blast to a single hit.
        return;
    }
}

void FightMonster::DoGoHome() {
    const Vec3 pos = MonsterPos();
    const Vec3 born = m_MonsterAttr->BornPos();
    // Height is left out, so a monster directly above or below its birthplace has arrived. From
    // (10, 8, 10) to a birthplace at (10, 5, 10) the distance is 0.
    if (glm::distance(Vec3(born.x, pos.y, born.z), pos) < kArriveDistance) ChangeStatu(MonsterState::IDLE);
}

void FightMonster::OnHurt(std::int64_t attackerId) {
    Monster::OnHurt(attackerId);
    // The monster strikes back even when the player is outside its perception range, but a target
    // it already has is kept.
    if (!m_AttentionTgt && attackerId == Player::PlayerLogic::GetMainPlayerID()) ChangeAttentionTgt(TargetPlayer());
}

void FightMonster::OnPlayerInAttentionRange(Player::Player* player) {
    // Called in every frame the player is near, so only a monster without a target reacts.
    if (!m_AttentionTgt) ChangeAttentionTgt(player);
}

void FightMonster::OnPlayerOutAttentionRange(Player::Player* player) {
    Player::Player* target = m_AttentionTgt.Get();
    const Data::Monster::MonsterInfo* row = Row();
    // A row with IsPursuitToEnd keeps its target at any distance. The last test ignores a player
    // who is not the current target.
    if (!target || !player || (row && row->IsPursuitToEnd) || player != target) return;
    // The target is dropped before the state changes; CheckSwitchFightState does nothing without
    // one, so the walk home is not turned back into a chase.
    m_AttentionTgt.Reset();
    ChangeAttattion(RoleIdOf(*player), false);
    ChangeStatu(MonsterState::GOHOME);
}

void FightMonster::ChangeAttentionTgt(Player::Player* player) {
    if (player) {
        // A dead player is refused, and the present target and state stay as they are.
        if (player->IsDeath()) return;
        // Distances and tip are set up only when there was no target before. This must come before
        // the assignment, which would make the test fail.
        if (!m_AttentionTgt) ChangeAttattion(RoleIdOf(*player), true);
        m_AttentionTgt = player;
        ChangeStatu(MonsterState::CLOSETOTARGET);
        return;
    }
    m_AttentionTgt.Reset();
    ChangeToPeaceState(MonsterState::IDLE);
}

void FightMonster::UpdateAttention() {
    if (m_isDeathTimeCountDown) return;
    Player::Player* target = m_AttentionTgt.Get();
    if (!target) return;
    if (target->IsDeath())
        ChangeToPeaceState(MonsterState::IDLE);
    else
        CheckSwitchFightState();
}

void FightMonster::DoTimer() {
    const float dt = Engine::Time::DeltaTime();
    // A timer may end slightly below zero, so its readers compare with zero by order and not by
    // equality.
    if (m_TempTimer > 0) m_TempTimer -= dt;
    if (m_AttackCdTimer > 0) m_AttackCdTimer -= dt;
}

void FightMonster::DoIdleOrPatrol() {
    if (m_TempTimer <= 0) ChangeToPeaceState(GetNextPeaceState());
}

void FightMonster::ChangeToPeaceState(MonsterState state) {
    // The timer is drawn even if the state stays the same. From IDLE to IDLE ChangeStatu does
    // nothing, but the monster still waits for a new period.
    SetPeaceTimer(state);
    ChangeStatu(state);
    if (state == MonsterState::PATROL)
        ChangePos(GetPatrolPos());
    else if (MonsterController* controller = m_MonsterController.Get())
        controller->EndMove();
}

void FightMonster::SetPeaceTimer(MonsterState state) {
    const Data::Monster::MonsterInfo* row = Row();
    if (state != MonsterState::PATROL && state != MonsterState::IDLE) {
        // Outside the two peace states the timer has no meaning and is cleared.
        m_TempTimer = 0;
        return;
    }
    if (!row) return;
    const std::vector<float>& times = state == MonsterState::PATROL ? row->PatrolTimes : row->IdleTimes;
    if (times.empty()) {
        ReportPeaceDataError(m_bPeaceTimesReported,
                             "FightMonster SetPeaceTimer, empty peace times, monster id = " + std::to_string(row->ID));
        // A timer of 0 makes DoIdleOrPatrol choose again in the next frame.
        m_TempTimer = 0;
        return;
    }
    m_TempTimer = DrawTime(times);
}

void FightMonster::ReportPeaceDataError(bool& reported, const std::string& text) {
    // A bad row would otherwise be reported in every frame the monster spends in peace.
    if (reported) return;
    reported = true;
    DebugEx::LogError(text);
}

MonsterState FightMonster::GetNextPeaceState() const {
    const Data::Monster::MonsterInfo* row = Row();
    // Both weights are read below, so a shorter list gives IDLE.
    if (!row || row->IdlePatrolScale.size() < 2) {
        ReportPeaceDataError(m_bPeaceWeightsReported,
                             "FightMonster GetNextPeaceState, IdlePatrolScale needs two weights, monster id = " +
                                 std::to_string(row ? row->ID : 0));
        return MonsterState::IDLE;
    }
    const std::int32_t idle = row->IdlePatrolScale[0];
    const std::int32_t patrol = row->IdlePatrolScale[1];
    const std::int32_t r = Engine::Runtime::Current().Rng().Range(0, idle + patrol);
    // The draw stops one below the sum, and a draw equal to the idle weight still means idle. With
    // weights 3 and 7 it runs from 0 to 9: 0 to 3 give IDLE, 4 to 9 give PATROL.
    return r > idle ? MonsterState::PATROL : MonsterState::IDLE;
}

Vec3 FightMonster::GetPatrolPos() const {
    const Data::Monster::MonsterInfo* row = Row();
    const Vec3 pos = MonsterPos();
    const Vec3 born = m_MonsterAttr ? m_MonsterAttr->BornPos() : pos;
    // Patrols centre on the birthplace but at the monster's present height, rounded to a whole
    // unit.
    Vec3 centre(born.x, std::nearbyint(pos.y), born.z);
    const std::int32_t range = row ? row->PatrolRange : 0;
    // With HasPullRope and a range of 8, a monster 5 units from its birthplace wanders from where
    // it stands, while one 12 units away is drawn back to points round the birthplace.
    if (row && row->HasPullRope && m_BornPosDistance < static_cast<float>(range)) centre = pos;
    Engine::Random& rng = Engine::Runtime::Current().Rng();
    for (int draw = 0; draw < kPatrolDraws; ++draw) {
        // The upper end is not drawn: a range of 4 gives offsets from -4 to 3.
        const float x = centre.x + static_cast<float>(rng.Range(-range, range));
        const float z = centre.z + static_cast<float>(rng.Range(-range, range));
        // A column without ground at the centre's height is dropped and another one drawn, up to
        // kPatrolDraws times.
        if (CheckPosNull(Vec3(x, centre.y, z))) continue;
        for (int step = 0; step <= 2 * kPatrolHeights; ++step) {
            // Heights are tried outwards from the centre: steps 0, 1, 2, 3, 4 give offsets 0, 1,
            // -1, 2, -2, so the free place nearest in height wins.
            const int offset = (step + 1) / 2 * (step % 2 == 1 ? 1 : -1);
            const Vec3 point(x, centre.y + static_cast<float>(offset), z);
            if (!CheckHasBlock(point)) return point;
        }
        // A column with ground but no free height ends the search; no further column is drawn.
        return centre;
    }
    return centre;
}

const Common::BlockBase* FightMonster::GetBlockInfoByPos(const Vec3& p) { return MonsterController::BlockAt(p); }

bool FightMonster::CheckPosNull(const Vec3& p) const {
    // True means that there is nothing to stand on: the block one unit below is absent or has no
    // collider.
    const Common::BlockBase* below = GetBlockInfoByPos(Vec3(p.x, p.y - 1, p.z));
    return !below || !below->HasColider();
}

bool FightMonster::CheckHasBlock(const Vec3& p) const {
    // A place without ground counts as blocked, so GetPatrolPos needs just this one test for each
    // height.
    if (CheckPosNull(p)) return true;
    const MonsterItem* item = m_MonsterItem.Get();
    const Vec3 size = item ? item->Size() : Vec3(0);
    // Half sizes are cut to whole blocks. A width of 3 gives 1 and tests three columns, a width of
    // 1.8 gives 0 and tests one; a height of 2.5 tests layers 0, 1 and 2.
    const int hx = static_cast<int>(std::trunc(size.x * 0.5f));
    const int hz = static_cast<int>(std::trunc(size.z * 0.5f));
    for (int i = -hx; i <= hx; ++i)
        for (int j = 0; static_cast<float>(j) < size.y; ++j)
            for (int k = -hz; k <= hz; ++k)
                if (const Common::BlockBase* block = GetBlockInfoByPos(p + Vec3(i, j, k)); block && block->HasColider())
                    return true;
    return false;
}

void FightMonster::CheckSwitchFightState() {
    Player::Player* target = m_AttentionTgt.Get();
    if (!m_MonsterAttr || m_MonsterAttr->CurStatus() == MonsterState::DEAD || !target || !m_CurSkillInfo) return;
    const Vec3 pos = MonsterPos();
    const Vec3 tgt = target->Position();
    // The target is moved to the monster's height, so only the horizontal distance decides about
    // reach.
    const float d = glm::distance(pos, Vec3(tgt.x, pos.y, tgt.z));
    m_CurDistance = d;
    if (d - m_MinAttackDistance <= kArriveDistance) {
        MonsterController* controller = m_MonsterController.Get();
        // The walk ends as soon as the target is in reach, before the delay below has passed.
        if (controller && controller->IsMoving()) controller->EndMove();
        if (m_SwitchToAttackTimer > 0) {
            m_SwitchToAttackTimer -= Engine::Time::DeltaTime();
            if (m_SwitchToAttackTimer <= 0) {
                // Once the monster is in ATTACK, this call changes nothing when the timer runs out
                // again.
                ChangeStatu(MonsterState::ATTACK);
                m_SwitchToAttackTimer = 0;
            }
        } else {
            // The first pass within reach only starts the delay; later passes count it down, and
            // the attack state follows when it is used up.
            m_SwitchToAttackTimer = kSwitchToAttackTime;
        }
    } else if (!m_isAttacking) {
        // The chase resumes only between attacks; an attack in progress is played to its end.
        ChangeStatu(MonsterState::CLOSETOTARGET);
    }
}

void FightMonster::CloseToTgt() {
    if (!m_MonsterAttr || m_MonsterAttr->CurStatus() != MonsterState::CLOSETOTARGET) return;
    Player::Player* target = m_AttentionTgt.Get();
    // The goal is set again in each frame while the target is out of reach, so the monster follows
    // a moving player.
    if (target && m_CurDistance - m_MinAttackDistance > kArriveDistance)
        if (Player::PersonController* move = target->MoveCtrl().Get()) ChangePos(move->PlayerFootPos());
    const Data::Monster::MonsterInfo* row = Row();
    if (!row || row->IsPursuitToEnd) return;
    // The limit is measured from the birthplace, not from the target. It is tested after the chase
    // step, so that the goal set by GOHOME replaces the one just given.
    if (m_BornPosDistance > static_cast<float>(row->PursuitDistance)) {
        // The tip is switched off while the target is still known, because the call needs its role
        // id.
        if (target) ChangeAttattion(RoleIdOf(*target), false);
        ChangeStatu(MonsterState::GOHOME);
        m_AttentionTgt.Reset();
    }
}

// CopperateFightMonster

void CopperateFightMonster::Awake() {
    FightMonster::Awake();
    m_bAssistListening = true;
    // The assist listener starts with the component, before any body exists, hence the test for a
    // finished body in the handler.
    Common::Messenger<Vec3, std::int64_t, std::int64_t>::AddListener(
        MessengerEventDef::MONSTER_BE_HURT, HurtCallback::Bind(this, &CopperateFightMonster::OnMonsterBeHurt));
}

void CopperateFightMonster::OnDestroy() {
    if (m_bAssistListening) {
        // The flag allows this to run both from DestoryMonster and at the component's own end.
        m_bAssistListening = false;
        Common::Messenger<Vec3, std::int64_t, std::int64_t>::RemoveListener(
            MessengerEventDef::MONSTER_BE_HURT, HurtCallback::Bind(this, &CopperateFightMonster::OnMonsterBeHurt));
    }
    FightMonster::OnDestroy();
}

void CopperateFightMonster::DestoryMonster() {
    // The base withdraws every subscription through OnDestroy, the assist call's with it.
    FightMonster::DestoryMonster();
}

void CopperateFightMonster::OnMonsterBeHurt(Vec3 pos, std::int64_t attackerId, std::int64_t uid) {
    // A monster whose body is still being built has no controller record to take a target with.
    if (!IsBodyBuilt() || !m_MonsterAttr) return;
    // The monster's own injury is skipped here, since FightMonster already answers it in OnHurt.
    if (m_MonsterAttr->CurStatus() == MonsterState::DEAD || uid == m_MonsterAttr->GUID()) return;
    const Data::Monster::MonsterInfo* row = Row();
    const float assist = row ? static_cast<float>(row->AssistRange) : 0.0f;
    // Only attacks by the main player call for help. Without a row the range is 0, which no
    // distance falls below, so the monster stays out of it.
    if (glm::distance(pos, MonsterPos()) < assist && attackerId == Player::PlayerLogic::GetMainPlayerID())
        ChangeAttentionTgt(TargetPlayer());
}

QEV_REGISTER_COMPONENT(Monster)
QEV_REGISTER_COMPONENT(FightMonster)
QEV_REGISTER_COMPONENT(PassiveFightMonster)
QEV_REGISTER_COMPONENT(CopperateFightMonster)

}  // namespace Korvane::Qev::Logic::Monster
