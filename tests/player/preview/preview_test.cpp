/*
 * Runs the preview figures for role creation, the lobby, pop-ups and the bag window on packed
 * sample content and checks which clips and models they show. Figures packs the content once,
 * points the shared loaders at it and refills the tables for each test; BagFigure adds a dressed
 * figure for role 7. Loading is spread over frames, so tests ask for something, run frames until
 * it is there or enough game time has passed, and then compare names. Controllers still listed in
 * m_made are released in tear-down before the loaders drop their assets.
 */
#include <fstream>
#include <memory>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/common/game_func.h"
#include "engine/platform/time.h"
#include "net/messages/item_messages.h"
#include "player/anim/ani_fixture.h"
#include "player/item/player_item.h"
#include "player/packed_content.h"
#include "player/player_fixture.h"
#include "player/preview/create_role_player.h"
#include "player/preview/ui_player.h"
#include "player/preview/ui_player_ani_ctrl.h"
#include "resources/data/static_data.h"
#include "resources/loaders/model_loader.h"
#include "resources/loaders/typed_loaders.h"

namespace Korvane::Qev::Tests {
namespace {

using Common::PlayerOperateStatus;
using Common::PlayerSex;
using Engine::WrapMode;
using Logic::Player::CreateRoleAniCtrl;
using Logic::Player::CreateRolePlayer;
using Logic::Player::PlayerItem;
using Logic::Player::UICommonPlayerAniCtrl;
using Logic::Player::UILobbyPlayerAniCtrl;
using Logic::Player::UIPlayer;
using Logic::Player::Ani::AniBodyPart;
using Logic::Player::Ani::AniController;

constexpr std::int32_t kCarbine = 521;  // weapon 4002, take-out 0.3 s
constexpr std::int32_t kBlouse = 711;

/// The sample content packed once for the suite, with its bones, models and clips read through the game's loaders.
class Figures : public AniFixture {
protected:
    static void SetUpTestSuite() { s_package = PackSampleContent("preview"); }
    static void TearDownTestSuite() { fs::remove_all(s_package); }

    void SetUp() override {
        AniFixture::SetUp();
        Common::GameFunc::SetEngineLayerNames();
        const std::string root = (s_package / "Res_Android").string() + "/";
        Loader::AniLoader::Instance().InitAniLoader(root + "Animations/");
        Loader::BoneLoader::Instance().InitBoneLoader(root + "Bones/");
        Loader::ModelLoader::Instance().InitModelLoader(root + "Models/");
        Loader::AmmoLoader::Instance().InitBoxLoader(root + "Ammo/");
        Data::StaticData::ResetForTests();
        LoadTable("item", ContentTable("item.json"), Data::StaticData::ItemMgr());
        LoadTable("equipment", ContentTable("equipment.json"), Data::StaticData::EquipmentMgr());
        LoadTable("rolecreate", ContentTable("rolecreate.json"), Data::StaticData::RoleDataMgr());
    }
    void TearDown() override {
        for (AniController* ani : m_made) ani->RelaseAniController();  // the loaders are shared by every test
        Loader::ModelLoader::Instance().ModelInner().ReleaseAllAsset();
        Loader::AmmoLoader::Instance().Inner().ReleaseAllAsset();
        Data::StaticData::ResetForTests();
        AniFixture::TearDown();
    }

    template <class C>
    C& MakeCtrl() {
        auto& ctrl = Engine::GameObject::Create("figure").AddComponent<C>();
        m_made.push_back(&ctrl);
        return ctrl;
    }
    /// Runs frames of `seconds` game time in all.
    void RunSeconds(float seconds) {
        // Counts in game time, not wall time. The last frame may run past the end, so checks near
        // a clip's end need a margin larger than a frame.
        const double until = Engine::Time::Now() + seconds;
        while (Engine::Time::Now() < until) m_runtime.RunFrame();
    }
    static std::string Playing(const AniController& ani, AniBodyPart part) {
        const auto* info = ani.CurAniStateInfo(part);
        return info ? info->m_strBaseAniName : "";
    }
    // Default also stands for a layer without a state, so expecting Once or Loop fails as well
    // when nothing plays.
    static WrapMode Wrap(const AniController& ani, AniBodyPart part) {
        const Engine::AnimationState* state = ani.GetCurAniState(part);
        return state ? state->GetWrapMode() : WrapMode::Default;
    }
    // The body and hand layers load separately, and a node may not exist yet, so both must be
    // present and finished. Callers assert on the result, since clip names mean little before
    // that.
    bool Loaded(const AniController& ani) {
        return RunUntil([&] {
            const auto* body = ani.InfoNode(AniBodyPart::Base);
            const auto* hands = ani.InfoNode(AniBodyPart::Addtive);
            return body && hands && body->m_isLoadFinish && hands->m_isLoadFinish;
        });
    }

