// The logic singleton of the player: it owns the one main player and its role id, builds the main player at login,
// destroys it at the next login or after a disconnection, detaches it on a scene reset, and handles the server
// messages about the role that belong to no window. Every field is class-wide; the logic manager owns the instance.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/common/shared_enums.h"
#include "core/logic/base_logic.h"
#include "engine/math/math.h"
#include "engine/scene/object.h"
#include "engine/tasks/task.h"
#include "net/messages/gamecopy_messages.h"
#include "net/messages/item_messages.h"
#include "net/messages/login_messages.h"
#include "net/messages/player_messages.h"
#include "player/attr/player_attr.h"

namespace Korvane::Qev::Logic::Player {

class MainPlayer;

class PlayerLogic : public BaseLogic {
public:
    static constexpr const char* kMainPlayerTemplate = "pr_first_person_controller";
    static constexpr const char* kMainPlayerNamePrefix = "MainPlayer_";
    /// The switching screen of a trip to a revival point: start and crossing time, then the progress once the
    /// screen is up, and the pause on each side of the chunk rebuild in seconds.
    static constexpr std::int32_t kSwitchingStart = 5;
    static constexpr std::int32_t kSwitchingFrameRate = 10;
    static constexpr std::int32_t kSwitchingChunkProgress = 75;
    static constexpr std::int32_t kSwitchingDone = 100;
    static constexpr float kSwitchingPause = 1;

    using BaseLogic::BaseLogic;

    static std::unique_ptr<PlayerLogic> CreateLogic(Network::NetMsgObserver& netObserver);
    /// Binds 411, 204, 954, 955, 772, 777, 751, 960, 962, 315, 952, 958 and 101, in that order.
    void RegistNetMessage() override;

    /// Makes the main player from the login record; without a record or template the current one is returned.
    static MainPlayer* CreateMainPlayer(const Network::Player::PlayerMsgInfo* info,
                                        const std::optional<std::vector<Network::Item::ItemMsgInfo>>& itemList);
    static MainPlayer* GetMainPlayer();
    static std::int64_t GetMainPlayerID() { return s_MainPlayerID; }
    static void DestroyMainPlayer();
    /// The scene reset: camera detached and the fire controller's data released; the player stays.
    static void ClearMainPlayer();

    static void SendUsePotentialityMsg(std::int32_t power, std::int32_t endurance, std::int32_t agility,
                                       std::int32_t brains, std::int32_t spirit);
    static void SendResetPotentialityMsg();
    /// The revival request of the death and mission result windows.
    static void SendMsgPlayerResurrection(Common::ResurrectionMode mode);
    /// Moves the revived player to the dungeon's revival point behind the switching screen.
    static Engine::Task<> ResetPlayerPosBornSync(Engine::Vec3 pos);
    /// The switching screen over a rebuild of the chunks around pos: onRebuilt runs once they stand, and the screen
    /// goes a second later.
    static Engine::Task<> RebuildBehindSwitching(Engine::Vec3 pos, std::function<void()> onRebuilt);
    /// Turns the potential attributes of the table into attack, hit points and defence.
    static void HandleAttr(std::int32_t weaponItemId, AttrTable& table);
    static void SetRoleGameState(std::int64_t roleId, Common::RoleGameStatus state);

    /// Where requests go; the network by default, a recorder in tests.
    using Sender = std::function<void(Network::MessagePtr)>;
    static void SetSender(Sender sender) { s_Sender = std::move(sender); }
    /// Adopts a main player made elsewhere (a test fixture's object).
    static void SetMainPlayer(MainPlayer* player, std::int64_t roleId);

    // Message handlers.
    void OnMsgTeleport(Network::Player::GameMsg_S2C_Player_TelePort& msg);
    void OnMsgAdminChange(Network::Player::GameMsg_S2C_PlayerAdmin_Change& msg);
    void OnMsgStartEat(Network::Player::GameMsg_S2C_PlayerStartEat& msg);
    void OnMsgStopEat(Network::Player::GameMsg_S2C_PlayerStopEat& msg);
    void OnMsgChangeKey(Network::GameCopy::GameMsg_S2C_GameCopy_ChangeKey& msg);
    void OnMsgRefreshKey(Network::GameCopy::GameMsg_S2C_GameCopy_RefreshKey& msg);
    void OnMsgAdventureRefresh(Network::GameCopy::GameMsg_S2C_GameCopy_RefreshRelation& msg);
    void OnMsgUsePotentialityFail(Network::Player::GameMsg_S2C_Player_UsePotentiality_Fail& msg);
    void OnMsgResetPotentialityFail(Network::Player::GameMsg_S2C_Player_ResetPotentiality_Fail& msg);
    void OnMsgHomelandInfoChange(Network::Homeland::GameMsg_S2C_Homeland_Info_Change& msg);
    void OnMsgAttrChange(Network::Player::GameMsg_S2C_PlayerAtt_Change& msg);
    void OnMsgPotentialityChange(Network::Player::GameMsg_S2C_Player_Potentiality_Change& msg);
    void OnMsgItemChange(Network::Item::GameMsg_S2C_Item_Change& msg);

private:
    static Engine::Ref<MainPlayer> s_MainPlayer;
    inline static std::int64_t s_MainPlayerID = 0;
    inline static Sender s_Sender;
};

inline constexpr std::int32_t kCodeCreateMainPlayer = 3028302;

}  // namespace Korvane::Qev::Logic::Player
