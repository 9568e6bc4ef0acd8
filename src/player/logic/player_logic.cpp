/*
 * Keeps the one main player: builds it from the login data, replaces, clears or destroys it, and
 * applies server messages to it. The player pointer and its role id are static, so free helpers
 * and static calls reach them without an instance, while the message handlers are registered on an
 * instance. Creation fills the attribute, buff and item models and hands the same ones to the fire
 * and movement controllers. Handlers look the player up afresh and do nothing when it is gone;
 * those whose message carries a role id also drop other roles' messages.
 */
#include "player/logic/player_logic.h"

#include <string>

#include "core/audio/audio_system.h"
#include "core/events/messenger.h"
#include "core/events/messenger_event_def.h"
#include "core/log/debug_ex.h"
#include "core/sdk/sdk_main.h"
#include "engine/assets/template.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/phone_bridge.h"
#include "engine/scene/game_object.h"
#include "net/game_msg_type.h"
#include "net/network_mgr.h"
#include "player/buff/player_buff.h"
#include "player/control/first_person_controller.h"
#include "player/entity/main_player.h"
#include "player/fire/player_fire_controller.h"
#include "player/item/player_item.h"
#include "player/movement/person_controller.h"
#include "player/select/player_selector_controller.h"
#include "player/select/player_selector_range.h"
#include "player/select/player_usable_object.h"
#include "resources/data/item_data_mgr.h"
#include "resources/data/static_data.h"
#include "resources/data/system_tips.h"
#include "resources/loaders/stage_loaders.h"
#include "systems/mission/mission_logic.h"
#include "ui/core/loading_mgr.h"
#include "ui/overlays/fade_tips_mgr.h"
#include "windows/input/ui_input_listener.h"
#include "world/terrain/chunk_logic.h"

