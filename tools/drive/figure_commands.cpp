/*
 * Builds and poses figure objects of a scene on a script's order. Each command handler splits its
 * arguments into words, checks their count, finds the object by name and then works on the figure
 * component it carries. Bad input ends in a StepError, thrown before any call that changes the
 * figure. Nothing is kept here between commands: the attributes and items are made afresh for each
 * build and shared with the figure.
 */
#include "figure_commands.h"

#include <charconv>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "player/attr/player_attr.h"
#include "player/item/lobby_player_item.h"
#include "player/preview/create_role_player.h"
#include "player/preview/ui_player.h"
#include "resources/data/item_data_mgr.h"
#include "resources/data/static_data.h"
#include "script_driver.h"

namespace Korvane::Qev::Drive {
namespace {

using namespace Korvane::Qev::Logic::Player;

int Number(std::string_view word, const char* what) {
    int value = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word has to be used up: "12" gives 12, while "12a" stops at the "a" and throws, as
    // do an empty word and a value too large for int. A minus sign is accepted, a leading plus is
    // not.
    if (ec != std::errc{} || end != word.data() + word.size()) throw StepError(std::string(what) + " must be a number");
    return value;
}

// Callers can use the result without a null check, since an unknown name throws here.
Engine::GameObject& Figure(std::string_view name) {
    Engine::GameObject* object = Engine::GameObject::Find(name);
    if (!object) throw StepError("no object named '" + std::string(name) + "'");
    return *object;
}

/// The stack a window hands its figure: one of the item, selected, loaded with the weapon's first ammunition.
Network::Item::ItemMsgInfo HeldStack(std::int32_t itemId) {
    Network::Item::ItemMsgInfo stack;
    stack.m_BagId = Common::ItemBagType::ShortCut;
    stack.m_ItemId = itemId;
    stack.m_nCount = 1;
    stack.m_IsEquip = true;
    stack.m_ItemUId = itemId;
    // An item without an equipment row keeps the ammunition fields as the stack was constructed.
    if (const auto* row = Data::StaticData::EquipmentMgr().GetEquipmentByItemId(itemId)) {
        stack.m_ArmsItemId = row->InistailBullet;
        stack.m_ArmsNum = row->Magazine;
    }
    return stack;
}

/// figure NAME SUIT SEX [ITEM]: dresses the figure component on NAME as its window would and builds it.
void BuildFigure(ScriptDriver&, std::string_view args) {
    const auto words = Words(args);
    if (words.size() < 3 || words.size() > 4) throw StepError("figure needs NAME SUIT SEX [ITEM]");
    Engine::GameObject& object = Figure(words[0]);
    const auto suit = static_cast<std::uint8_t>(Number(words[1], "SUIT"));
    const auto sex = static_cast<Common::PlayerSex>(Number(words[2], "SEX"));
    // Zero stands for no item, so giving ITEM as 0 does the same as leaving it out.
    const std::int32_t itemId = words.size() == 4 ? Number(words[3], "ITEM") : 0;

    auto attr = std::make_shared<PlayerAttr>();
    attr->SetRoleSex(sex);
    // The item's class must be settled before the figure is touched: the cast to LobbyPlayerItem
    // further down is valid only because this test and the branch there look for the same
    // component.
    const bool lobby = object.GetComponent<UILobbyPlayer>() != nullptr;
    std::shared_ptr<PlayerItem> item = lobby ? std::make_shared<LobbyPlayerItem>() : std::make_shared<PlayerItem>();
    item->SerializeDefaultEquip(suit);
    // Other figures get their stack before the body is built; the lobby figure gets its own after
    // its build has been started.
    if (itemId != 0 && !lobby) item->SetUsingItem(HeldStack(itemId));

    if (auto* figure = object.GetComponent<UILobbyPlayer>()) {
        figure->SetRoleAttr(attr);
        figure->SetRoleItem(item);
        figure->SetUIPlayerLayer(Common::GameLayer::Player);
        figure->StartTask(figure->CreateUIBodySync());
        if (itemId != 0) {
            const Network::Item::ItemMsgInfo found = HeldStack(itemId);
            static_cast<LobbyPlayerItem&>(*item).HoldFoundStack(&found);
            figure->ChangeWeapon(true);
        }
    } else if (auto* bag = object.GetComponent<UIPlayer>()) {
        bag->SetRoleAttr(attr);
        bag->SetRoleItem(item);
        bag->SetUIPlayerLayer(Common::GameLayer::Player);
        // This build is a direct call, while the other three kinds hand theirs to StartTask.
        bag->CreateUIBody();
    } else if (auto* common = object.GetComponent<UICommonPlayer>()) {
        common->SetRoleAttr(attr);
        common->SetRoleItem(item);
        // The flag tells the build whether ITEM was given, for example true for 5 and false for 0.
        common->StartTask(common->CreateBody(itemId != 0));
    } else if (auto* role = object.GetComponent<CreateRolePlayer>()) {
        role->SetRoleAttr(attr);
        role->SetRoleItem(item);
        role->StartTask(role->CreateBody());
    } else {
        throw StepError("'" + std::string(words[0]) + "' has no figure component");
    }
}

/// figure-pose NAME POSE SEX: the role-creation choice.
void PoseFigure(ScriptDriver&, std::string_view args) {
    const auto words = Words(args);
    if (words.size() != 3) throw StepError("figure-pose needs NAME POSE SEX");
    auto* role = Figure(words[0]).GetComponent<CreateRolePlayer>();
    if (!role) throw StepError("'" + std::string(words[0]) + "' has no role-creation figure");
    // Both numbers are parsed before the call is made, so a bad POSE or SEX leaves the figure as
    // it was.
    role->ChangePlayerPoseAndSex(Number(words[1], "POSE"), static_cast<Common::PlayerSex>(Number(words[2], "SEX")));
}

/// figure-clip NAME CLIP once|loop: the pop-ups' held clip.
void ClipFigure(ScriptDriver&, std::string_view args) {
    const auto words = Words(args);
    // The match is exact and case-sensitive, so "Loop" is refused and the choice below has just
    // two cases left.
    if (words.size() != 3 || (words[2] != "once" && words[2] != "loop"))
        throw StepError("figure-clip needs NAME CLIP once|loop");
    auto* common = Figure(words[0]).GetComponent<UICommonPlayer>();
    if (!common) throw StepError("'" + std::string(words[0]) + "' has no pop-up figure");
    common->PlayAni(std::string(words[1]), words[2] == "once" ? Engine::WrapMode::Once : Engine::WrapMode::Loop);
}

}  // namespace

// The handlers receive the text after the command's name, which is why NAME is their word 0.
void AddFigureCommands(ScriptDriver& driver) {
    driver.AddCommand("figure", "figure NAME SUIT SEX [ITEM]: dress and build the window figure on NAME, holding ITEM",
                      BuildFigure);
    driver.AddCommand("figure-pose", "figure-pose NAME POSE SEX: the role-creation figure strikes a pose", PoseFigure);
    driver.AddCommand("figure-clip", "figure-clip NAME CLIP once|loop: a pop-up figure holds a clip", ClipFigure);
}

}  // namespace Korvane::Qev::Drive
