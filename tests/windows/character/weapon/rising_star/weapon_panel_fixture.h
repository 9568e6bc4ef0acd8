// The weapon window on its packed scene with the bag and weapon logics of a role the test fills: weapon stacks
// with their cultivation records, materials in the props bag, and every weapon request recorded instead of sent.
// The server's answers are dispatched by hand, so each test says what the server decided.
#pragma once

#include <any>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/logic/time_logic.h"
#include "core/sdk/desktop_sdk_adapters.h"
#include "engine/platform/phone_bridge.h"
#include "engine/platform/preferences.h"
#include "engine/widgets/selectable.h"
#include "net/messages/item_messages.h"
#include "net/messages/time_messages.h"
#include "net/messages/weapon_cultivate_messages.h"
#include "net/net_msg_map.h"
#include "systems/bag/item_bag_logic.h"
#include "systems/weapon/weapon_cultivate_logic.h"
#include "ui/core/ui_scene_mgrs.h"
#include "windows/character/weapon/frame/ui_weapon_clutivate_wnd.h"
#include "windows/window_scene_fixture.h"

namespace Korvane::Qev::Tests {

namespace WeaponMsg = Network::WeaponCultivate;
using Logic::WeaponCultivate::WeaponCultivateLogic;
using Logic::WeaponCultivate::WeaponCultivateTap;

/// Sample weapons and items.
inline constexpr std::int32_t kHuntingBow = 501;   // quality 2, fragment 109091501
inline constexpr std::int32_t kLongbow = 502;      // quality 3, fragment 109091502
inline constexpr std::int32_t kScoutRifle = 511;   // quality 2
inline constexpr std::int32_t kAwakenedBow = 561;  // quality 5: no reform materials
inline constexpr std::int32_t kStarPower = 109090018;
inline constexpr std::int32_t kCrystalShard = 206;
inline constexpr std::int32_t FragmentOf(std::int32_t weapon) { return 109091000 + weapon; }

class WeaponPanelTest : public WindowSceneTest {
protected:
    /// A weapon stack of the role and its cultivation record.
    struct Weapon {
        std::int32_t itemId = 0;
        std::int64_t uid = 0;
        std::int32_t stars = 0;
        std::vector<WeaponMsg::WeaponReformMsgInfo> slots = {};
        bool awakened = false;
    };

    void SetUp() override {
        WindowSceneTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Engine::Preferences::Main().DeleteAll();
        m_bag = Logic::ItemBag::ItemBagLogic::CreateLogic(m_observer);
        m_bag->RegistNetMessage();
        m_weapons = WeaponCultivateLogic::CreateLogic(m_observer);
        m_weapons->RegistNetMessage();
        m_observer.Enable();
        WeaponCultivateLogic::SetSender([this](Network::MessagePtr msg) { m_sent.push_back(std::move(msg)); });
        m_ads = dynamic_cast<Sdk::DesktopAdAdapter*>(Engine::PhoneBridge::Adapter(SDKMain::SDK_AD));
        ASSERT_NE(m_ads, nullptr);
        MakeMainPlayer(10, 101);
    }
    void TearDown() override {
        WeaponCultivateLogic::SetSender({});
        m_observer.ClearNetMsgProcessor();
        WeaponCultivateLogic::SerilizeData(std::nullopt, std::nullopt, {});
        Logic::ItemBag::ItemBagLogic::DestroyAllData();
        m_bag.reset();
        m_weapons.reset();
        Logic::Timer::TimeLogic::Reset();
        Engine::Preferences::Main().DeleteAll();
        WindowSceneTest::TearDown();
    }

    /// The role holds these weapons (item bag, from grid 0) and props (props bag, prop tab) and nothing else, as
    /// after a login.
    void Own(const std::vector<Weapon>& weapons, const std::vector<std::pair<std::int32_t, std::uint16_t>>& props) {
        Logic::ItemBag::ItemBagLogic::DestroyAllData();
        Network::Item::GameMsg_S2C_Item_Change change;
        change.m_RoleId = kRole;
        auto& list = change.m_ItemList.emplace();
        std::int32_t grid = 0;
        for (const Weapon& w : weapons) list.push_back(Stack(w.uid, Common::ItemBagType::Item, grid++, w.itemId, 1));
        grid = 0;
        for (const auto& [itemId, count] : props) {
            list.push_back(Stack(8000 + grid, Common::ItemBagType::Props, grid, itemId, count));
            ++grid;
        }
        Network::NetMsgMap::DispatchNetMsg(change);
        std::vector<WeaponMsg::WeaponCultivateMsgInfo> records;
        for (const Weapon& w : weapons) {
            WeaponMsg::WeaponCultivateMsgInfo r;
            r.m_nItemUID = w.uid;
            r.m_nRisingStarLv = w.stars;
            r.m_Awakened = w.awakened;
            if (!w.slots.empty()) r.m_ReformList = w.slots;
            records.push_back(r);
        }
        WeaponCultivateLogic::SerilizeData(std::vector<std::int32_t>{}, records);
    }
    /// A stack of the props bag's prop tab changes to count (0 removes it); the windows see the change.
    void SetProp(std::int32_t grid, std::int32_t itemId, std::uint16_t count) {
        Change(Stack(8000 + grid, Common::ItemBagType::Props, grid, itemId, count));
    }
    /// The weapon stack is gone from the bag, as after a decomposition.
    void Lose(const Weapon& w, std::int32_t grid) {
        Change(Stack(w.uid, Common::ItemBagType::Item, grid, w.itemId, 0));
    }

