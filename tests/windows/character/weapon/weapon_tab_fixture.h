// The weapon window on its packed scene for the tests of its tabs: the bag and cultivation logics bound as at
// start-up, stacks handed to the bag as the server would send them, the role's recipes and records set as a
// login sets them, replies dispatched through the same handlers, and the game connection pointed at a loopback
// peer that keeps every request the client writes.
#pragma once

#include <asio.hpp>

#include <any>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "net/frame_decoder.h"
#include "net/messages/item_messages.h"
#include "net/messages/message_catalogue.h"
#include "net/messages/weapon_cultivate_messages.h"
#include "net/net_msg_map.h"
#include "net/network_mgr.h"
#include "net/server_connect.h"
#include "systems/bag/item_bag_logic.h"
#include "systems/weapon/weapon_cultivate_logic.h"
#include "windows/character/weapon/frame/ui_weapon_clutivate_wnd.h"
#include "windows/window_scene_fixture.h"

namespace Korvane::Qev::Tests {

/// The far end of the game connection: accepts the client and decodes what it writes.
class RequestCatcher {
public:
    RequestCatcher() : m_acceptor(m_io, {asio::ip::address_v4::loopback(), 0}) { m_acceptor.non_blocking(true); }
    std::uint16_t Port() const { return m_acceptor.local_endpoint().port(); }

    void Poll() {
        asio::error_code ec;
        if (!m_peer) {
            asio::ip::tcp::socket socket(m_io);
            m_acceptor.accept(socket, ec);
            if (ec) return;
            socket.non_blocking(true);
            m_peer.emplace(std::move(socket));
        }
        std::uint8_t chunk[4096];
        for (;;) {
            const std::size_t n = m_peer->read_some(asio::buffer(chunk), ec);
            if (ec) return;
            m_in.Append({chunk, n});
            Network::FrameDecoder::DecodeMsgCumulative(m_in,
                                                       [&](Network::MessagePtr m) { m_got.push_back(std::move(m)); });
        }
    }
    bool Accepted() const { return m_peer.has_value(); }
    /// Every request of that kind so far, oldest first.
    template <class M>
    std::vector<const M*> All() const {
        std::vector<const M*> out;
        for (const auto& m : m_got)
            if (const M* typed = m->As<M>()) out.push_back(typed);
        return out;
    }
    std::size_t Count() const { return m_got.size(); }

private:
    asio::io_context m_io;
    asio::ip::tcp::acceptor m_acceptor;
    std::optional<asio::ip::tcp::socket> m_peer;
    Network::NetReadBuffer m_in{Network::FrameDecoder::BUFFER_STEP};
    std::vector<Network::MessagePtr> m_got;
};

class WeaponTabTest : public WindowSceneTest {
protected:
    using WeaponWnd = UIStructure::UI_WeaponClutivate_Wnd;
    using Logic_ = Logic::WeaponCultivate::WeaponCultivateLogic;

