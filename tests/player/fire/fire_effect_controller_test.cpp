/*
 * Follows weapon effects from preload to play to release, and checks them by the load, used and
 * free counts of the shared particle pool. The first tests use a controller whose effect names,
 * shoot point and need to load are plain fields. The later ones use the player's controller, which
 * picks its names from the held stack, the view and the sample tables, and plays on button events
 * for the main role alone. In both, a preload has to finish before anything can play, and a
 * release calls for a new preload. The last test covers just the naming rule for first person.
 */
#include "player/fire/fire_effect_controller.h"

#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/effects/particle_manager.h"
#include "core/events/messenger.h"
#include "core/events/messenger_event_def.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/transform.h"
#include "player/attr/player_attr.h"
#include "player/entity/main_player.h"
#include "player/item/player_item.h"
#include "player/logic/player_logic.h"
#include "player/packed_content.h"
#include "player/player_fixture.h"
#include "resources/loaders/loader_fixture.h"
#include "resources/loaders/typed_loaders.h"

namespace Korvane::Qev::Logic::Player {
namespace {

/// An effect bundle of one looping template whose root holds a particle system.
Loader::Testing::Entries EffectBundle(std::string_view name) {
    // The effect loops, so it does not end by itself and drop out of the used count while a test
    // is still looking at it.
    const std::string templ = std::string(R"(<object name=")") + std::string(name) +
                              R"("><ParticleSystem m_fDuration="0.1" m_startLifetime="0.1" m_bLooping="true")"
                              R"( m_material="fxmat"/></object>)";
    // The template refers to its material by the name fxmat, so the entry in bundle.json has to
    // carry the same name.
    return {{"bundle.json", R"({"objects": [{"name": ")" + std::string(name) +
                                R"(", "type": "Template", "file": "fx.template"},
                                {"name": "fxmat", "type": "Material", "file": "fx.mat"}]})"},
            {"fx.template", templ},
            {"fx.mat", R"({"shader": "Standard"})"}};
}

/// Effects named by the test, as a weapon's would be.
class NamedEffects : public FireEffectController {
public:
    // An empty name means no such effect: a preload gives back what was loaded under the old name
    // and loads nothing in its place.
    std::string m_muzzle, m_storage;
    Engine::Ref<Engine::GameObject> m_point;
    // When false, a preload still reports that it finished, but loads nothing.
    bool m_need = true;

protected:
    std::string StrMuzzleEffect() const override { return m_muzzle; }
    std::string StrStorageEffect() const override { return m_storage; }
    Engine::Ref<Engine::GameObject> TransShootPoint() const override { return m_point; }
    Common::GameLayer Layer() const override { return Common::GameLayer::PlayerFPS; }
    bool CheckIsNeedPreLoad() override { return m_need; }
};

// The pool is a singleton that outlives each test, so it is reset before and after; counts left by
// one test would otherwise show up in the next. On the way out it is reset while the loader
// fixture is still up.
class FireEffectTest : public Loader::Testing::LoaderFixture {
protected:
    void SetUp() override {
        LoaderFixture::SetUp();
        for (const char* name : {"fx_shot", "fx_glow", "fx_spark"})
            WriteBundle(std::string("Effects/") + name + ".template", EffectBundle(name));
        Loader::EffectLoader::Instance().InitEffectLoader(Dir() + "Effects/");
        m_pool.Reset();
        auto& weapon = Engine::GameObject::Create("Weapon");
        auto& point = Engine::GameObject::Create("shootpoint");
        point.GetTransform().SetParent(&weapon.GetTransform());
        // Half a unit ahead of the weapon, so an effect played here can be told from one played at
        // the weapon's own origin.
        point.GetTransform().SetLocalPosition({0, 0, 0.5f});
        m_effects = &weapon.AddComponent<NamedEffects>();
        m_effects->m_point = &point;
    }
    void TearDown() override {
        m_pool.Reset();
        LoaderFixture::TearDown();
    }
    // Preloading is a coroutine: it is started on the controller and then driven until the
    // controller reports the end, so the counts are read only after the loads are done.
    void Preload() {
        m_effects->StartTask(m_effects->PreLoadEffectSync());
        ASSERT_TRUE(RunUntil([&] { return m_effects->IsPreLoadFinish(); }));
    }

    ParticleManager& m_pool = ParticleManager::Instance();
    NamedEffects* m_effects = nullptr;
};

