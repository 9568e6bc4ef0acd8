/*
 * Checks an atlas component that keeps named sprite records and cuts sprites from them.
 * SetUISprite adds a record or updates the one with the same name, and GetSprite builds a new
 * sprite from the stored record. Removing and clearing must keep the name lookup and the record
 * list in step.
 */
#include "ui/widgets/ui_atlas.h"

#include <gtest/gtest.h>

#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"

namespace Korvane::Qev::UIStructure::UIEx {
namespace {

class UIAtlasTest : public ::testing::Test {
protected:
    void SetUp() override { m_atlas = &Engine::GameObject::Create("atlas").AddComponent<UIAtlas>(); }
    static UISprite Record(std::string name, Engine::Rect rect, Engine::Vec4 border = {0, 0, 0, 0}) {
        UISprite s;
        s.name = std::move(name);
        s.rect = rect;
        s.border = border;
        return s;
    }
    // Constructed with the fixture, so it exists before SetUp creates the atlas object.
    Engine::Runtime m_runtime;
    UIAtlas* m_atlas = nullptr;
};

TEST_F(UIAtlasTest, CutsANewSpriteForEveryCall) {
    const UISprite gem = Record("gem", {2, 4, 16, 8}, {1, 2, 3, 4});
    m_atlas->SetUISprite(&gem);
    auto a = m_atlas->GetSprite("gem");
    auto b = m_atlas->GetSprite("gem");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(a->PixelRect(), (Engine::RectInt{2, 4, 16, 8}));
    EXPECT_EQ(a->PixelRect(), b->PixelRect());
    EXPECT_EQ(a->Border(), gem.border);
    EXPECT_EQ(a->SpriteName(), "gem");
    EXPECT_EQ(m_atlas->GetSprite("sword"), nullptr);
    EXPECT_EQ(m_atlas->GetSprite(""), nullptr);
}

TEST_F(UIAtlasTest, AKnownNameUpdatesItsRectangleButKeepsItsBorder) {
    const UISprite first = Record("panel", {0, 0, 32, 32}, {8, 8, 8, 8});
    m_atlas->SetUISprite(&first);
    UISprite moved = Record("panel", {40, 0, 48, 48}, {1, 1, 1, 1});
    moved.pivot = {0, 1};
    moved.alignment = 3;
    m_atlas->SetUISprite(&moved);
    m_atlas->SetUISprite(nullptr);
    // Neither the repeated name nor the null pointer adds a record.
    ASSERT_EQ(m_atlas->SpriteList().size(), 1u);
    const UISprite* kept = m_atlas->GetUISprite("panel");
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->rect, moved.rect);
    EXPECT_EQ(kept->pivot, moved.pivot);
    EXPECT_EQ(kept->alignment, 3);
    EXPECT_EQ(kept->border, first.border);
}

TEST_F(UIAtlasTest, RemovesAndClearsNamesWithTheirRecords) {
    for (const char* name : {"a", "b", "c"}) {
        const UISprite s = Record(name, {0, 0, 4, 4});
        // The record dies at the end of each pass, yet its name is read further down, so the atlas
        // has to keep a copy and not the pointer.
        m_atlas->SetUISprite(&s);
    }
    m_atlas->RemoveUISprite("b");
    m_atlas->RemoveUISprite("zz");
    EXPECT_FALSE(m_atlas->ContainsUISprite("b"));
    ASSERT_EQ(m_atlas->SpriteList().size(), 2u);
    // Removing "b" moves "c" from index 2 to 1, and the lookup by name must follow it there.
    EXPECT_EQ(m_atlas->SpriteList()[1].name, "c");
    EXPECT_EQ(m_atlas->GetUISprite("c")->name, "c");
    m_atlas->ClearUISprite();
    EXPECT_TRUE(m_atlas->SpriteList().empty());
    EXPECT_FALSE(m_atlas->ContainsUISprite("a"));
}

}  // namespace
}  // namespace Korvane::Qev::UIStructure::UIEx
