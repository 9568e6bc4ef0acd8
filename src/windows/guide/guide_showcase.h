// Starts the training dungeon's tutorial for the fixture scenes that show it: once the showcased main player
// stands in the world, the tutorial hears that the training map was entered, as the dungeon entry tells it.
// Nothing in the game places it.
#pragma once

#include "engine/scene/component_type.h"

namespace Korvane::Qev::UIStructure {

class GuideShowcase : public Engine::Component {
public:
    static void DescribeFields(Engine::FieldList<GuideShowcase>&) {}

protected:
    void Update() override;

private:
    bool m_bStarted = false;
};

}  // namespace Korvane::Qev::UIStructure
