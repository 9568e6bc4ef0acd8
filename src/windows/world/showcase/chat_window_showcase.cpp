/*
 * Fills the chat log and then shows the chat window over it. Start hands the Open coroutine to the
 * UI task host, and without a host nothing is opened. Open makes sure a main player exists, adds
 * one notification and two messages, and waits for the window before it touches the input line.
 */
#include "windows/world/showcase/chat_window_showcase.h"

#include <memory>

#include "core/common/game_func.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "net/messages/login_messages.h"
#include "player/logic/player_logic.h"
#include "systems/chat/chat_logic.h"
#include "ui/core/ui_mgr.h"
#include "ui/core/ui_task_host.h"
#include "ui/widgets/input_field_ex.h"
#include "windows/world/chat/ui_chat_list.h"
#include "windows/world/chat/ui_chat_wnd.h"

namespace Korvane::Qev::UIStructure {

namespace {

using Common::ChatChannel;
using Logic::Chat::ChatLogic;
using Logic::Chat::ChatPack;

constexpr std::int64_t kShowcaseRole = 1;
// Differs from the id of the player made here, so Ivy's messages don't carry that player's own id.
constexpr std::int64_t kOtherRole = 2;

std::shared_ptr<ChatPack> Message(ChatChannel channel, const std::string& from, std::int64_t fromId,
                                  const std::string& text) {
    return std::make_shared<ChatPack>(channel, from, fromId, "", 0, text, 0, false, false, 0, 0);
}

}  // namespace

void ChatWindowShowcase::Start() {
    if (UITaskHost* host = UITaskHost::Instance()) host->StartTask(Open());
}

Engine::Task<> ChatWindowShowcase::Open() {
    using Logic::Player::PlayerLogic;
    Common::GameFunc::SetEngineLayerNames();
    // A main player that is already there is kept, and the record below is then not used.
    if (!PlayerLogic::GetMainPlayer()) {
        Network::Player::PlayerMsgInfo info;
        info.m_RoleId = kShowcaseRole;
        info.m_RoleName = "Rowan";
        info.m_RoleLevel = 1;
        info.m_Sex = Common::PlayerSex::Boy;
        info.m_nDefaultSuitId = 1;
        PlayerLogic::CreateMainPlayer(&info, {});
    }
    ChatLogic::AddLocalChatNotification("Welcome to the training grounds.", ChatChannel::System);
    ChatLogic::AddChat(Message(ChatChannel::Team, "Ivy", kOtherRole, "Meet at the ladder."));
    ChatLogic::AddChat(Message(ChatChannel::World, "Ivy", kOtherRole, "Selling oak planks by the harbour!"));
    co_await UIMgr::Instance().ShowUISync(UIFlag::ui_chat, {});
    // The lookup comes after the awaited show; the cast gives null if the window is absent or of
    // another type, and the coroutine then ends with the messages still added.
    auto* wnd = dynamic_cast<UI_Chat_Wnd*>(UIMgr::Instance().GetUIWnd(UIFlag::ui_chat));
    if (!wnd || !m_bOpenInput) co_return;
    wnd->ShowChatInput();
    // The text is set after ShowChatInput, so opening the line comes before filling it.
    if (wnd->InputField()) wnd->InputField()->SetText(m_strTyped);
}

QEV_REGISTER_COMPONENT(ChatWindowShowcase)

}  // namespace Korvane::Qev::UIStructure
