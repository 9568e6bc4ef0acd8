// The common base of the logic singletons. Each logic keeps its game state class-wide; an instance only
// remembers the message observer on which it binds its network handlers. The logic manager owns the instances.
#pragma once

namespace Korvane::Qev::Network {
class NetMsgObserver;
}

namespace Korvane::Qev::Logic {

class BaseLogic {
public:
    explicit BaseLogic(Network::NetMsgObserver& netObserver) : m_NetObserver(&netObserver) {}
    virtual ~BaseLogic() = default;
    BaseLogic(const BaseLogic&) = delete;
    BaseLogic& operator=(const BaseLogic&) = delete;

    Network::NetMsgObserver& NetObserver() const { return *m_NetObserver; }
    /// Binds the logic's (message type, handler) pairs on NetObserver; the base binds nothing.
    virtual void RegistNetMessage() {}

private:
    Network::NetMsgObserver* m_NetObserver;  // the start-up component's; outlives every logic
};

}  // namespace Korvane::Qev::Logic
