/*
 * Checks which child colliders of a usable object become numbered hit zones, and what firing at a
 * terrain block does and where its outline sits. The hit-zone test builds a small object tree,
 * scans it once, then reads back the zones and the log. The terrain tests share a fixture with one
 * stone and a ray hit on its top face, and vary the player's location, rights and held item. Fire
 * boils each outcome down to a string for a table of cases. Those cases run on one chunk, so
 * placed blocks are taken back while damage carries over.
 */
#include "world/scene_objects/terrain_usable_object.h"

#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "world/edit_fixture.h"
#include "world/log_capture.h"

namespace Korvane::Qev::Tests {
namespace {

using Logic::SceneUsableObject;
using Logic::UsableType;
using Logic::Battle::BattleCollider;
using Logic::Terrain::TerrainFireContext;
using Logic::Terrain::TerrainUsableObject;

TEST(SceneUsableObjects, TriggersNamedColliderBecomeHitZones) {
    Engine::Runtime runtime;
    auto& body = Engine::GameObject::Create("Body");
    auto& usable = body.AddComponent<SceneUsableObject>();
    auto zone = [&](const std::string& name, bool trigger) {
        auto& child = Engine::GameObject::Create(name, body.GetTransform());
        child.AddComponent<Engine::BoxCollider>().SetIsTrigger(trigger);
        return &child;
    };
    auto* two = zone("Collider2", true);
    auto* one = zone("Collider1", true);
    // Read as zone 1, by the first character after "Collider". Zone 1 is already taken by then, so
    // this one is logged as a duplicate and the earlier collider keeps the zone.
    auto* twelve = zone("Collider12", true);
    auto* letter = zone("ColliderX", true);
    auto* bare = zone("Collider", true);
    auto* solid = zone("Collider3", false);
    auto* other = zone("Arm", true);
    // Starts before InitCollider, because the log counts below are about what that scan reports.
    LogCapture log;
    usable.InitCollider();
    EXPECT_EQ(usable.BattleColliders().size(), 2u);
    EXPECT_EQ(&usable.GetBattleCollider(1)->GetGameObject(), one);
    EXPECT_EQ(&usable.GetBattleCollider(0)->GetGameObject(), two) << "zone 0 stands for zone 2";
    EXPECT_EQ(usable.GetBattleCollider(3), nullptr);
    // Rejected names still point back at the body.
    for (auto* rejected : {twelve, letter, bare}) {
        auto* battle = rejected->GetComponent<BattleCollider>();
        ASSERT_NE(battle, nullptr) << rejected->Name();
        EXPECT_EQ(battle->m_UsableObject.Get(), &usable);
    }
    // A collider needs both the name prefix and the trigger flag: "Collider3" is solid and "Arm"
    // has another name, so neither gets a component or a log line.
    EXPECT_EQ(solid->GetComponent<BattleCollider>(), nullptr);
    EXPECT_EQ(other->GetComponent<BattleCollider>(), nullptr);
    EXPECT_EQ(log.Count("m_dicBattleColliders ContainsKey : 1"), 1);
    EXPECT_EQ(log.Count("BattleCollider Parse Error : ColliderX"), 1);
    EXPECT_EQ(log.Count("BattleCollider Parse Error : Collider\n"), 0);
    EXPECT_EQ(log.Count("Parse Error"), 2);
}

// Fires at a single stone in cell (4, 10, 4) of chunk 0.
class TerrainFire : public EditFixture {
protected:
    void SetUp() override {
        EditFixture::SetUp();
        m_chunk = &m_terrain.Make(0);
        m_chunk->AddBlockData({4, 10, 4}, Ids::Stone, 0);
        m_usable = &Engine::GameObject::Create("mesh").AddComponent<TerrainUsableObject>();
        m_usable->SetChunk(m_chunk);
        // The point lies exactly on the border y = 11 between two cells, so the normal has to
        // settle which is meant: against it lies the stone at y = 10, along it the empty cell at y
        // = 11.
        m_hit.m_v3Point = {4.5f, 11, 4.5f};
        m_hit.m_v3Normal = {0, 1, 0};
    }
    static Data::Item::ItemInfo Row(ItemType type, std::uint16_t sub = 0, std::int32_t id = kPick) {
        Data::Item::ItemInfo row;
        row.ItemId = id, row.TypeId = type, row.SubTypeID = sub;
        return row;
    }
    /// Fires and tells what came of it: a tip key, "dig", "place" or "".
    std::string Fire(PlayerLocation where, const Data::Item::ItemInfo* row, bool admin = false, bool home = false) {
        // Both records are emptied first, or the result of the previous case would be read as this
        // one's.
        m_events.clear();
        m_terrain.m_placed.clear();
        // A null row means an empty hand, so the actor then holds no item id either.
        TerrainFireContext player{where, admin, home, row, Holding(row ? std::optional(row->ItemId) : std::nullopt)};
        // Set whatever the row is, so a case that places nothing does so because of its item or
        // location, not for want of a block.
        player.m_Actor.m_UsingBlock = &Def(Ids::Stone);
        const std::string tip(m_usable->OnExcuteFire(m_hit, player));
        // The order of these checks matters: a tip outranks any edit, and a placement is reported
        // before events are looked at, so "dig" means events without a placement.
        if (!tip.empty()) return tip;
        if (!m_terrain.m_placed.empty()) {
            // Empties the cell above the stone again, so the next placing case finds it free.
            m_chunk->RemoveBlockData({4, 11, 4});
            return "place";
        }
        return m_events.empty() ? "" : "dig";
    }