    static fs::path s_package;
    std::vector<AniController*> m_made;
};
fs::path Figures::s_package;

TEST_F(Figures, ACandidatePosesOnceThenStandsIdleAndANewChoiceCutsThePoseShort) {
    auto& ani = MakeCtrl<CreateRoleAniCtrl>();
    ani.InitPlayerAniController(&MakeBone());
    ani.PreLoadAni();
    ASSERT_TRUE(Loaded(ani));

    ani.PlayAnimation(3, PlayerSex::Girl);
    EXPECT_EQ(Playing(ani, AniBodyPart::Base), "a_tps_girl_pose3");
    EXPECT_EQ(Wrap(ani, AniBodyPart::Base), WrapMode::Once);
    EXPECT_EQ(Playing(ani, AniBodyPart::Addtive), "") << "no hand clip over a pose";
    ASSERT_TRUE(ani.IsPoseWaitting());
    const float length = ani.PoseTime();
    EXPECT_GT(length, 0);

    // A second choice replaces the pose at once; any sex but the boy is the girl.
    ani.PlayAnimation(1, PlayerSex::All);
    EXPECT_EQ(Playing(ani, AniBodyPart::Base), "a_tps_girl_pose1");
    // The extra 0.1 s carries the run past the pose's end, so that a frame can switch to the
    // looping idle and bring the hand clip back.
    RunSeconds(ani.PoseTime() + 0.1f);
    EXPECT_FALSE(ani.IsPoseWaitting());
    EXPECT_EQ(Playing(ani, AniBodyPart::Base), "a_tps_girl_ground_stand_idle");
    EXPECT_EQ(Wrap(ani, AniBodyPart::Base), WrapMode::Loop);
    EXPECT_EQ(Playing(ani, AniBodyPart::Addtive), "a_tps_tool_hand_stand_idle");

    ani.PlayAnimation(0, PlayerSex::Boy);
    EXPECT_EQ(Playing(ani, AniBodyPart::Base), "a_tps_boy_ground_stand_idle") << "pose 0 stands at once";

    // Pose 9 has no clip: the choice is reported and no pose is left pending. The count of exactly
    // 1 also shows that the earlier choices reported nothing.
    ani.PlayAnimation(9, PlayerSex::Boy);
    EXPECT_EQ(CountCode(CreateRoleAniCtrl::kCodeNoPoseClip), 1);
    EXPECT_FALSE(ani.IsPoseWaitting());
}

TEST_F(Figures, AChoiceMadeWhileTheBundleLoadsPlaysOnceItIsThere) {
    auto& ani = MakeCtrl<CreateRoleAniCtrl>();
    ani.InitPlayerAniController(&MakeBone());
    ani.PreLoadAni();
    // No frame has run since PreLoadAni, so the choice has to be kept for later rather than
    // reported as a missing clip, which the zero count at the end checks.
    ani.PlayAnimation(2, PlayerSex::Boy);
    ASSERT_TRUE(Loaded(ani));
    m_runtime.RunFrame();
    EXPECT_EQ(Playing(ani, AniBodyPart::Base), "a_tps_boy_pose2");
    EXPECT_TRUE(ani.IsPoseWaitting());
    EXPECT_EQ(CountCode(CreateRoleAniCtrl::kCodeNoPoseClip), 0);
}

TEST_F(Figures, TheLobbyFigureTakesItsWeaponOutOnceThenIdlesInStepWithTheBody) {
    auto items = std::make_shared<PlayerItem>();
    Network::Item::ItemMsgInfo held;
    held.m_ItemId = kCarbine, held.m_nCount = 1, held.m_IsEquip = true;
    items->SetUsingItem(held);
    auto& ani = MakeCtrl<UILobbyPlayerAniCtrl>();
    ani.InitPlayerAniController(&MakeBone(), PlayerSex::Girl, items.get());
    // A held weapon narrows the bundle name down to its sub-type, 4002, where tools and empty
    // hands give only a shared prefix.
    EXPECT_EQ(ani.FilterAddtiveBundle(), "a_tps_weapon_4002");
    ani.PreLoadAni();
    ASSERT_TRUE(Loaded(ani));
    EXPECT_EQ(Playing(ani, AniBodyPart::Base), "a_tps_boy_ground_stand_idle") << "every sex stands alike";
    EXPECT_EQ(Playing(ani, AniBodyPart::Addtive), "a_tps_weapon_4002_stand_idle");

    ani.SetOperateStatus(PlayerOperateStatus::TakeOut);
    EXPECT_EQ(Playing(ani, AniBodyPart::Addtive), "a_tps_weapon_4002_takeout");
    EXPECT_EQ(Wrap(ani, AniBodyPart::Addtive), WrapMode::Once);
    EXPECT_FLOAT_EQ(ani.InfoNode(AniBodyPart::Addtive)->m_nAniLength, 0.3f) << "the take-out time of the row";
    // 0.2 s is still inside the 0.3 s take-out; the next 0.2 s brings the total to 0.4 s, past its
    // end, so the status falls back to Idle by itself.
    RunSeconds(0.2f);
    EXPECT_EQ(ani.OperateStatus(), PlayerOperateStatus::TakeOut);
    RunSeconds(0.2f);
    EXPECT_EQ(ani.OperateStatus(), PlayerOperateStatus::Idle);
    EXPECT_EQ(Playing(ani, AniBodyPart::Addtive), "a_tps_weapon_4002_stand_idle");
    const Engine::AnimationState* body = ani.GetCurAniState(AniBodyPart::Base);
    const Engine::AnimationState* hands = ani.GetCurAniState(AniBodyPart::Addtive);
    ASSERT_TRUE(body && hands);
    // The body kept playing during the take-out, so hands that began their idle at zero would be
    // at least 0.3 s of play behind. Staying within 0.05 s shows that the new clip joins at the
    // body's time.
    EXPECT_NEAR(hands->Time(), body->Time(), 0.05f);

    UILobbyPlayerAniCtrl& bare = MakeCtrl<UILobbyPlayerAniCtrl>();
    bare.InitPlayerAniController(&MakeBone(), PlayerSex::Boy, nullptr);
    // Without a PlayerItem there is nothing to name a hand clip after, so the name is empty. The
    // report is checked as at least one, because set-up may already have asked for the name.
    EXPECT_EQ(bare.SwitchAddtiveAniName(), "");
    EXPECT_GE(CountCode(UILobbyPlayerAniCtrl::kCodeNoRoleItem), 1);
}

TEST_F(Figures, TheLobbyFigureFindsItsToolsAndItsEmptyHandsClipsInTheSampleContent) {
    const struct {
        std::int32_t item;  // 0: nothing held
        const char* bundle;
        const char* idle;
        const char* takeout;
    } cases[] = {
        {405, "a_tps_tool_", "a_tps_tool_kettle_stand_idle", "a_tps_tool_kettle_takeout"},
        {0, "a_tps_none_", "a_tps_none_0_stand_idle", "a_tps_none_0_takeout"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.idle);
        auto items = std::make_shared<PlayerItem>();
        // For 0 the figure still gets a PlayerItem, only without a held stack. That yields the
        // empty-hand clips, unlike a null holder, which yields no name at all.
        if (c.item != 0) {
            Network::Item::ItemMsgInfo held;
            held.m_ItemId = c.item, held.m_nCount = 1, held.m_IsEquip = true;
            items->SetUsingItem(held);
        }
        auto& ani = MakeCtrl<UILobbyPlayerAniCtrl>();
        ani.InitPlayerAniController(&MakeBone(), PlayerSex::Boy, items.get());
        EXPECT_EQ(ani.FilterAddtiveBundle(), c.bundle);
        ani.PreLoadAni();
        ASSERT_TRUE(Loaded(ani));
        EXPECT_EQ(Playing(ani, AniBodyPart::Addtive), c.idle);
        ani.SetOperateStatus(PlayerOperateStatus::TakeOut);
        EXPECT_EQ(Playing(ani, AniBodyPart::Addtive), c.takeout);
        // Releases the figure within its own pass and drops it from m_made, or TearDown would
        // release it a second time. pop_back is right only while this controller is the last one
        // made. If an assertion leaves the loop early, the entry stays and TearDown does the
        // release.
        ani.RelaseAniController();
        m_made.pop_back();
    }
}

TEST_F(Figures, APopUpClipAskedBeforeItsBundleStartsWhenTheBundleIsThereAndPlaysOnce) {
    auto& ani = MakeCtrl<UICommonPlayerAniCtrl>();
    ani.InitPlayerAniController(&MakeBone());
    ani.PlayAnimation("a_tps_boy_level01", WrapMode::Once);
    ani.PreLoadAni();
    m_runtime.RunFrame();
    ASSERT_TRUE(Loaded(ani));
    m_runtime.RunFrame();
    EXPECT_EQ(Playing(ani, AniBodyPart::Base), "a_tps_boy_level01");
    EXPECT_EQ(Wrap(ani, AniBodyPart::Base), WrapMode::Once);
    const Engine::AnimationState* first = ani.GetCurAniState(AniBodyPart::Base);
    RunSeconds(0.3f);
    EXPECT_EQ(ani.GetCurAniState(AniBodyPart::Base), first) << "not restarted";
    // A restart might reuse the same state object, so the pointer alone proves little. After 0.3 s
    // of frames the time must have passed 0.2 s, which a clip restarted on every frame would not
    // reach.
    EXPECT_GT(first->Time(), 0.2f);
}

/// The bag window's figure as its template makes it: the skeleton hangs under the figure's own object.
class TemplateFigure : public UIPlayer {
public:
    void Place() { m_BoneRoot = &GetGameObject(); }
};

/// The bag window's figure of role 7, dressed in the boy's suit and then in what the server says it wears.
class BagFigure : public Figures {
protected:
    void SetUp() override {
        Figures::SetUp();
        auto attr = std::make_shared<Logic::Player::PlayerAttr>();
        attr->SetRoleId(7);
        auto items = std::make_shared<PlayerItem>();
        items->SerializeDefaultEquip(1);
        auto& figure = Engine::GameObject::Create("figure").AddComponent<TemplateFigure>();
        figure.Place();
        m_figure = &figure;
        m_figure->SetRoleAttr(attr);
        m_figure->SetRoleItem(items);
        m_figure->SetUIPlayerLayer(Common::GameLayer::Player);
    }
    void TearDown() override {
        m_figure->DestroyPlayer();
        // Runs a frame after DestroyPlayer, so that work left for the next frame is done before
        // the base releases the models and clips.
        m_runtime.RunFrame();
        Figures::TearDown();
    }
    std::string Coat() const {
        const auto* pack = m_figure->RoleItem()->GetEquipExInfo(Common::EquipType::Coat);
        return pack ? pack->ClothName() : "";
    }
    // Calls the handler directly with one stack, as if the server had sent it, so no connection is
    // needed. Grid 2 of the Equip bag is the coat's place.
    void Change(std::int64_t roleId, std::int32_t coat) {
        Network::Item::GameMsg_S2C_Item_Change msg;
        msg.m_RoleId = roleId;
        Network::Item::ItemMsgInfo stack;
        stack.m_BagId = Common::ItemBagType::Equip, stack.m_nGridId = 2, stack.m_ItemId = coat, stack.m_nCount = 1;
        msg.m_ItemList = std::vector{stack};
        m_figure->OnMsgItemChange(msg);
    }
    UIPlayer* m_figure = nullptr;
};

TEST_F(BagFigure, TheFigureIsBuiltAtOnceAndWearsOnlyItsOwnRolesChanges) {
    m_figure->CreateUIBody();
    ASSERT_TRUE(RunUntil([&] { return m_figure->IsPreloadAniFinish() && Coat() == "c_701_coat"; }));
    ASSERT_TRUE(m_figure->AniCtrl());
    // The body and hand layers load their bundles apart.
    ASSERT_TRUE(RunUntil([&] {
        return !Playing(*m_figure->AniCtrl(), AniBodyPart::Base).empty() &&
               !Playing(*m_figure->AniCtrl(), AniBodyPart::Addtive).empty();
    }));
    EXPECT_EQ(Playing(*m_figure->AniCtrl(), AniBodyPart::Base), "a_tps_boy_ground_stand_idle");
    EXPECT_EQ(Playing(*m_figure->AniCtrl(), AniBodyPart::Addtive), "a_tps_tool_hand_stand_idle");

    Change(8, kBlouse);
    // An ignored change gives nothing to wait for, so 30 frames give a wrongly accepted coat time
    // to show up.
    for (int i = 0; i < 30; ++i) m_runtime.RunFrame();
    EXPECT_EQ(Coat(), "c_701_coat") << "another role's change";
    Change(7, kBlouse);
    EXPECT_TRUE(RunUntil([&] { return Coat() == "c_711_coat"; }));
}

TEST_F(BagFigure, HeldModelsTakeTheViewsPrefixAndAWateredKettleItsFullTwin) {
    m_figure->CreateUIBody();
    ASSERT_TRUE(RunUntil([&] { return m_figure->IsPreloadAniFinish(); }));
    using Common::EquipType;
    using Common::ItemType;
    // The rows separate two naming rules. The prefix fps_ appears when third is false, but not on
    // ammo. The ending _full needs a loaded tool of sub-type 6: with loaded 0 it is gone, and
    // neither the sub-type 3 tool with 1 nor the weapon with 30 gets it. The second row shows both
    // at once: t_405_righthand becomes fps_t_405_righthand_full.
    const struct {
        EquipType slot;
        ItemType type;
        std::int32_t subType, arms;
        std::uint16_t loaded;
        bool third;
        const char* model;  // the sample content's own name
        const char* shown;
    } cases[] = {
        {EquipType::RightHand, ItemType::Tool, 6, 33000, 1, true, "t_405_righthand", "t_405_righthand_full"},
        {EquipType::RightHand, ItemType::Tool, 6, 33000, 1, false, "t_405_righthand", "fps_t_405_righthand_full"},
        {EquipType::RightHand, ItemType::Tool, 6, 33000, 0, false, "t_405_righthand", "fps_t_405_righthand"},
        {EquipType::RightHand, ItemType::Tool, 3, 33000, 1, true, "t_404_righthand", "t_404_righthand"},
        {EquipType::RightHand, ItemType::Weapon, 4002, 100001, 30, false, "w_521_righthand", "fps_w_521_righthand"},
        {EquipType::RightAmmo, ItemType::Ammo, 0, 0, 0, false, "a_601_righthand_ammo", "a_601_righthand_ammo"},
    };
    PlayerItem& items = *m_figure->RoleItem();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        // Empties the slot first, so that the pack read afterwards comes from this case. Five rows
        // share the right hand, and a model left by the row before could be mistaken for the new
        // one.
        items.DestroyCurEquip(m_figure->RoleBone().Get(), c.slot);
        const Logic::Player::ClothChangeInfo info(c.type, c.subType, false, Common::ItemBagType::ShortCut, c.model, {},
                                                  {}, c.arms, c.loaded, 0);
        // The change runs as a task over several frames, so the slot is read only after the task
        // with this id has ended.
        const Engine::TaskId id =
            m_figure->StartTask(m_figure->ChangeClothsSync(c.slot, info, Common::GameLayer::Player, c.third));
        ASSERT_TRUE(RunUntil([&] { return !m_figure->IsTaskRunning(id); }));
        const auto* pack = items.GetEquipExInfo(c.slot);
        ASSERT_NE(pack, nullptr) << "the sample content lacks the model";
        EXPECT_EQ(pack->ClothName(), c.shown);
    }
}

}  // namespace
}  // namespace Korvane::Qev::Tests