    void SetUp() override {
        WindowSceneTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        if (!std::filesystem::exists(std::filesystem::path(s_strApp) / "Scenes/ui_weapon.scene"))
            GTEST_SKIP() << "the package has no weapon window yet";
        // The window itself, not the stand-in the other window tests open.
        Engine::SceneFile::RegisterPackageScene("ui_weapon", "Scenes/ui_weapon.scene");
        m_bag = Logic::ItemBag::ItemBagLogic::CreateLogic(m_observer);
        m_bag->RegistNetMessage();
        m_logic = Logic_::CreateLogic(m_observer);
        m_logic->RegistNetMessage();
        m_observer.Enable();
        MakeMainPlayer(10, 101);
        Network::NetworkMgr::InitNetwork();
        Network::NetworkMgr::SwitchNetwork(false);
        Network::NetworkMgr::ConnectNetwork("127.0.0.1", m_catcher.Port());
        for (int i = 0; i < 2000 && !(Network::NetworkMgr::IsConnected() && m_catcher.Accepted()); ++i) {
            m_catcher.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(Network::NetworkMgr::IsConnected()) << "the loopback peer took no connection";
        // Requests wait for a login before they go out; the window is only ever open after one.
        Network::ServerConnect::Logined = true;
    }
    void TearDown() override {
        if (!IsSkipped() && m_logic) {
            UIStructure::UIMgr::Instance().DestroyAllUI();
            Frames(1);
            m_observer.ClearNetMsgProcessor();
            Network::NetworkMgr::CloseNetwork();
            Network::NetworkMgr::SwitchNetwork(true);
            Network::ServerConnect::Logined = false;
        }
        m_bag.reset();
        m_logic.reset();
        Logic::ItemBag::ItemBagLogic::DestroyAllData();
        Logic_::SerilizeData(std::nullopt, std::nullopt, {});
        WindowSceneTest::TearDown();
    }

    /// A stack as the server would send it, applied by the bag model (and the cultivation logic after it).
    void Give(Common::ItemBagType bag, Common::BagTabType tab, std::int32_t grid, std::int32_t itemId,
              std::uint16_t count, std::int64_t uid) {
        Network::Item::GameMsg_S2C_Item_Change change;
        change.m_RoleId = kRole;
        Network::Item::ItemMsgInfo info;
        info.m_ItemUId = uid;
        info.m_BagId = bag;
        info.m_TabType = tab;
        info.m_nGridId = grid;
        info.m_ItemId = itemId;
        info.m_nCount = count;
        change.m_ItemList.emplace().push_back(info);
        Network::NetMsgMap::DispatchNetMsg(change);
    }
    /// Props of the prop tab (shards, mastery scrolls) and materials of the item bag.
    void GiveProp(std::int32_t grid, std::int32_t itemId, std::uint16_t count) {
        Give(Common::ItemBagType::Props, Common::BagTabType::PROP_PROP, grid, itemId, count, 8000 + grid);
    }
    void GiveItem(std::int32_t grid, std::int32_t itemId, std::uint16_t count) {
        Give(Common::ItemBagType::Item, Common::BagTabType::BAG_DEFAULT, grid, itemId, count, 9000 + grid);
    }
    /// A weapon stack with its cultivation record.
    void GiveWeapon(std::int32_t grid, std::int32_t itemId, std::int64_t uid, std::int32_t masteryLv = 0,
                    std::int32_t proficiency = 0) {
        Give(Common::ItemBagType::Item, Common::BagTabType::BAG_DEFAULT, grid, itemId, 1, uid);
        m_records.push_back({.m_nItemUID = uid, .m_nMasteryLv = masteryLv, .m_nProficiency = proficiency});
    }
    /// What a login sets: the unlocked recipes and the records of the weapon stacks in the bag.
    void Login(std::vector<std::int32_t> unlocked) {
        Logic_::SerilizeData(unlocked.empty() ? std::nullopt : std::optional(unlocked),
                             m_records.empty() ? std::nullopt : std::optional(m_records));
    }

    WeaponWnd& Open(std::any arg = {}) {
        Show(UIStructure::UIFlag::ui_weapon, std::move(arg));
        auto* wnd = Wnd<WeaponWnd>(UIStructure::UIFlag::ui_weapon);
        if (!wnd) throw std::runtime_error("the weapon window did not open:\n" + LogText());
        Pump(4);
        return *wnd;
    }
    void SelectTab(std::string_view tab) {
        Tap(std::string("ui_weapon/Tabs/") + std::string(tab));
        Pump(2);
    }
    /// Frames with the network running: queued requests go out one a frame and are caught.
    void Pump(int frames) {
        for (int i = 0; i < frames; ++i) {
            Network::NetworkMgr::ProcessNetwork();
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            m_catcher.Poll();
        }
    }
    template <class M>
    std::vector<const M*> Sent() {
        Pump(6);
        // A busy machine may not have run the socket's writes yet: go on until every request is on the wire.
        Network::ServerConnect& connection = Network::NetworkMgr::Current();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while ((connection.WriteMsgQueueCount() > 0 || connection.IsSending()) &&
               std::chrono::steady_clock::now() < deadline)
            Pump(1);
        Pump(1);
        return m_catcher.All<M>();
    }
    template <class Panel>
    Panel& PanelAt(std::string_view name) {
        return *At(std::string("ui_weapon/") + std::string(name)).GetComponent<Panel>();
    }
    bool Interactable(std::string_view path) { return At(path).GetComponent<Engine::Button>()->IsInteractable(); }

    Network::NetMsgObserver m_observer;
    std::unique_ptr<Logic::ItemBag::ItemBagLogic> m_bag;
    std::unique_ptr<Logic_> m_logic;
    std::vector<Network::WeaponCultivate::WeaponCultivateMsgInfo> m_records;
    RequestCatcher m_catcher;
};

}  // namespace Korvane::Qev::Tests