// Walks one controller through four states: both names loaded, the same names again, one name
// swapped and the other cleared, and everything released. The load count stays at 1 for a name
// that did not change and drops to 0 for one that is no longer wanted.
TEST_F(FireEffectTest, PreloadKeepsSameNamesLoadedAndSwapsChangedOnes) {
    m_effects->m_muzzle = "fx_shot";
    m_effects->m_storage = "fx_glow";
    Preload();
    EXPECT_EQ(m_pool.LoadCount("fx_shot"), 1);
    EXPECT_EQ(m_pool.LoadCount("fx_glow"), 1);

    Preload();
    EXPECT_EQ(m_pool.LoadCount("fx_shot"), 1) << "an unchanged name is not loaded twice";

    m_effects->m_muzzle = "fx_spark";
    m_effects->m_storage.clear();
    Preload();
    EXPECT_EQ(m_pool.LoadCount("fx_shot"), 0) << "the old muzzle effect is given back";
    EXPECT_EQ(m_pool.LoadCount("fx_spark"), 1);
    EXPECT_EQ(m_pool.LoadCount("fx_glow"), 0);

    // The release also takes back the finished state, and that is why the play that follows shows
    // nothing.
    m_effects->ReleaseEffect();
    EXPECT_EQ(m_pool.LoadCount("fx_spark"), 0);
    EXPECT_FALSE(m_effects->IsPreLoadFinish());
    m_effects->PlayFireEffect();
    EXPECT_EQ(m_pool.UsedCount("fx_spark"), 0u) << "nothing plays before the next preload";
}

TEST_F(FireEffectTest, MuzzleEffectPlaysAtTheShootPointOnTheLayer) {
    m_effects->m_muzzle = "fx_shot";
    m_effects->m_need = false;
    Preload();
    m_effects->PlayFireEffect();
    EXPECT_EQ(m_pool.UsedCount("fx_shot"), 0u) << "nothing was loaded without the need to";

    // Turning the need on is not enough; the effect becomes playable only after another preload.
    m_effects->m_need = true;
    Preload();
    // The weapon moves after the preload, so the effect must take its place when it is played: z
    // is 2 from the weapon plus 0.5 from the shoot point, 2.5 in all.
    m_effects->GetTransform().SetPosition({3, 1, 2});
    m_effects->PlayFireEffect();
    ASSERT_EQ(m_pool.UsedCount("fx_shot"), 1u);
    Engine::GameObject* point = m_effects->m_point.Get();
    // The muzzle effect hangs on the shoot point as its only child, which is how the test finds
    // it.
    ASSERT_EQ(point->GetTransform().ChildCount(), 1u);
    const Engine::GameObject& muzzle = point->GetTransform().Child(0).Owner();
    EXPECT_EQ(muzzle.Layer(), static_cast<int>(Common::GameLayer::PlayerFPS));
    const Engine::Vec3 at = muzzle.GetTransform().Position();
    EXPECT_NEAR(at.x, 3, 1e-5f);
    EXPECT_NEAR(at.z, 2.5f, 1e-5f);
}

// The controller must forget its instance as soon as it is returned. Stopping twice is normal
// input and the second stop must change nothing.
TEST_F(FireEffectTest, StorageEffectIsReturnedOnceAndAReleaseLaterLeavesTheNextUserAlone) {
    m_effects->m_storage = "fx_glow";
    Preload();
    m_effects->PlayStorageEffect();
    Engine::ParticleSystem* shown = m_effects->StorageEffect();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(m_pool.UsedCount("fx_glow"), 1u);

    m_effects->StopStorageEffect();
    EXPECT_EQ(m_effects->StorageEffect(), nullptr) << "forgotten once returned";
    EXPECT_EQ(m_pool.FreeCount("fx_glow"), 1u);

    // Another user takes the pooled instance; a second release from the button must not take it away.
    Engine::ParticleSystem* other = m_pool.GetEffect("fx_glow");
    // The pool hands out the very instance that was just freed, so a pointer kept past the return
    // would now name the other user's effect.
    EXPECT_EQ(other, shown);
    m_effects->StopStorageEffect();
    EXPECT_EQ(m_pool.UsedCount("fx_glow"), 1u);
    EXPECT_TRUE(other->GetGameObject().ActiveSelf());
}

