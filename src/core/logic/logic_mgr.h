// The one place that creates the logic singletons, in a fixed order, drives the few that need time to pass,
// and wipes their class-wide state on scene changes and logins. It owns the instances, which live until the
// start-up component that made them is destroyed. Main thread only.
#pragma once

namespace Korvane::Qev::Network {
class NetMsgObserver;
}

namespace Korvane::Qev::Logic {

class LogicMgr {
public:
    /// Creates every logic on netObserver and binds its handlers. Once per run.
    static void RegisterLogic(Network::NetMsgObserver& netObserver);
    /// Drops the logic instances; the start-up component does it when it is destroyed.
    static void ReleaseLogic();
    static bool IsRegistered();

    static void OnUpdate();
    static void OnFixedUpdate();
    /// Drops scene-bound state; the logics and their handlers stay.
    static void DestroyAllData();
    /// Drops account-level state.
    static void DestroyExtraData();
    /// Has no effect.
    static void SaveExtraData() {}
};

}  // namespace Korvane::Qev::Logic
