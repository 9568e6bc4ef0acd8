// The weapon window's panels on the packed window scene, with the role's bag and cultivation records filled as a
// login fills them, the server's replies dispatched as they arrive, and every weapon request recorded instead of
// sent.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/scene_file.h"
#include "engine/input/touch_input.h"
#include "engine/widgets/rect_transform.h"
#include "net/messages/item_messages.h"
#include "net/messages/weapon_cultivate_messages.h"
#include "net/net_msg_map.h"
#include "systems/bag/item_bag_logic.h"
#include "systems/weapon/weapon_cultivate_logic.h"
#include "ui/core/ui_mgr.h"
#include "windows/character/weapon/frame/ui_weapon_clutivate_wnd.h"
#include "windows/window_scene_fixture.h"

namespace Korvane::Qev::Tests {

using Logic::ItemBag::ItemBagLogic;
using Logic::WeaponCultivate::WeaponCultivateLogic;
using Logic::WeaponCultivate::WeaponCultivateTap;
using Logic::WeaponCultivate::WeaponViewData;
using Network::Item::ItemMsgInfo;
using Network::WeaponCultivate::WeaponCultivateMsgInfo;

class WeaponRecordedPanelTest : public WindowSceneTest {
protected:
    void SetUp() override {
        WindowSceneTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        if (!std::filesystem::exists(std::filesystem::path(s_strApp) / "Scenes/ui_weapon.scene"))
            GTEST_SKIP() << "the package has no weapon window yet";
        // The window itself, not the stand-in the other window tests open.
        Engine::SceneFile::RegisterPackageScene("ui_weapon", "Scenes/ui_weapon.scene");
        // The bag binds its handlers first, as the logic manager orders them.
        m_bag = ItemBagLogic::CreateLogic(m_observer);
        m_bag->RegistNetMessage();
        m_logic = WeaponCultivateLogic::CreateLogic(m_observer);
        m_logic->RegistNetMessage();
        m_observer.Enable();
        WeaponCultivateLogic::SetSender([this](Network::MessagePtr msg) { m_sent.push_back(std::move(msg)); });
    }
    void TearDown() override {
        WeaponCultivateLogic::SetSender({});
        WindowSceneTest::TearDown();
        if (!m_logic) return;
        m_observer.ClearNetMsgProcessor();
        m_logic.reset();
        m_bag.reset();
        WeaponCultivateLogic::SerilizeData(std::nullopt, std::nullopt, {});
        ItemBagLogic::DestroyAllData();
    }

    /// A weapon stack of the item bag.
    static ItemMsgInfo Weapon(std::int64_t uid, std::int32_t itemId, std::int32_t grid) {
        ItemMsgInfo s;
        s.m_ItemUId = uid;
        s.m_BagId = Common::ItemBagType::Item;
        s.m_nGridId = grid;
        s.m_ItemId = itemId;
        s.m_nCount = 1;
        return s;
    }
    /// A stack of materials in the props bag.
    static ItemMsgInfo Material(std::int64_t uid, std::int32_t itemId, std::uint16_t count, std::int32_t grid) {
        ItemMsgInfo s;
        s.m_ItemUId = uid;
        s.m_BagId = Common::ItemBagType::Props;
        s.m_TabType = Common::BagTabType::PROP_PROP;
        s.m_nGridId = grid;
        s.m_ItemId = itemId;
        s.m_nCount = count;
        return s;
    }
    static WeaponCultivateMsgInfo Record(std::int64_t uid, std::int32_t stars, bool awakened = false) {
        WeaponCultivateMsgInfo r;
        r.m_nItemUID = uid;
        r.m_nRisingStarLv = stars;
        r.m_Awakened = awakened;
        return r;
    }
    /// The bag, the cultivation records and the unlocked recipes as the login reply brings them.
    void Login(const std::vector<ItemMsgInfo>& stacks, const std::vector<WeaponCultivateMsgInfo>& records = {},
               const std::vector<std::int32_t>& unlocked = {}) {
        ItemBagLogic::Serialize(stacks, 0);
        WeaponCultivateLogic::SerilizeData(unlocked.empty() ? std::nullopt : std::optional(unlocked),
                                           records.empty() ? std::nullopt : std::optional(records));
    }

    /// Opens the weapon window on a tab.
    UIStructure::UI_WeaponClutivate_Wnd& Open(WeaponCultivateTap tap) {
        Show(UIStructure::UIFlag::ui_weapon, WeaponViewData{tap, {}});
        auto* wnd = Wnd<UIStructure::UI_WeaponClutivate_Wnd>(UIStructure::UIFlag::ui_weapon);
        if (!wnd || !UIStructure::UIMgr::Instance().IsUIShowing(UIStructure::UIFlag::ui_weapon))
            throw std::runtime_error("the weapon window did not open:\n" + LogText());
        return *wnd;
    }
    /// Selects another tab through its button.
    void SelectTab(UIStructure::UI_WeaponClutivate_Wnd& wnd, WeaponCultivateTap tap) {
        Tap(*wnd.TapCtrl()->Taps()[static_cast<std::size_t>(tap)]);
    }
    void Hide() {
        UIStructure::UIMgr::Instance().HideUI(UIStructure::UIFlag::ui_weapon);
        Frames(2);
    }

    /// A fast finger stroke over an object, up (dy > 0) or down, then frames until the list has come to rest.
    void Swipe(std::string_view path, float dy) {
        auto& go = At(path);
        const auto& rect = *go.GetComponent<Engine::RectTransform>();
        const Engine::Vec2 from =
            Engine::RectUtility::WorldToScreenPoint(rect.FindCanvas()->EventCamera(), rect.WorldCenter());
        Engine::TouchInput::Press(0, from);
        Frames();
        constexpr int STEPS = 4;
        for (int i = 1; i <= STEPS; ++i) {
            Engine::TouchInput::Move(0, from + Engine::Vec2{0, dy * float(i) / STEPS});
            Frames();
        }
        Engine::TouchInput::Release(0, from + Engine::Vec2{0, dy});
        Frames(90);
    }

    template <class M>
    std::vector<const M*> Sent() const {
        std::vector<const M*> out;
        for (const auto& m : m_sent)
            if (const auto* typed = dynamic_cast<const M*>(m.get())) out.push_back(typed);
        return out;
    }

    template <class M>
    static void Reply(M msg) {
        Network::NetMsgMap::DispatchNetMsg(msg);
    }

    Network::NetMsgObserver m_observer;
    std::unique_ptr<ItemBagLogic> m_bag;
    std::unique_ptr<WeaponCultivateLogic> m_logic;
    std::vector<Network::MessagePtr> m_sent;
};

}  // namespace Korvane::Qev::Tests