/// The player's effects chosen from the sample weapons: a bow, a wand whose charge shows a storage effect.
class PlayerFireEffectTest : public FireEffectTest {
protected:
    void SetUp() override {
        FireEffectTest::SetUp();
        for (const char* name : {"fx_shot_bow", "fx_fps_shot_bow", "fx_shot_grenade", "fx_storage_charge"})
            WriteBundle(std::string("Effects/") + name + ".template", EffectBundle(name));
        // The weapon's effect names are looked up through these three tables, so they are filled
        // before the first preload.
        for (const auto& [table, mgr] :
             {std::pair<const char*, Data::StaticDataMgrBase*>{"item", &Data::StaticData::ItemMgr()},
              {"equipment", &Data::StaticData::EquipmentMgr()},
              {"ammunition", &Data::StaticData::AmmunitionMgr()}}) {
            Tests::LoadTable(table, Tests::ContentTable((std::string(table) + ".json").c_str()), *mgr);
        }
        // The item holder is shared: changing its stack through Hold is seen by the controllers
        // that were initialised with it, at their next preload.
        m_item = std::make_shared<PlayerItem>();
        m_player = &Engine::GameObject::Create("Body").AddComponent<PlayerFireEffectController>();
    }
    void Hold(std::int32_t itemId, std::int32_t ammoId) {
        Network::Item::ItemMsgInfo stack;
        // The unique id follows the item id, 501 giving 541 and 583 giving 623, so two different
        // weapons are not taken for the same stack.
        stack.m_ItemUId = 40 + itemId, stack.m_ItemId = itemId, stack.m_ArmsItemId = ammoId, stack.m_nCount = 1;
        m_item->SetUsingItem(stack);
    }
    void PreloadPlayer() {
        m_player->StartTask(m_player->PreLoadEffectSync());
        ASSERT_TRUE(RunUntil([&] { return m_player->IsPreLoadFinish(); }));
    }

    std::shared_ptr<PlayerItem> m_item;
    PlayerFireEffectController* m_player = nullptr;
};

// The second argument of the initialisation picks the view: false gives the first-person layer and
// names with the infix, true the ordinary layer and the plain names. New names appear only after a
// preload, so each change of hand is followed by one.
TEST_F(PlayerFireEffectTest, NamesFollowTheHeldWeaponTheViewAndItsAmmunition) {
    constexpr std::int32_t kBow = 501, kArrow = 601, kWand = 583;
    m_player->InitPlayerFireEffectController(m_item, false, 7);
    EXPECT_EQ(m_player->GameLayer(), Common::GameLayer::PlayerFPS);
    Hold(kBow, kArrow);
    PreloadPlayer();
    EXPECT_EQ(m_player->MuzzleEffectName(), "fx_fps_shot_bow") << "first person";
    EXPECT_EQ(m_pool.LoadCount("fx_fps_shot_bow"), 1);
    EXPECT_EQ(m_player->StorageEffectName(), "") << "arrows show no storage effect";

    m_player->InitPlayerFireEffectController(m_item, true, 7);
    EXPECT_EQ(m_pool.LoadCount("fx_fps_shot_bow"), 0) << "initialising releases";
    EXPECT_EQ(m_player->GameLayer(), Common::GameLayer::Player);
    // A wand stack naming no ammunition falls back to the wand's charge, the default kind.
    Hold(kWand, 0);
    PreloadPlayer();
    EXPECT_EQ(m_player->MuzzleEffectName(), "fx_shot_grenade");
    EXPECT_EQ(m_player->StorageEffectName(), "fx_storage_charge");
    EXPECT_EQ(m_pool.LoadCount("fx_storage_charge"), 1);

    // An empty hand gives the muzzle effect back and keeps the storage name, with nothing to show it at.
    m_item->SetUsingItem(std::nullopt);
    // An empty hand is a valid state for a preload: it finishes, and the item id reads 0.
    PreloadPlayer();
    EXPECT_EQ(m_pool.LoadCount("fx_shot_grenade"), 0);
    EXPECT_EQ(m_player->StorageEffectName(), "fx_storage_charge");
    EXPECT_EQ(m_player->ItemId(), 0);
    m_player->PlayStorageEffect();
    EXPECT_EQ(m_pool.UsedCount("fx_storage_charge"), 0u);

    // Nothing more to do for an empty hand once its names are chosen.
    PreloadPlayer();
    // Still 1, so the repeated preload neither loaded the kept effect again nor gave it back.
    EXPECT_EQ(m_pool.LoadCount("fx_storage_charge"), 1);
}

