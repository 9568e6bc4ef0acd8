#include "player/control/fpc_fixture.h"
#include "player/nfc/nfc_controller.h"
#include "world/scene_objects/scene_usable_object.h"
#include "world/terrain/terrain_chunk.h"

namespace Korvane::Qev::Tests {
namespace {

using KeyCode = Logic::CrossInput::KeyCode;

/// A function block that counts the interaction key's talks.
class TalkCounter : public Logic::SceneUsableObject {
public:
    void OnExcuteImmediatelyTalk(const Engine::RaycastHit&, Engine::Transform* actor, bool advert) override {
        ++m_nTalks;
        m_actor = actor;
        m_bAdvert = advert;
    }
    int m_nTalks = 0;
    Engine::Transform* m_actor = nullptr;
    bool m_bAdvert = true;
};

class InteractionKey : public FirstPersonWorld {
protected:
    /// A counter registered with its cell, one block in front of the player's start.
    TalkCounter& PlaceCounter() {
        const Engine::Vec3 cell{8, kFloorTop, 10};
        auto& counter = Engine::GameObject::Create("fun").AddComponent<TalkCounter>();
        counter.GetGameObject().GetTransform().SetPosition(cell);
        Logic::Terrain::TerrainChunk* chunk = Logic::Chunk::ChunkLogic::FindChunk(cell);
        chunk->AddBlockData({8, std::uint8_t(kFloorTop), 10}, Ids::Stone, 0);
        chunk->SetFunUsableObject({8, std::uint8_t(kFloorTop), 10}, &counter);
        return counter;
    }
    void Press(KeyCode key) {
        m_keys->m_down.insert(key);
        Frames(1);
    }
};

TEST_F(InteractionKey, FTalksToTheNearestFunctionBlockOnce) {
    Press(KeyCode::F);  // nothing near: nothing happens
    TalkCounter& counter = PlaceCounter();
    // The search runs where the player moved to.
    m_player->GetGameObject().GetTransform().SetPosition(m_player->GetGameObject().GetTransform().Position() +
                                                         Engine::Vec3{0.01f, 0, 0});
    Frames(1);
    ASSERT_EQ(m_player->NFCCtrl()->NFCTarget(), &counter);
    Press(KeyCode::F);
    EXPECT_EQ(counter.m_nTalks, 1);
    EXPECT_EQ(counter.m_actor, &m_player->GetGameObject().GetTransform());
    EXPECT_FALSE(counter.m_bAdvert);
    Frames(3);
    EXPECT_EQ(counter.m_nTalks, 1) << "a held key talks once";
    // E, asked first, ends the step: F in the same frame does nothing.
    m_keys->m_down.insert(KeyCode::E);
    Press(KeyCode::F);
    EXPECT_EQ(counter.m_nTalks, 1);
}

}  // namespace
}  // namespace Korvane::Qev::Tests
