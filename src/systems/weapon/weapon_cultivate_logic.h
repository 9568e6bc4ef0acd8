// Weapon cultivation: the role's weapon recipes and their unlock counts, one cultivation record per cultivable
// weapon stack, the last reform preview per weapon and the active weapon bonds; the requests that change them
// and the replies that apply the game server's decisions; and the attribute totals and fight power the windows
// and the player's attributes read. All state is class-wide; the logic manager owns the instance. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/logic/base_logic.h"
#include "net/game_msg_base.h"
#include "systems/weapon/fight_power_data.h"
#include "systems/weapon/weapon_compound_data.h"
#include "systems/weapon/weapon_cultivate.h"
#include "systems/weapon/weapon_view_data.h"

namespace Korvane::Qev::Network::Item {
struct GameMsg_S2C_Item_Change;
}
namespace Korvane::Qev::Network::WeaponCultivate {
struct GameMsg_S2C_Weapon_Unlock_Res;
struct GameMsg_S2C_Weapon_Compound_Res;
struct GameMsg_S2C_WeaponMastery_Res;
struct GameMsg_S2C_WeaponAwaken_Res;
struct GameMsg_S2C_WeaponRisingStar_Res;
struct GameMsg_S2C_WeaponReform_OpenAttr_Res;
struct GameMsg_S2C_WeaponReform_Res;
struct GameMsg_S2C_WeaponReform_ResetAttr_Res;
struct GameMsg_S2C_WeaponReform_LockAttr_Res;
struct GameMsg_S2C_WeaponReform_UnLockAttr_Res;
struct GameMsg_S2C_WeaponDecompose_Res;
struct GameMsg_S2C_WeaponFetter_Change;
}  // namespace Korvane::Qev::Network::WeaponCultivate

namespace Korvane::Qev::Logic::WeaponCultivate {

namespace Msg = Network::WeaponCultivate;
using Common::WeaponCultivateType;

class WeaponCultivateLogic : public BaseLogic {
public:
    static std::unique_ptr<WeaponCultivateLogic> CreateLogic(Network::NetMsgObserver& netObserver);
    explicit WeaponCultivateLogic(Network::NetMsgObserver& netObserver) : BaseLogic(netObserver) {}

    /// Binds the bag change and every cultivation reply and push.
    void RegistNetMessage() override;

    // ---- state, filled at login

    /// Rebuilds everything from a login reply, after the bag has been filled. A new role starts without bonds.
    static void SerilizeData(const std::optional<std::vector<std::int32_t>>& unlockedList,
                             const std::optional<std::vector<WeaponCultivateMsgInfo>>& culList);
    /// The same from an explicit list of the role's weapon stacks.
    static void SerilizeData(const std::optional<std::vector<std::int32_t>>& unlockedList,
                             const std::optional<std::vector<WeaponCultivateMsgInfo>>& culList,
                             const std::vector<ItemMsgInfo>& weaponStacks);

    /// The record of a weapon stack; null for weapons without a rising-star table.
    static WeaponCultivate* GetWeaponDataById(std::int64_t uid);
    static WeaponCompoundData* GetDataById(std::int32_t itemId);
    /// One family's recipes in table order; none when the family has none.
    static std::optional<std::vector<WeaponCompoundData*>> GetDataByViewType(WeaponCultivateType type);
    static std::int32_t GetCompoundUnlcokNum(WeaponCultivateType type);
    /// Every record, best first; none when there is none.
    static std::optional<std::vector<WeaponCultivate*>> GetAllWeaponCulitivate();
    /// The records not awakened yet whose weapon can awaken, best first; none when nothing qualifies.
    static std::optional<std::vector<WeaponCultivate*>> GetAllUnAwakenWeapon();
    /// Rising-star food of the props bag, then the other weapons of the eater's quality and family, worst first.
    static std::optional<std::vector<const ItemMsgInfo*>> GetRisingStarFoodList(const WeaponCultivate& eater);
    static bool CheckFetterAcived(std::int32_t fetterId);
    /// Opens the weapon window without an argument.
    static void OpenWeaponView();
    static const std::optional<std::vector<WeaponReformSlotInfo>>* GetChchaReformData(std::int64_t uid);
    static void ClearChchaReformData() { s_CachaWeaponReform.clear(); }

    static std::map<std::int32_t, WeaponCompoundData>& AllCompoundDict() { return s_WeaponCompoundDict; }
    static std::map<std::int64_t, WeaponCultivate>& AllCulDict() { return s_WeaponCulticateDict; }
    static const std::optional<std::vector<std::int32_t>>& ActiveFetters() { return s_ActiveFettersId; }

    // ---- requests; the panels check costs and conditions before sending