    Engine::Runtime m_runtime;
    ChunkBase* m_chunk = nullptr;
    TerrainUsableObject* m_usable = nullptr;
    Engine::RaycastHit m_hit;
};

TEST_F(TerrainFire, WhereAndWithWhatDecideTheEdit) {
    const auto block = Row(ItemType::Block), gift = Row(ItemType::Gift), pick = Row(ItemType::Tool, 3);
    const auto hoe = Row(ItemType::Tool, 5), weapon = Row(ItemType::Weapon), food = Row(ItemType::Expend);
    // The home flag does not open a Public location for a block, while admin does let a gift be
    // placed there.
    const struct {
        PlayerLocation where;
        const Data::Item::ItemInfo* row;
        bool admin, home;
        std::string result;
    } cases[] = {
        {PlayerLocation::Public, nullptr, false, false, ""},
        {PlayerLocation::Public, &gift, false, false, ""},
        {PlayerLocation::Public, &block, false, false, "All_Operation_Invalid"},
        {PlayerLocation::Public, &pick, false, false, "All_Operation_Invalid"},
        {PlayerLocation::Public, &block, false, true, "All_Operation_Invalid"},
        {PlayerLocation::Homeland, &block, false, true, "place"},
        {PlayerLocation::GameCopy, &block, false, false, "place"},
        {PlayerLocation::SurviveBattle, &pick, false, false, "dig"},
        {PlayerLocation::GameCopy, nullptr, false, false, "dig"},
        {PlayerLocation::GameCopy, &hoe, false, false, ""},
        {PlayerLocation::GameCopy, &weapon, false, false, "dig"},
        {PlayerLocation::GameCopy, &food, false, false, ""},
        {PlayerLocation::GameCopy, &gift, false, false, "Error_Code_2502"},
        {PlayerLocation::Homeland, &gift, true, true, ""},
        {PlayerLocation::Public, &gift, true, false, "place"},
    };
    // The stone is never reset between cases, so its hit points afterwards show the sum of all
    // digs: 100 - 30 - 0 - 0 = 70.
    for (const auto& c : cases)
        EXPECT_EQ(Fire(c.where, c.row, c.admin, c.home), c.result)
            << int(c.where) << " " << (c.row ? int(c.row->TypeId) : -1) << " admin " << c.admin << " home " << c.home;
    // The weapon dig uses the damage share, 0 at start: the block keeps its hit points. The full-power digs above
    // (pickaxe, and the empty hand without its own row) took 30 and 0.
    EXPECT_EQ(m_chunk->GetBlockInfoByPos(4, 10, 4)->BlockHp(), 70);
    EXPECT_EQ(m_usable->CurUsableType(), UsableType::Block);
}

TEST_F(TerrainFire, OutlineSitsOnTheCellTheHeldItemWouldChange) {
    const auto block = Row(ItemType::Block), pick = Row(ItemType::Tool, 3), weapon = Row(ItemType::Weapon);
    // With no item the outline marks the stone itself, the cell an empty hand would dig.
    EXPECT_EQ(m_usable->GetPositon(m_hit, nullptr, nullptr), Engine::Vec3(4, 10, 4));
    EXPECT_EQ(m_usable->GetPositon(m_hit, &block, &Def(Ids::Stone)), Engine::Vec3(4, 11, 4));
    // Holding a block item is not enough: without a block definition there is no target cell, and
    // the zero vector stands for "no outline".
    EXPECT_EQ(m_usable->GetPositon(m_hit, &block, nullptr), Engine::Vec3(0));
    EXPECT_EQ(m_usable->GetPositon(m_hit, &pick, nullptr), Engine::Vec3(4, 10, 4));
    // A weapon gets no outline, although firing it counts as a dig.
    EXPECT_EQ(m_usable->GetPositon(m_hit, &weapon, nullptr), Engine::Vec3(0));
    EXPECT_EQ(m_usable->GetPositon(m_hit), Engine::Vec3(0)) << "no main player";
    EXPECT_EQ(m_usable->GetLocalScale(m_hit), Engine::Vec3(1));

    // A measured special block: a cube of its largest extent (half size) standing on the object's position.
    Engine::Mesh mesh;
    // The bounds measure 2 by 1 by 0.5, so the half sizes are 1, 0.5 and 0.25, and the largest
    // gives a cube with edge 1.
    mesh.SetVertices({{0, 0, 0}, {2, 1, 0.5f}});
    mesh.RecalculateBounds();
    auto& special = Engine::GameObject::Create("chest");
    special.GetTransform().SetPosition({10, 3, 10});
    special.AddComponent<Engine::MeshFilter>().SetMesh(&mesh);
    auto& usable = special.AddComponent<TerrainUsableObject>();
    usable.SetChunk(m_chunk);
    usable.SetMeshMode(BlockMeshMode::Special);
    EXPECT_EQ(usable.GetLocalScale(m_hit), Engine::Vec3(1));
    // The result is the cube's low corner, taken from the object and not from the hit: x and z
    // move back by half the edge, 10 - 0.5 = 9.5, while y stays 3 because the cube stands on that
    // height.
    EXPECT_EQ(usable.GetPositon(m_hit, &pick, nullptr), Engine::Vec3(9.5f, 3, 9.5f));
}

}  // namespace
}  // namespace Korvane::Qev::Tests