    UIStructure::UI_WeaponClutivate_Wnd& Open(WeaponCultivateTap tab, std::any selectItem = {}) {
        Show(UIStructure::UIFlag::ui_weapon,
             Logic::WeaponCultivate::WeaponViewData{.SelectType = tab, .SelectItem = std::move(selectItem)});
        auto* wnd = Wnd<UIStructure::UI_WeaponClutivate_Wnd>(UIStructure::UIFlag::ui_weapon);
        if (!wnd) throw std::runtime_error("the weapon window did not open:\n" + LogText());
        Frames(3);
        return *wnd;
    }
    void Close() {
        UIStructure::UIMgr::Instance().HideUI(UIStructure::UIFlag::ui_weapon);
        Frames(2);
    }
    /// Taps the window's tab button of a panel.
    void SelectTab(UIStructure::UI_WeaponClutivate_Wnd& wnd, WeaponCultivateTap tab) {
        for (const auto& button : wnd.TapCtrl()->Taps())
            if (button && button->TapType() == tab) {
                Tap(*button);
                Frames(2);
                return;
            }
        ADD_FAILURE() << "no tab button " << static_cast<int>(tab);
    }

    template <class M>
    std::vector<const M*> Sent() const {
        std::vector<const M*> out;
        for (const auto& m : m_sent)
            if (const auto* typed = m->As<M>()) out.push_back(typed);
        return out;
    }
    /// A shot without the item-gain pop-ups that filling the role's bag raised.
    void CleanShot(const std::string& name) {
        UIStructure::EmergingMgr::ReleaseAll();
        Frames(2);
        Shot(name);
    }
    bool Pressable(std::string_view path) { return At(path).GetComponent<Engine::Button>()->IsInteractable(); }
    /// The server clock runs this many seconds ahead of the device from now on.
    static void ServerClockAhead(std::int64_t seconds) {
        Network::Time::GameMsg_S2C_Time_GetServerTime_Response answer;
        answer.m_Time = static_cast<std::int64_t>(Logic::Timer::TimeLogic::ServerTimeSecond()) + seconds;
        Logic::Timer::TimeLogic::OnGetServerTimeResponse(&answer);
    }

    /// Runs take(size name) at 1280x720, 2400x1080 and 1024x768, or only at QEV_SHOT_SIZE (such as 2400x1080),
    /// each on a fresh screen, window and role; nothing unless QEV_SHOT_DIR names a folder for the pictures.
    template <class F>
    void AtThreeSizes(F take) {
        static_assert(std::is_invocable_v<F, const std::string&>);
        const char* dir = std::getenv("QEV_SHOT_DIR");
        if (!dir || !*dir) GTEST_SKIP() << "QEV_SHOT_DIR is not set";
        std::vector<std::pair<int, int>> sizes{{1280, 720}, {2400, 1080}, {1024, 768}};
        if (const char* one = std::getenv("QEV_SHOT_SIZE"); one && *one) {
            int w = 0, h = 0;
            ASSERT_EQ(std::sscanf(one, "%dx%d", &w, &h), 2) << one;
            sizes = {{w, h}};
        }
        TearDown();
        for (const auto& [w, h] : sizes) {
            OpenScreen(w, h);
            SetUp();
            if (IsSkipped() || HasFatalFailure()) return;
            take(std::to_string(w) + "x" + std::to_string(h));
            TearDown();
        }
        OpenScreen(1280, 720);
        SetUp();
    }

    Network::NetMsgObserver m_observer;
    std::unique_ptr<Logic::ItemBag::ItemBagLogic> m_bag;
    std::unique_ptr<WeaponCultivateLogic> m_weapons;
    std::vector<Network::MessagePtr> m_sent;
    Sdk::DesktopAdAdapter* m_ads = nullptr;

private:
    static Network::Item::ItemMsgInfo Stack(std::int64_t uid, Common::ItemBagType bag, std::int32_t grid,
                                            std::int32_t itemId, std::uint16_t count) {
        Network::Item::ItemMsgInfo info;
        info.m_ItemUId = uid;
        info.m_BagId = bag;
        info.m_TabType =
            bag == Common::ItemBagType::Props ? Common::BagTabType::PROP_PROP : Common::BagTabType::BAG_DEFAULT;
        info.m_nGridId = grid;
        info.m_ItemId = itemId;
        info.m_nCount = count;
        return info;
    }
    static void Change(const Network::Item::ItemMsgInfo& stack) {
        Network::Item::GameMsg_S2C_Item_Change change;
        change.m_RoleId = kRole;
        change.m_ItemList.emplace().push_back(stack);
        Network::NetMsgMap::DispatchNetMsg(change);
    }
};

}  // namespace Korvane::Qev::Tests