    /// Where requests go; the network by default, a recorder in tests.
    using Sender = std::function<void(Network::MessagePtr)>;
    static void SetSender(Sender sender) { s_Sender = std::move(sender); }
    static const Sender& GetSender() { return s_Sender; }

    static void SendUnlockMsg(std::int32_t itemId);
    static void SendCompoundMsg(std::int32_t itemId);
    static void SendMasteryMsg(std::int64_t uid, std::int32_t num);
    static void SendAwakenMsg(std::int64_t uid);
    static void SendWeaponRisingStarMsg(std::int64_t uid, bool isAdv);
    static void SendOpenAttrMsg(std::int64_t uid, std::uint8_t slot);
    static void SendReformMsg(std::int64_t uid, bool isAdv);
    /// Accepts the cached reform preview.
    static void SendResetAttrMsg(std::int64_t uid);
    static void SendLockAttrMsg(std::int64_t uid, std::uint8_t slot);
    static void SendUnLockAttrMsg(std::int64_t uid, std::uint8_t slot);
    static void SendDecomposeMsg(std::int64_t uid);

    // ---- attribute totals and fight power (pure reads)

    /// From the equipment row alone; 0 (logged) without one.
    static std::int32_t GetBaseWeaponFightPower(std::int32_t itemId);
    /// Base plus cultivation; 0 without a record.
    static std::int32_t GetWeaponFightPower(std::int64_t uid);
    /// What full cultivation adds to the weapon; may be empty.
    static AttrMap GetWeaponMaxAttrs(std::int32_t itemId);
    /// Fight power at full cultivation, of the awakened form when there is one.
    static std::int32_t GetWeaponMaxFightPower(std::int32_t itemId);
    /// What the held weapon gives the player; health, vitality and endurance are the best of the held weapon and
    /// the shortcut bar. None when empty.
    static std::optional<AttrMap> GetCurWeapenAttr(const ItemMsgInfo* stack);
    /// The added-attribute text; converts the five base attributes of attrs into combat values in place.
    static std::string GetAppendDesc(std::int32_t weaponId, AttrMap& attrs);

    /// The mastery level a weapon of this quality can reach; none above the highest quality.
    static std::optional<std::int32_t> MasteryCapOfQuality(std::uint8_t quality);

    // ---- handlers
    void OnMsgItemChange(Network::Item::GameMsg_S2C_Item_Change& msg);
    void OnMsgUnlcok(Msg::GameMsg_S2C_Weapon_Unlock_Res& msg);
    void OnMsgCompoundRes(Msg::GameMsg_S2C_Weapon_Compound_Res& msg);
    void OnMsgMasteryRes(Msg::GameMsg_S2C_WeaponMastery_Res& msg);
    void OnMsgAwakenRes(Msg::GameMsg_S2C_WeaponAwaken_Res& msg);
    void OnWeaponRisingStarRes(Msg::GameMsg_S2C_WeaponRisingStar_Res& msg);
    void OnWeaponOpenAttrRes(Msg::GameMsg_S2C_WeaponReform_OpenAttr_Res& msg);
    void OnWeaponReformRes(Msg::GameMsg_S2C_WeaponReform_Res& msg);
    void OnWeaponResetAttrRes(Msg::GameMsg_S2C_WeaponReform_ResetAttr_Res& msg);
    void OnWeaponLockRes(Msg::GameMsg_S2C_WeaponReform_LockAttr_Res& msg);
    void OnWeaponUnLockRes(Msg::GameMsg_S2C_WeaponReform_UnLockAttr_Res& msg);
    void OnWeaponDecomposeRes(Msg::GameMsg_S2C_WeaponDecompose_Res& msg);
    void OnWeaponFetterChange(Msg::GameMsg_S2C_WeaponFetter_Change& msg);

private:
    /// Makes the record of a weapon stack when its equipment row names a rising-star table.
    static void AddRecordOf(const ItemMsgInfo& stack);
    /// Marks a recipe unlocked; its family's count rises only when it was locked.
    static void UnlockRecipe(WeaponCompoundData& recipe);
    /// False (after the "Error_Code_" tip) for a refusal.
    static bool Accepted(std::int32_t errorCode);

    inline static std::map<std::int32_t, WeaponCompoundData> s_WeaponCompoundDict;
    inline static std::map<WeaponCultivateType, std::int32_t> s_WeaponCompoundUnlcokNumDict;
    inline static std::map<std::int64_t, WeaponCultivate> s_WeaponCulticateDict;
    inline static std::map<std::int64_t, std::optional<std::vector<WeaponReformSlotInfo>>> s_CachaWeaponReform;
    inline static std::optional<std::vector<std::int32_t>> s_ActiveFettersId;
    inline static Sender s_Sender;
};

}  // namespace Korvane::Qev::Logic::WeaponCultivate
