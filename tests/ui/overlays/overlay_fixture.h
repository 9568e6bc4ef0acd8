// Overlays built from scene text under the fixture's canvas, so that their fields bind by name as in the game,
// and tapped through real hit testing.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/assets/scene_file.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/ui_fixture.h"
#include "resources/data/system_tips.h"

namespace Korvane::Qev::UIStructure::Testing {

class OverlayTest : public Engine::Testing::UITest {
protected:
    void TearDown() override {
        Data::Tips::SystemTips::Clear();
        UITest::TearDown();
    }

    /// Builds the objects of a scene text under the canvas; returns the first.
    Engine::GameObject& Build(std::string_view xml,
                              const Engine::SceneFile::FindAsset& find = Engine::SceneFile::LoadedAssets()) {
        std::string error;
        auto document = Engine::SceneFile::Parse(xml, "overlay fixture", error);
        EXPECT_TRUE(document) << error;
        auto tops = Engine::SceneFile::BuildUnder(*document, &m_canvas->GetTransform(), nullptr, error, find);
        EXPECT_FALSE(tops.empty()) << error;
        return *tops.front();
    }
    static Engine::Vec2 CentreOf(const Engine::GameObject& go) {
        auto* rect = go.GetComponent<Engine::RectTransform>();
        rect->ApplyLayout();
        return Engine::RectUtility::WorldToScreenPoint(nullptr, rect->WorldCenter());
    }
    void TapOn(const Engine::GameObject& go) { Tap(CentreOf(go)); }
};

}  // namespace Korvane::Qev::UIStructure::Testing
