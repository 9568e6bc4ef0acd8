// The role creation window's real scene, tapped through hit testing, with its game connection open to a
// loopback listener that plays the game server: what goes out on the wire for a name, a sex and a suit, the
// names refused before sending, a refusal from the server, the sex and suit choices on the preview body, and
// what hiding releases.
#include "windows/create_role/ui_createrole_wnd.h"

#include <gtest/gtest.h>

#include <asio.hpp>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "engine/widgets/image.h"
#include "net/game_msg_type.h"
#include "net/messages/login_messages.h"
#include "net/network_mgr.h"
#include "net/wire_helpers.h"
#include "player/item/player_item.h"
#include "player/preview/create_role_player.h"
#include "resources/data/static_data.h"
#include "resources/data/system_tips.h"
#include "resources/loaders/typed_loaders.h"
#include "ui/overlays/msg_wait_mgr.h"
#include "windows/window_scene_fixture.h"

namespace Korvane::Qev::Tests {
namespace {

using namespace std::chrono_literals;
using Common::EquipType;
using Common::PlayerSex;
using Network::NetworkMgr;
using Network::Testing::Bytes;
using UIStructure::UI_CreateRole_Wnd;
using UIStructure::UIFlag;

constexpr std::size_t kHeader = 14;  // length, type and session id before a body
const std::string kRoot = "ui_createrole/";

/// The game server's side of the connection: accepts the client, reads its frames and can answer.
class LoopbackServer {
public:
    LoopbackServer() : m_acceptor(m_io, {asio::ip::address_v4::loopback(), 0}) { m_acceptor.non_blocking(true); }
    std::uint16_t Port() const { return m_acceptor.local_endpoint().port(); }
    bool TryAccept() {
        if (m_socket) return true;
        asio::error_code ec;
        asio::ip::tcp::socket socket(m_io);
        m_acceptor.accept(socket, ec);
        if (ec) return false;
        socket.non_blocking(true);
        m_socket = std::make_unique<asio::ip::tcp::socket>(std::move(socket));
        return true;
    }
    /// Reads what has arrived; whole frames move to Frames().
    void Poll() {
        if (!m_socket) return;
        std::uint8_t chunk[4096];
        asio::error_code ec;
        for (std::size_t n = m_socket->read_some(asio::buffer(chunk), ec); !ec && n > 0;
             n = m_socket->read_some(asio::buffer(chunk), ec))
            m_in.insert(m_in.end(), chunk, chunk + n);
        while (m_in.size() >= 4) {
            const std::size_t length = m_in[0] | m_in[1] << 8 | m_in[2] << 16 | std::size_t(m_in[3]) << 24;
            if (m_in.size() < 4 + length) break;
            m_frames.emplace_back(m_in.begin(), m_in.begin() + 4 + static_cast<std::ptrdiff_t>(length));
            m_in.erase(m_in.begin(), m_in.begin() + 4 + static_cast<std::ptrdiff_t>(length));
        }
    }
    void Send(const Network::GameMsgBase& msg) {
        const Bytes bytes = Network::Testing::Encode(msg);
        m_socket->non_blocking(false);
        asio::write(*m_socket, asio::buffer(bytes));
        m_socket->non_blocking(true);
    }
    const std::vector<Bytes>& Frames() const { return m_frames; }

private:
    asio::io_context m_io;
    asio::ip::tcp::acceptor m_acceptor;
    std::unique_ptr<asio::ip::tcp::socket> m_socket;
    Bytes m_in;
    std::vector<Bytes> m_frames;
};

std::uint16_t TypeOf(const Bytes& frame) { return static_cast<std::uint16_t>(frame[4] | frame[5] << 8); }
Bytes BodyOf(const Bytes& frame) { return {frame.begin() + kHeader, frame.end()}; }

class CreateRoleWindow : public WindowSceneTest {
protected:
    void SetUp() override {
        WindowSceneTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        NetworkMgr::InitNetwork();
        NetworkMgr::SwitchNetwork(false);
        NetworkMgr::ConnectNetwork("127.0.0.1", m_server.Port());
        for (int i = 0; i < 500 && !(m_server.TryAccept() && NetworkMgr::IsConnected()); ++i) Pump(1);
        ASSERT_TRUE(NetworkMgr::IsConnected());
        m_wnd = ShowWindow<UI_CreateRole_Wnd>(UIFlag::ui_createrole);
        ASSERT_NE(m_wnd, nullptr);
        Pump(30);  // the body dresses in its first suit
    }
    void TearDown() override {
        NetworkMgr::CloseNetwork();
        NetworkMgr::SwitchNetwork(true);
        WindowSceneTest::TearDown();
    }
    /// Frames with the network processed, as the game's loop does, and the listener reading.
    void Pump(int n) {
        for (int i = 0; i < n; ++i) {
            Frames(1);
            NetworkMgr::ProcessNetwork();
            std::this_thread::sleep_for(1ms);
            m_server.Poll();
        }
    }
    /// Frames until a frame has come in, or a while has passed.
    const Bytes* AwaitFrame() {
        for (int i = 0; i < 200 && m_server.Frames().empty(); ++i) Pump(1);
        return m_server.Frames().empty() ? nullptr : &m_server.Frames().back();
    }
    void Name(std::string name) { m_wnd->m_NameInputFiled->SetText(std::move(name)); }
    /// Taps create and has the server refuse what arrives with the code.
    void CreateRefused(std::int32_t code) {
        const std::size_t before = m_server.Frames().size();
        Tap(kRoot + "Right/Create");
        for (int i = 0; i < 200 && m_server.Frames().size() == before; ++i) Pump(1);
        ASSERT_GT(m_server.Frames().size(), before) << "nothing was sent";
        Network::Login::GameMsg_S2C_Acct_Create_Role_Fail fail;
        fail.m_nErrorCode = code;
        m_server.Send(fail);
        Pump(10);
    }
    std::string Tip() const { return m_wnd->m_TipsObj->ActiveSelf() ? m_wnd->m_TipsText->GetText() : std::string(); }
    static std::string TipText(std::string_view key) { return Data::Tips::SystemTips::GetTipsContent(key); }
    std::string_view Worn(EquipType slot) const { return m_wnd->PlayerRole()->RoleItem()->RenderEquipName(slot); }
    /// The sprite name of a suit node's icon, or empty.
    std::string Icon(std::size_t suit, std::size_t place) const {
        const Engine::Sprite* sprite = m_wnd->m_Suits[suit]->m_SuitIdList[place]->GetSprite();
        return sprite ? sprite->SpriteName() : std::string();
    }

