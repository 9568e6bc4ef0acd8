// The start-up resource chain: static data, resident assets and the prepared screens, loaded one step a frame
// on the main task host before the login window shows. Used only class-wide. Main thread only.
#pragma once

#include "engine/tasks/task.h"

namespace Korvane::Qev::Logic::Ress {

class ResourceLogic {
public:
    /// Starts LoadRes_ on the main task host; its first step runs now. Once per run.
    static void LoadRes();
    /// The chain. Each sub-task is stepped once a frame whatever it waits for; one that ends goes straight on
    /// to the next in the same frame.
    static Engine::Task<> LoadRes_();
    /// False until the chain has ended, then true for the rest of the run.
    static bool IsResReady() { return s_IsResReady; }
    static void Reset() { s_IsResReady = false; }

private:
    /// Steps task until it ends, pausing a frame between steps; a task that ends on its first step costs none.
    static Engine::Task<> StepThrough(Engine::Task<> task);

    inline static bool s_IsResReady = false;
};

}  // namespace Korvane::Qev::Logic::Ress