/// The player's effects at a shoot point of the test's own, so that what they play can be seen.
class PointedPlayerEffects : public PlayerFireEffectController {
public:
    Engine::Ref<Engine::GameObject> m_point;

protected:
    Engine::Ref<Engine::GameObject> TransShootPoint() const override { return m_point; }
};

// Both controllers share the held wand, the view and the effect names, and differ only in their
// role id. Whatever plays on one and not on the other is therefore decided by the role.
TEST_F(PlayerFireEffectTest, ButtonEventsPlayOnlyTheMainRolesEffects) {
    constexpr std::int32_t kWand = 583, kMainRole = 7, kOtherRole = 8;
    auto& main = Engine::GameObject::Create("Main").AddComponent<MainPlayer>();
    Network::Player::PlayerMsgInfo info;
    info.m_RoleId = kMainRole;
    info.m_RoleLevel = 1;
    auto attr = std::make_shared<PlayerAttr>();
    // The role id reaches the attributes through the same message record that a login fills in.
    attr->SerializeAttr(info);
    main.SetRoleAttr(attr);
    PlayerLogic::SetMainPlayer(&main, kMainRole);
    Hold(kWand, 0);
    PointedPlayerEffects* effects[2] = {};
    const std::int64_t roles[2] = {kMainRole, kOtherRole};
    for (int i = 0; i < 2; ++i) {
        effects[i] = &Engine::GameObject::Create("Other").AddComponent<PointedPlayerEffects>();
        effects[i]->m_point = &Engine::GameObject::Create("shootpoint");
        effects[i]->InitPlayerFireEffectController(m_item, true, roles[i]);
        // Both controllers are preloaded, so the second one stays dark because of its role and not
        // for lack of a loaded effect.
        effects[i]->StartTask(effects[i]->PreLoadEffectSync());
        ASSERT_TRUE(RunUntil([&] { return effects[i]->IsPreLoadFinish(); }));
    }
    const auto raise = [](std::string_view event) {
        // A broadcast in the default mode throws when nobody listens; this mode lets the event
        // pass unheard.
        Common::Messenger<>::Broadcast(event, Common::MessengerMode::DONT_REQUIRE_LISTENER);
    };

    raise(Common::MessengerEventDef::PLAYER_BUTTON_LEFT_CLICK);
    EXPECT_EQ(m_pool.UsedCount("fx_shot_grenade"), 1u) << "only the main role's shot shows";
    EXPECT_EQ(effects[0]->m_point.Get()->GetTransform().ChildCount(), 1u);
    EXPECT_EQ(effects[1]->m_point.Get()->GetTransform().ChildCount(), 0u);

    // Holding the button shows the charge and letting go returns it to the pool, so its used count
    // goes from 0 to 1 and back.
    raise(Common::MessengerEventDef::PLAYER_BUTTON_LEFT_HOLDON);
    EXPECT_NE(effects[0]->StorageEffect(), nullptr);
    EXPECT_EQ(effects[1]->StorageEffect(), nullptr);
    EXPECT_EQ(m_pool.UsedCount("fx_storage_charge"), 1u);
    raise(Common::MessengerEventDef::PLAYER_BUTTON_LEFT_HOLDOFF);
    EXPECT_EQ(effects[0]->StorageEffect(), nullptr);
    EXPECT_EQ(m_pool.UsedCount("fx_storage_charge"), 0u);

    // Without a main player nobody's effects play.
    PlayerLogic::SetMainPlayer(nullptr, 0);
    raise(Common::MessengerEventDef::PLAYER_BUTTON_LEFT_CLICK);
    // The one still in use is the looping effect of the first click; a second shot would have made
    // it 2.
    EXPECT_EQ(m_pool.UsedCount("fx_shot_grenade"), 1u);
}

// The infix goes in after the prefix of three characters: ef_gun1 splits into ef_ and gun1 and
// becomes ef_fps_gun1. A name too short to have such a prefix, down to the empty one, comes back
// unchanged.
TEST(FireEffectNames, FirstPersonNamesGetTheInfixAfterTheThirdCharacter) {
    const struct {
        const char* name;
        const char* first;
    } cases[] = {{"ef_gun1", "ef_fps_gun1"}, {"fx_shot_bow", "fx_fps_shot_bow"}, {"ef", "ef"}, {"", ""}};
    for (const auto& [name, first] : cases)
        EXPECT_EQ(PlayerFireEffectController::FirstPersonEffectName(name), first) << name;
}

}  // namespace
}  // namespace Korvane::Qev::Logic::Player
