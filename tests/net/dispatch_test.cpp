/*
 * Checks which handlers a dispatched message reaches, and in what order. Listeners append their id
 * to a shared log, so its contents show who ran and how often. Handlers are registered through an
 * observer, and disabling or clearing that observer silences them. The map is reached through
 * static calls, so state outlives a test unless it is cleared, and both tests end with their
 * message type unregistered.
 */
#include <gtest/gtest.h>

#include <vector>

#include "net/messages/message_catalogue.h"
#include "net/net_msg_map.h"

using namespace Korvane::Qev::Network;

namespace {
// Registration takes the listener's address, so a listener must stay in place for as long as its
// handler can be reached.
struct Listener {
    std::vector<int>* m_log;
    int m_id;
    NetMsgObserver m_observer;
    void OnChange(Item::GameMsg_S2C_Item_Change&) { m_log->push_back(m_id); }
    void OnDisconnect(Login::MsgDisconnected&) {
        m_log->push_back(m_id);
        // Runs while the dispatch that called it is still under way, so entries disappear from the
        // map in mid-dispatch.
        m_observer.ClearNetMsgProcessor();
    }
};
}  // namespace

TEST(Dispatch, ObserversRunInRegistrationOrderWhileEnabled) {
    std::vector<int> log;
    Listener a{&log, 1, {}}, b{&log, 2, {}}, c{&log, 3, {}};
    a.m_observer.AddNetMsgProcessor(GameMsgType::S2C_ITEM_CHANGE, &a, &Listener::OnChange);
    b.m_observer.AddNetMsgProcessor(GameMsgType::S2C_ITEM_CHANGE, &b, &Listener::OnChange);
    a.m_observer.Enable();
    b.m_observer.Enable();
    Item::GameMsg_S2C_Item_Change change;
    NetMsgMap::DispatchNetMsg(change);
    EXPECT_EQ(log, (std::vector<int>{1, 2}));

    a.m_observer.Disable();
    NetMsgMap::DispatchNetMsg(change);
    EXPECT_EQ(log, (std::vector<int>{1, 2, 2}));

    // Added while enabled: registered at once.
    b.m_observer.AddNetMsgProcessor(GameMsgType::S2C_ITEM_CHANGE, &c, &Listener::OnChange);
    NetMsgMap::DispatchNetMsg(change);
    EXPECT_EQ(log, (std::vector<int>{1, 2, 2, 2, 3}));

    // Clearing a disabled observer leaves the others in place.
    a.m_observer.ClearNetMsgProcessor();
    NetMsgMap::DispatchNetMsg(change);
    // Five entries before this dispatch, plus 2 and 3 through b's observer, make seven.
    EXPECT_EQ(log.size(), 7u);

    b.m_observer.ClearNetMsgProcessor();
    EXPECT_FALSE(NetMsgMap::Has(GameMsgType::S2C_ITEM_CHANGE));
    NetMsgMap::DispatchNetMsg(change);  // nobody listens: dropped silently
    EXPECT_EQ(log.size(), 7u);
}

TEST(Dispatch, AHandlerThatClearsItsObserverLetsTheOthersOfThatDispatchRun) {
    std::vector<int> log;
    Listener a{&log, 1, {}}, b{&log, 2, {}};
    a.m_observer.AddNetMsgProcessor(GameMsgType::DISCONNECTED, &a, &Listener::OnDisconnect);
    b.m_observer.AddNetMsgProcessor(GameMsgType::DISCONNECTED, &b, &Listener::OnDisconnect);
    a.m_observer.Enable();
    b.m_observer.Enable();
    Login::MsgDisconnected msg;
    NetMsgMap::DispatchNetMsg(msg);
    EXPECT_EQ(log, (std::vector<int>{1, 2}));
    NetMsgMap::DispatchNetMsg(msg);
    // Both listeners cleared themselves in the first round, so the second adds nothing.
    EXPECT_EQ(log.size(), 2u);
    EXPECT_FALSE(NetMsgMap::Has(GameMsgType::DISCONNECTED));
}