namespace Korvane::Qev::Logic::Player {

using Common::DebugEx;
using Common::MessengerEventDef;
using Common::PlayerAttribute;
using Network::GameMsgType;

namespace {

// An installed sender takes the place of the network manager entirely; the message is moved, so
// the caller must not touch it afterwards.
void Send(Network::MessagePtr msg, const PlayerLogic::Sender& sender) {
    if (sender)
        sender(std::move(msg));
    else
        Network::NetworkMgr::SendMsg(std::move(msg));
}

// The text is looked up by a key built from the code: error 1203 asks for "Error_Code_1203".
void ShowErrorTip(std::int32_t error) {
    UIStructure::FadeTipsMgr::Show(Data::Tips::SystemTips::GetTipsContent("Error_Code_" + std::to_string(error)));
}

// The mode lets the event go out while nobody listens, as when no window that shows attributes is
// open.
void BroadcastAttributeChange() {
    Common::Messenger<>::Broadcast(MessengerEventDef::PLAYER_ATTRIBUTE_CHANGE,
                                   Common::MessengerMode::DONT_REQUIRE_LISTENER);
}

// Does nothing without a player or a movement controller. The controller needs its own check
// because CreateMainPlayer stores a null one when the template has no FirstPersonController.
void SetMainPlayerCanMove(bool canMove) {
    MainPlayer* player = PlayerLogic::GetMainPlayer();
    if (player && Exists(player->MoveCtrl())) player->MoveCtrl()->SetCanMove(canMove);
}

/// The main player and its attribute model, when both exist.
PlayerAttr* MainAttr() {
    // The raw pointer is borrowed from the player's shared model, so use it at once and don't keep
    // it across a wait. A non-null result also proves that the player exists.
    MainPlayer* player = PlayerLogic::GetMainPlayer();
    return player ? player->RoleAttr().get() : nullptr;
}

}  // namespace

Engine::Ref<MainPlayer> PlayerLogic::s_MainPlayer;

MainPlayer* PlayerLogic::GetMainPlayer() { return s_MainPlayer.Get(); }

std::unique_ptr<PlayerLogic> PlayerLogic::CreateLogic(Network::NetMsgObserver& netObserver) {
    return std::make_unique<PlayerLogic>(netObserver);
}

// Each handler is bound to this instance, though the player it changes is static. A message type
// not listed here never reaches this class through the observer.
void PlayerLogic::RegistNetMessage() {
    Network::NetMsgObserver& o = NetObserver();
    o.AddNetMsgProcessor(GameMsgType::S2C_TELEPORT, this, &PlayerLogic::OnMsgTeleport);
    o.AddNetMsgProcessor(GameMsgType::S2C_PLAYER_ADMIN_CHANGE, this, &PlayerLogic::OnMsgAdminChange);
    o.AddNetMsgProcessor(GameMsgType::S2C_PLAYER_START_EAT, this, &PlayerLogic::OnMsgStartEat);
    o.AddNetMsgProcessor(GameMsgType::S2C_PLAYER_STOP_EAT, this, &PlayerLogic::OnMsgStopEat);
    o.AddNetMsgProcessor(GameMsgType::S2C_GAMECOPY_CHANGEKEY, this, &PlayerLogic::OnMsgChangeKey);
    o.AddNetMsgProcessor(GameMsgType::S2C_GAMECOPY_REFRESHKEY, this, &PlayerLogic::OnMsgRefreshKey);
    o.AddNetMsgProcessor(GameMsgType::S2C_ADVENTURE_REFRESH, this, &PlayerLogic::OnMsgAdventureRefresh);
    // Despite FILE in the names, this type and the next are failure replies: their handlers only
    // show an error tip.
    o.AddNetMsgProcessor(GameMsgType::S2C_PLAYER_USE_POTENTIALITY_FILE, this, &PlayerLogic::OnMsgUsePotentialityFail);
    o.AddNetMsgProcessor(GameMsgType::S2C_PLAYER_RESET_POTENTIALITY_FILE, this,
                         &PlayerLogic::OnMsgResetPotentialityFail);
    o.AddNetMsgProcessor(GameMsgType::S2C_HOMELAND_INFO_CHANGE, this, &PlayerLogic::OnMsgHomelandInfoChange);
    o.AddNetMsgProcessor(GameMsgType::S2C_PLAYER_ATT_CHANGE, this, &PlayerLogic::OnMsgAttrChange);
    o.AddNetMsgProcessor(GameMsgType::S2C_PLAYER_POTENTIALITY_CHANGE, this, &PlayerLogic::OnMsgPotentialityChange);
    o.AddNetMsgProcessor(GameMsgType::S2C_ITEM_CHANGE, this, &PlayerLogic::OnMsgItemChange);
}

// Without info, or when the template or its MainPlayer component is missing, the answer is
// whatever main player is already set, possibly null. A non-null result therefore doesn't prove
// that a new one was built.
MainPlayer* PlayerLogic::CreateMainPlayer(const Network::Player::PlayerMsgInfo* info,
                                          const std::optional<std::vector<Network::Item::ItemMsgInfo>>& itemList) {
    if (!info) return GetMainPlayer();
    Engine::Template* tpl = Loader::TemplateLoader::Instance().GetTemplate(kMainPlayerTemplate);
    if (!tpl) {
        DebugEx::LogError("Create main player failed. logic can not be null." + std::to_string(info->m_RoleId),
                          kCodeCreateMainPlayer);
        return GetMainPlayer();
    }
    // The attributes are read before the object is made, since the role id they yield names the
    // object below and is what the handlers compare against.
    auto attr = std::make_shared<PlayerAttr>();
    attr->SerializeAttr(*info);
    s_MainPlayerID = attr->RoleId();

    Engine::GameObject* object = tpl->Instantiate();
    MainPlayer* player = object ? object->GetComponent<MainPlayer>() : nullptr;
    if (!player) {
        DebugEx::LogError("Create main player failed. logic can not be null." + std::to_string(info->m_RoleId),
                          kCodeCreateMainPlayer);
        // An instance without the MainPlayer component would otherwise stay in the scene with
        // nobody owning it.
        if (object) Engine::GameObject::Destroy(*object);
        return GetMainPlayer();
    }
    // The player has to outlive scene changes, so it goes only when DestroyMainPlayer takes it
    // down.
    Engine::GameObject::DontDestroyOnLoad(*object);
    object->SetName(kMainPlayerNamePrefix + std::to_string(s_MainPlayerID));
    // From here on GetMainPlayer answers the new player, although its models and controllers are
    // only attached in the lines that follow.
    s_MainPlayer = player;
    player->SetRoleAttr(std::move(attr));
    player->SetRoleBuff(std::make_shared<PlayerBuff>());
    player->SetRoleItem(std::make_shared<PlayerItem>());
    auto& range = object->AddComponent<PlayerSelectorRange>();
    range.InitSelector();
    player->SetSelectRange(&range);
    // The fire controller works on the very same models as the player, so a change of bag or
    // attributes needs no copying between them. This must come after the three models are set
    // above.
    if (PlayerFireController* fire = player->FireCtrl().Get()) {
        fire->SetRoleItem(player->RoleItem());
        fire->SetRoleAttr(player->RoleAttr());
        fire->SetRoleBuff(player->RoleBuff());
        // Also the selection controller's range.
        fire->SetRoleSelectRange(&range);
    }
    if (PlayerSelectorController* selector = player->SelectorCtrl().Get()) selector->SetSelectRange(&range);
    FirstPersonController* pc = object->GetComponent<FirstPersonController>();
    if (pc) {
        pc->SwitchInputVector();
        pc->SetRoleItem(player->RoleItem());
        pc->InitPersonController();
        pc->SetPlayer(player);
        // Reads the move speed from the attributes set above, so SetRoleAttr has to come first.
        pc->ResetSpeed(player->RoleAttr()->GetAttr(Common::PlayerAttribute::MOVE_SPEED));
        // The fire controller is passed on as a raw pointer and may be null here.
        pc->SetOperateCtrl(std::make_shared<PersonOperateCtrl>(pc, player->FireCtrl().Get()));
    }
    player->SetCharactorCtrl(object->GetComponent<Engine::CapsuleCollider>());
    player->SetPlayerRigidbody(object->GetComponent<Engine::Rigidbody>());
    // Stored even when null; code that uses the movement controller has to test it with Exists
    // first.
    player->SetMoveCtrl(pc);
    player->RoleItem()->SerializeDefaultEquip(info->m_nDefaultSuitId);
    player->RoleItem()->SerializeItem(itemList);
    // A component already on the template is reused, so the object never gets a second one from
    // here.
    auto* usable = object->GetComponent<PlayerUsableObject>();
    if (!usable) usable = &object->AddComponent<PlayerUsableObject>();
    usable->SetPlayerObj(player);
    player->SetRoleUsableObject(usable);
    if (Common::AudioSystem* audio = Common::AudioSystem::Instance()) audio->Attach(object->GetTransform());
    // Read only after SerializeItem, which sets the held stack. An empty hand gives null, and an
    // empty stack record is passed instead, so the weapon attributes are set in either case.
    const Network::Item::ItemMsgInfo* held = player->RoleItem()->UsingItem();
    player->RoleAttr()->ChangeWeaponAttr(held ? *held : Network::Item::ItemMsgInfo{});
    UIStructure::UIInputListener::SetMainPlayer(player);
    return player;
}

// Sets pointer and id together, because handlers check both; none of the wiring done by
// CreateMainPlayer happens here.
void PlayerLogic::SetMainPlayer(MainPlayer* player, std::int64_t roleId) {
    s_MainPlayer = player;
    s_MainPlayerID = roleId;
}

// The audio system is detached before the body it was attached to goes away. Clearing the pointer
// last makes later handlers return early. The role id stays as it was, which is harmless to them
// since they also need the player.
void PlayerLogic::DestroyMainPlayer() {
    MainPlayer* player = GetMainPlayer();
    if (!player) return;
    if (Common::AudioSystem* audio = Common::AudioSystem::Instance()) audio->Dettach();
    player->DestroyPlayer();
    s_MainPlayer = nullptr;
}

// Lets go of the camera and the fire controller's data but keeps the object and the pointer, so
// the player can still be found afterwards, unlike after DestroyMainPlayer.
void PlayerLogic::ClearMainPlayer() {
    MainPlayer* player = GetMainPlayer();
    if (!player) return;
    player->DettachMainCamera();
    if (PlayerFireController* fire = player->FireCtrl().Get()) fire->ReleaseData();
}

// Only asks the server; nothing changes locally. The remaining points arrive through
// OnMsgPotentialityChange, a refusal through OnMsgUsePotentialityFail.
void PlayerLogic::SendUsePotentialityMsg(std::int32_t power, std::int32_t endurance, std::int32_t agility,
                                         std::int32_t brains, std::int32_t spirit) {
    auto msg = Network::Player::GameMsg_C2S_Player_UsePotentiality::CreateMsg();
    msg->m_nPower = power;
    msg->m_nEndurance = endurance;
    msg->m_nAgility = agility;
    msg->m_nBrains = brains;
    msg->m_nSpirit = spirit;
    Send(std::move(msg), s_Sender);
}

// Carries no data; a refusal comes back through OnMsgResetPotentialityFail.
void PlayerLogic::SendResetPotentialityMsg() {
    Send(Network::Player::GameMsg_C2S_Player_ResetPotentiality::CreateMsg(), s_Sender);
}

// Sends nothing to the server itself: it freezes the player and passes the mode to local
// listeners. Movement stays off until something turns it on again, as ResetPlayerPosBornSync does
// at its end.
void PlayerLogic::SendMsgPlayerResurrection(Common::ResurrectionMode mode) {
    SetMainPlayerCanMove(false);
    Common::Messenger<Common::ResurrectionMode>::Broadcast(MessengerEventDef::PLAYER_RESURRECTIONDATA, mode,
                                                           Common::MessengerMode::DONT_REQUIRE_LISTENER);
}

// Moves the player first and rebuilds the terrain around the new place afterwards, with movement
// off in between so that it can't walk while chunks are missing. The position is taken by value
// because the task outlives the call that started it. The player pointer is not used after the
// wait.
Engine::Task<> PlayerLogic::ResetPlayerPosBornSync(Engine::Vec3 pos) {
    MainPlayer* player = GetMainPlayer();
    if (!player) co_return;
    SetMainPlayerCanMove(false);
    player->SetPosition(pos);
    co_await RebuildBehindSwitching(pos, [] {});
    // The player may have gone meanwhile.
    SetMainPlayerCanMove(true);
}

// Order matters: the switching screen is up before the chunks are rebuilt, the callback runs once
// they are done but still behind the screen, and only then is the screen hidden. The callback is
// called without a test, so an empty std::function would throw; pass an empty lambda when there is
// nothing to do.
Engine::Task<> PlayerLogic::RebuildBehindSwitching(Engine::Vec3 pos, std::function<void()> onRebuilt) {
    using UIStructure::SwitchingMgr;
    // Both sub-tasks are stepped once a frame to their end, whatever they wait for.
    Engine::Task<> switching = SwitchingMgr::ShowSwitching(kSwitchingStart, kSwitchingFrameRate);
    while (switching.Step()) co_await Engine::NextFrame{};
    // The progress steps are set by hand around the chunk work, with a pause on either side of it.
    co_await Engine::Seconds{kSwitchingPause};
    SwitchingMgr::SetSwitchProgress(kSwitchingChunkProgress);
    Engine::Task<> chunks = Chunk::ChunkLogic::ReCreateViewChunk(pos);
    while (chunks.Step()) co_await Engine::NextFrame{};
    onRebuilt();
    co_await Engine::Seconds{kSwitchingPause};
    SwitchingMgr::SetSwitchProgress(kSwitchingDone);
    SwitchingMgr::HideSwitching();
}

// Adds what the base attributes and the weapon yield to the same table the base values are read
// from. Running it twice on one table adds the bonuses twice, so start from a fresh one.
void PlayerLogic::HandleAttr(std::int32_t weaponItemId, AttrTable& table) {
    // A missing attribute counts as 0. The result is a float so that the products below keep their
    // fractions until they are floored.
    const auto value = [&table](PlayerAttribute key) {
        const auto it = table.find(key);
        return static_cast<float>(it == table.end() ? 0 : it->second);
    };
    const float power = value(PlayerAttribute::CUR_POWER);
    const float endurance = value(PlayerAttribute::ENDURANCE);
    const float agility = value(PlayerAttribute::AGILITY);
    const float brains = value(PlayerAttribute::CUR_BRAINS);
    const float spirit = value(PlayerAttribute::SPIRIT);

    const Data::Equipment::EquipmentDataMgr& equipment = Data::StaticData::EquipmentMgr();
    static const Data::Equipment::EquipmentAttrTransformInfo kNoFactors{};
    // A missing row falls back to a value-initialised one, so the formulas need no null checks.
    const auto factors = [&equipment](Common::AttrTransformType type) -> const auto& {
        const auto* row = equipment.GetEquipAttrTransInfo(type);
        return row ? *row : kNoFactors;
    };
    // An amount of 0 or less leaves the table alone and creates no entry; a positive one creates a
    // missing entry from 0.
    const auto addPositive = [&table](PlayerAttribute key, std::int32_t amount) {
        if (amount > 0) table[key] += amount;
    };
    using Common::AttrTransformType;
    using Engine::Math::FloorToInt;

    // An item id with no equipment row, such as an empty hand, skips both attack values; the
    // health and defence parts below still apply.
    if (const auto* weapon = equipment.GetEquipmentByItemId(weaponItemId)) {
        const auto attack = static_cast<float>(weapon->AttackPrama);
        // With a power factor of 20, power 50 and weapon attack 100, the first part is 20 * 50 *
        // 100 / 1000 = 100. Each part is floored on its own before adding, so 0.6 and 0.6 give 0,
        // not 1.
        const std::int32_t physical =
            FloorToInt(factors(AttrTransformType::Power).AttckPhyPrama * power * attack / 1000.0f) +
            FloorToInt(agility * factors(AttrTransformType::Agility).AttckPhyPrama * attack / 1000.0f);
        addPositive(PlayerAttribute::ATTACK_PHY, physical);
        const std::int32_t magical =
            FloorToInt(factors(AttrTransformType::Brains).AttckMgcPrama * brains * attack / 1000.0f) +
            FloorToInt(spirit * factors(AttrTransformType::Spirit).AttckMgcPrama * attack / 1000.0f);
        addPositive(PlayerAttribute::ATTACK_MGC, magical);
    }
    // These three don't depend on the weapon and have no division by 1000: a factor of 5 with
    // endurance 30 adds 150.
    addPositive(PlayerAttribute::MAX_HP, FloorToInt(factors(AttrTransformType::Endurance).HpPrama * endurance));
    addPositive(PlayerAttribute::DEFENSE, FloorToInt(agility * factors(AttrTransformType::Agility).DefensePrama));
    addPositive(PlayerAttribute::MAGIC_DEFENSE,
                FloorToInt(spirit * factors(AttrTransformType::Spirit).MgcDefensePrama));
}

// Calls for other roles are ignored; only the main player's status is kept here.
void PlayerLogic::SetRoleGameState(std::int64_t roleId, Common::RoleGameStatus state) {
    if (roleId != s_MainPlayerID) return;
    if (PlayerAttr* attr = MainAttr()) attr->SetCurRoleGameStatus(state);
}

// The message is applied to the main player without a role check. Without a movement controller
// neither the facing nor the position changes, so the two stay together.
void PlayerLogic::OnMsgTeleport(Network::Player::GameMsg_S2C_Player_TelePort& msg) {
    MainPlayer* player = GetMainPlayer();
    if (!player || !Exists(player->MoveCtrl())) return;
    player->MoveCtrl()->SetCharacterRotation(msg.m_Face);
    player->SetPosition({msg.m_PortX, msg.m_PortY, msg.m_PortZ});
}

void PlayerLogic::OnMsgAdminChange(Network::Player::GameMsg_S2C_PlayerAdmin_Change& msg) {
    if (PlayerAttr* attr = MainAttr()) attr->SetIsAdmin(msg.m_IsAdmin != 0);
}

// Eating messages name their role, and one about somebody else must not set the main player's
// flag.
void PlayerLogic::OnMsgStartEat(Network::Player::GameMsg_S2C_PlayerStartEat& msg) {
    MainPlayer* player = GetMainPlayer();
    if (player && msg.m_RoleId == s_MainPlayerID) player->SetIsEatingFood(true);
}

void PlayerLogic::OnMsgStopEat(Network::Player::GameMsg_S2C_PlayerStopEat& msg) {
    MainPlayer* player = GetMainPlayer();
    if (player && msg.m_RoleId == s_MainPlayerID) player->SetIsEatingFood(false);
}

// On an error the tip is shown and the key count keeps its old value.
void PlayerLogic::OnMsgChangeKey(Network::GameCopy::GameMsg_S2C_GameCopy_ChangeKey& msg) {
    if (!GetMainPlayer()) return;
    if (msg.m_nErrorCode != 0) {
        ShowErrorTip(msg.m_nErrorCode);
        return;
    }
    if (PlayerAttr* attr = MainAttr()) attr->SetKeyCount(msg.m_nKeyCount);
}

// Unlike the key change, this message has no error path: count and next time stamp are both taken
// as they come.
void PlayerLogic::OnMsgRefreshKey(Network::GameCopy::GameMsg_S2C_GameCopy_RefreshKey& msg) {
    PlayerAttr* attr = MainAttr();
    if (!attr) return;
    attr->SetKeyCount(msg.m_nKeyCount);
    attr->SetNextTimeSpan(msg.m_nNextTimeStamp);
}

// The mission result step runs last, once the copy data and the number of keys needed have been
// updated.
void PlayerLogic::OnMsgAdventureRefresh(Network::GameCopy::GameMsg_S2C_GameCopy_RefreshRelation& msg) {
    PlayerAttr* attr = MainAttr();
    if (!attr) return;
    (void)attr->RefreshCopy(msg.m_nCopyTypeId, msg.m_nParam);
    Mission::MissionLogic::SetNeedKeyNum(static_cast<std::int8_t>(msg.m_nNeedKey));
    Mission::MissionLogic::OnMsgMissonResult();
}

void PlayerLogic::OnMsgUsePotentialityFail(Network::Player::GameMsg_S2C_Player_UsePotentiality_Fail& msg) {
    if (GetMainPlayer() && msg.m_nErrorCode != 0) ShowErrorTip(msg.m_nErrorCode);
}

void PlayerLogic::OnMsgResetPotentialityFail(Network::Player::GameMsg_S2C_Player_ResetPotentiality_Fail& msg) {
    if (GetMainPlayer() && msg.m_nErrorCode != 0) ShowErrorTip(msg.m_nErrorCode);
}

// A repeat of the current level only updates the experience; the broadcast and the analytics call
// happen on a real change. Level 12 is reported as {"level":12}.
void PlayerLogic::OnMsgHomelandInfoChange(Network::Homeland::GameMsg_S2C_Homeland_Info_Change& msg) {
    PlayerAttr* attr = MainAttr();
    if (!attr || msg.m_RoleId != s_MainPlayerID) return;
    if (msg.m_HomelandLevel != attr->Level()) {
        attr->SetLevel(msg.m_HomelandLevel);
        BroadcastAttributeChange();
        Engine::PhoneBridge::Call(SDKMain::SDK_ANALYTICS, "setUserLevel",
                                  R"({"level":)" + std::to_string(msg.m_HomelandLevel) + "}");
    }
    attr->SetCurExp(msg.m_HomelandScore);
}

// The table holds only the attributes that changed, not the full set. Testing attr is enough to
// use player below, since MainAttr gives null without one.
void PlayerLogic::OnMsgAttrChange(Network::Player::GameMsg_S2C_PlayerAtt_Change& msg) {
    MainPlayer* player = GetMainPlayer();
    PlayerAttr* attr = MainAttr();
    if (!attr || msg.m_nRoleID != s_MainPlayerID) return;
    AttrTable table;
    for (const auto& [key, value] : msg.m_dicAttChange) table[key] = value;
    attr->ChangeBaseAttr(table);
    BroadcastAttributeChange();
    // Done after ChangeBaseAttr, so the new speed is already in the model, and only when the
    // message names the move speed.
    if (table.contains(PlayerAttribute::MOVE_SPEED)) player->ResetMoveBase();
}

void PlayerLogic::OnMsgPotentialityChange(Network::Player::GameMsg_S2C_Player_Potentiality_Change& msg) {
    if (PlayerAttr* attr = MainAttr()) attr->SetPotentialityPoint(msg.m_nPotentiality);
}

// The role's attributes are reset and the selected grid refreshed before the broadcast, so
// listeners find both already updated.
void PlayerLogic::OnMsgItemChange(Network::Item::GameMsg_S2C_Item_Change& msg) {
    MainPlayer* player = GetMainPlayer();
    PlayerAttr* attr = MainAttr();
    if (!attr || msg.m_RoleId != s_MainPlayerID) return;
    // The lobby switches the main player's object off, and its own handler of this message with it; what it wears
    // and carries still follows the bag, which the windows read in the lobby.
    if (!player->IsActiveAndEnabled() && player->RoleItem()) player->RoleItem()->RefershItem(msg.m_ItemList);
    attr->ResetRoleAttr();
    player->RefreshSelectedGridInfo();
    BroadcastAttributeChange();
}

}  // namespace Korvane::Qev::Logic::Player
