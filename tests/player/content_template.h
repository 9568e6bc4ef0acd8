// Builds a template of the sample content straight from its source file, without its sprites (the interface atlas
// is not loaded in these tests), at the root of the current scene.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "engine/assets/scene_file.h"
#include "engine/scene/game_object.h"

namespace Korvane::Qev::Tests {

/// The template content/templates/<name>.template as built; null, with a test failure, when it does not build.
inline Engine::GameObject* BuildContentTemplate(const std::string& name) {
    std::ifstream in(std::string(QEV_CONTENT_DIR) + "/templates/" + name + ".template");
    std::stringstream text;
    text << in.rdbuf();
    const std::string bare = std::regex_replace(text.str(), std::regex(R"( m_Sprite="[^"]*")"), "");
    std::string error;
    const auto document = Engine::SceneFile::Parse(bare, name + ".template", error, {}, true);
    if (!document) {
        ADD_FAILURE() << error;
        return nullptr;
    }
    const auto objects = Engine::SceneFile::BuildUnder(*document, nullptr, nullptr, error);
    if (objects.size() != 1) {
        ADD_FAILURE() << name << ": " << error;
        return nullptr;
    }
    return objects[0];
}

}  // namespace Korvane::Qev::Tests
