// Dresses the role figure on its own object as the window that shows it would, for the fixture scenes of the
// figures: the bag window's figure, the lobby hub's, a pop-up's and the role-creation candidates. It hands the
// figure a role of one sex in a starter suit, optionally holding an item, builds it through the figure's own
// operations and, for a candidate, strikes a pose a little later. Nothing in the game places it.
#pragma once

#include <cstdint>

#include "engine/scene/component_type.h"
#include "engine/tasks/task.h"

namespace Korvane::Qev::Logic::Player {

class FigureShowcase : public Engine::Component {
public:
    static void DescribeFields(Engine::FieldList<FigureShowcase>& f) {
        f.Add("m_SuitId", &FigureShowcase::m_nSuitId, Engine::Need::Required)
            .Add("m_Sex", &FigureShowcase::m_nSex, Engine::Need::Required)
            .Add("m_HeldItemId", &FigureShowcase::m_nHeldItemId)
            .Add("m_Pose", &FigureShowcase::m_nPose)
            .Add("m_PoseDelay", &FigureShowcase::m_fPoseDelay);
    }

    /// The default suit the figure wears.
    std::int32_t m_nSuitId = 0;
    /// The role's sex: 1 boy, 2 girl.
    std::int32_t m_nSex = 1;
    /// The item in the figure's hand; 0 for none.
    std::int32_t m_nHeldItemId = 0;
    /// The role-creation pose a candidate strikes; 0 for none.
    std::int32_t m_nPose = 0;
    /// Seconds from the build to the pose.
    float m_fPoseDelay = 0;

protected:
    void Start() override;

private:
    /// Waits a frame so that the figure component has started, as a window's figure has before it is dressed.
    Engine::Task<> Dress();
};

}  // namespace Korvane::Qev::Logic::Player
