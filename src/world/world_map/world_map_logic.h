// The trip to the lobby city, map 1 of the map table: the hub the player returns to after login, a dungeon, a
// revival or the dungeon settings. EnterWorldMapMsg drops the scene-bound state and starts the trip task on the
// persistent host; the task loads the city's scene and its terrain (built whole, or streamed when the map row
// says so), places the camera and brings up the lobby. The logic keeps no state; the logic manager owns it.
#pragma once

#include <cstdint>
#include <memory>

#include "core/logic/base_logic.h"
#include "engine/tasks/task.h"

namespace Korvane::Qev::Logic::World {

class WorldMapLogic : public BaseLogic {
public:
    static constexpr std::int32_t kWorldCityMapId = 1;
    /// The city is built with one sub-chunk per chunk and a wider view than a dungeon.
    static constexpr std::uint16_t kCitySubChunkHeight = 256;
    static constexpr int kCityViewDistance = 21;
    /// The camera looks a little downward from the spawn point, in degrees.
    static constexpr float kCameraPitch = -4.5f;

    using BaseLogic::BaseLogic;

    static std::unique_ptr<WorldMapLogic> CreateLogic(Network::NetMsgObserver& netObserver);
    static void DestroyAllData() {}

    /// Returns to the lobby city: scene-bound state dropped, the main player frozen, then the trip task.
    static void EnterWorldMapMsg();
    /// The trip itself, one step per frame while an inner task runs.
    static Engine::Task<> EnterWorldCitySync();
};

inline constexpr std::int32_t kCodeEnterWorldCity = 1031103;

}  // namespace Korvane::Qev::Logic::World