    LoopbackServer m_server;
    UI_CreateRole_Wnd* m_wnd = nullptr;
};

TEST_F(CreateRoleWindow, AGirlInHerSecondSuitIsCreatedWithTheNameAsTyped) {
    Name("Ab");
    Tap(kRoot + "Right/Girl");
    Tap(kRoot + "Left/Suit2");
    EXPECT_EQ(m_wnd->CurSuitId(), 22);
    Tap(kRoot + "Right/Create");
    const Bytes* frame = AwaitFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(TypeOf(*frame), Network::GameMsgType::C2S_ACCT_SEND_CREATE_ROLE);
    EXPECT_EQ(BodyOf(*frame), (Bytes{0x02, 0x00, 0x41, 0x62, 0x02, 0x16}));
    EXPECT_TRUE(UIStructure::MsgWaitMgr::Instance()->IsWaiting());
    EXPECT_EQ(m_events, std::vector<std::string>{"create_role"});
    EXPECT_EQ(m_wnd->UsedNameList(), std::vector<std::string>{"Ab"});
    EXPECT_EQ(Tip(), "");
}

TEST_F(CreateRoleWindow, ANameWithASpaceOrAMaskedWordOrNothingIsRefusedBeforeSending) {
    const struct {
        const char* m_name;
        std::string_view m_tip;
    } cases[] = {{"A b", UI_CreateRole_Wnd::NAME_DENIED_TIP},
                 {"xAdMiNx", UI_CreateRole_Wnd::NAME_DENIED_TIP},
                 {"", UI_CreateRole_Wnd::NAME_EMPTY_TIP}};
    for (const auto& [name, tip] : cases) {
        Name(name);
        Tap(kRoot + "Right/Create");
        EXPECT_EQ(Tip(), TipText(tip)) << name;
    }
    EXPECT_EQ(TipText(UI_CreateRole_Wnd::NAME_DENIED_TIP).rfind("Error_Code_", 0), std::string::npos);
    EXPECT_EQ(AwaitFrame(), nullptr) << "nothing was sent";
    EXPECT_TRUE(m_events.empty());
    EXPECT_TRUE(m_wnd->UsedNameList().empty());
}

TEST_F(CreateRoleWindow, ARefusalShowsItsCodeAndTheNameMayBeChangedAndSentAgain) {
    Name("Taken");
    CreateRefused(3);
    EXPECT_EQ(Tip(), TipText("Error_Code_3"));
    EXPECT_EQ(m_events, (std::vector<std::string>{"create_role", "create_role_failed"}));

    // The waiting overlay takes the taps until the next reply.
    Name("Taken");
    CreateRefused(3);
    Name("Fresh");
    Tap(kRoot + "Right/Create");
    Pump(20);
    ASSERT_EQ(m_server.Frames().size(), 3u);
    EXPECT_EQ(m_wnd->UsedNameList(), (std::vector<std::string>{"Taken", "Fresh"})) << "each name once";
}

TEST_F(CreateRoleWindow, ADrawnNameThatWasSentIsNotDrawnAgain) {
    Tap(kRoot + "Right/Dice");
    const std::string sent = m_wnd->m_NameInputFiled->GetText();
    ASSERT_FALSE(sent.empty());
    CreateRefused(3);
    // The sample parts make 144 names: a few thousand draws would meet it many times over.
    for (int i = 0; i < 3000; ++i) {
        m_wnd->OnRandomNameBtnClick();
        ASSERT_NE(m_wnd->m_NameInputFiled->GetText(), sent) << "draw " << i;
    }
}

TEST_F(CreateRoleWindow, SuitsAndSexDressTheBodyAndSwitchingSexStartsAtItsFirstSuit) {
    const struct {
        const char* m_tap;  // null: as shown
        PlayerSex m_sex;
        std::int32_t m_nSuitId;
        const char *m_head, *m_firstSuitIcon;
    } steps[] = {
        {nullptr, PlayerSex::Boy, 11, "c_741_hair", "icon_741"},
        // A tap on a suit's icons picks it, as its toggle does.
        {"Left/Suit2/Icons/Slot0", PlayerSex::Boy, 12, "c_742_hair", "icon_741"},
        {"Right/Girl", PlayerSex::Girl, 21, "c_743_hair", "icon_743"},
        // Suit 1 is already chosen: switching sex back still re-dresses the body.
        {"Right/Boy", PlayerSex::Boy, 11, "c_741_hair", "icon_741"},
        {"Right/Boy", PlayerSex::Boy, 11, "c_741_hair", "icon_741"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.m_tap ? step.m_tap : "shown");
        if (step.m_tap) Tap(kRoot + step.m_tap);
        Pump(10);
        EXPECT_EQ(m_wnd->CurSex(), step.m_sex);
        EXPECT_EQ(m_wnd->CurSuitId(), step.m_nSuitId);
        EXPECT_TRUE(m_wnd->m_Suits[m_wnd->CurRoleType() - 1]->m_Toggle->IsOn());
        EXPECT_EQ(Worn(EquipType::Head), step.m_head);
        EXPECT_EQ(Icon(0, 0), step.m_firstSuitIcon);
    }
    EXPECT_EQ(Worn(EquipType::Coat), "c_701_coat");
    EXPECT_EQ(Icon(1, 1), "icon_731");
    EXPECT_FALSE(Logged("UnKnow Selected Sex"));
}

TEST_F(CreateRoleWindow, ARoleTypeItemPicksItsSuitOnAPrimaryClickOnly) {
    auto& item = Engine::GameObject::Create("RoleTypeItem").AddComponent<UIStructure::UI_RoleType_Item>();
    item.m_Wnd = m_wnd;
    item.m_nMyType = 2;
    Engine::PointerEventData click;
    click.m_nButton = 2;
    item.OnUIEvent(Engine::UIEvent::PointerClick, click);
    EXPECT_EQ(m_wnd->CurRoleType(), 1);
    click.m_nButton = 1;
    item.OnUIEvent(Engine::UIEvent::PointerClick, click);
    Pump(10);
    EXPECT_EQ(m_wnd->CurSuitId(), 12);
    EXPECT_EQ(Worn(EquipType::Head), "c_742_hair");
}

// A sex switched back while the other sex's icons were still loading used to keep that load's atlas for good.
TEST_F(CreateRoleWindow, SwitchingSexMidLoadLeavesNoAtlasHeldAfterHiding) {
    const Data::Item::ItemInfo* head = Data::StaticData::ItemMgr().GetItemById(741);
    ASSERT_NE(head, nullptr);
    auto& atlases = Loader::AtlasLoader::Instance().Inner();
    ASSERT_NE(atlases.GetAssetPack(head->AtlasName), nullptr);
    m_wnd->m_GirlToggle->SetIsOn(true);  // the icons give their atlas back and the girl's start loading it anew
    m_wnd->m_BoyToggle->SetIsOn(true);   // within the same frame, before that load has ended
    Pump(10);
    EXPECT_EQ(m_wnd->CurSex(), PlayerSex::Boy);
    EXPECT_EQ(Icon(0, 0), "icon_741");

    UIStructure::UIMgr::Instance().HideUI(UIFlag::ui_createrole);
    Pump(2);
    EXPECT_EQ(atlases.GetAssetPack(head->AtlasName), nullptr);
}

TEST_F(CreateRoleWindow, HidingReleasesThePreviewTheClothesAndTheShortcutBlock) {
    UIStructure::UIMgr::Instance().SetIgnoreShortcutKey(true);
    ASSERT_NE(m_wnd->PlayerRole(), nullptr);
    ASSERT_NE(m_wnd->PreviewTexture(), nullptr);
    for (const std::int32_t suit : {11, 12, 21, 22}) EXPECT_TRUE(m_wnd->ClothsChangeMap().contains(suit)) << suit;
    Engine::Ref<Engine::GameObject> camera = &m_wnd->m_UICamera->GetGameObject();

    UIStructure::UIMgr::Instance().HideUI(UIFlag::ui_createrole);
    Pump(2);
    EXPECT_EQ(m_wnd->PlayerRole(), nullptr);
    EXPECT_EQ(Engine::GameObject::Find(UI_CreateRole_Wnd::PLAYER_ROLE_NAME), nullptr);
    EXPECT_EQ(m_wnd->PreviewTexture(), nullptr);
    EXPECT_TRUE(m_wnd->ClothsChangeMap().empty());
    EXPECT_FALSE(camera);
    EXPECT_EQ(m_wnd->m_ModelView->GetColor().a, 0.0f);
    EXPECT_FALSE(UIStructure::UIMgr::Instance().IgnoreShortcutKey());
    EXPECT_EQ(Icon(0, 0), "");
}

}  // namespace
}  // namespace Korvane::Qev::Tests
