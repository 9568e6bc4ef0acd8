// The role creation window: the new player names the role (typed or drawn at random), picks a sex and one of
// the starter suits, watches the dressed body pose in a preview, and asks the game server to create the role.
// The login flow opens it for an account without a role; a created role arrives as a login reply, which leaves
// for the game, and a refusal shows here as a tip. The window manager owns the window; the preview body is an
// object of its own, kept across scene loads and destroyed when the window hides.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/shared_enums.h"
#include "engine/render/camera.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/image.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "player/entity/cloth_change_info.h"
#include "ui/core/ui_event_listener.h"
#include "ui/core/ui_wnd.h"

namespace Korvane::Engine {
class RenderTexture;
}

namespace Korvane::Qev::Network::Login {
struct GameMsg_S2C_Acct_Create_Role_Fail;
}

namespace Korvane::Qev::Logic::Player {
class CreateRolePlayer;
}

namespace Korvane::Qev::UIStructure {

class UI_CreateRole_Wnd;

/// One starter suit on the list: its toggle, the icons of its head, coat, pants and shoes (in that order), and a
/// picture that selects the suit when tapped.
class SuitNode : public Engine::Component {
public:
    static constexpr std::size_t ICON_COUNT = 4;

    Engine::Ref<Engine::Toggle> m_Toggle;
    std::vector<Engine::Ref<Engine::Image>> m_SuitIdList;
    Engine::Ref<Engine::Image> m_Click;

    static void DescribeFields(Engine::FieldList<SuitNode>& f);
};

/// A tap target that picks a suit by its index (1 and up) with the primary button.
class UI_RoleType_Item : public Engine::Component, public Engine::UIEventHandler {
public:
    std::uint8_t m_nMyType = 0;
    Engine::Ref<UI_CreateRole_Wnd> m_Wnd;

    Engine::UIEventMask HandledEvents() const override { return Engine::MaskOf(Engine::UIEvent::PointerClick); }
    void OnUIEvent(Engine::UIEvent kind, Engine::PointerEventData& data) override;

    static void DescribeFields(Engine::FieldList<UI_RoleType_Item>& f);
};

class UI_CreateRole_Wnd : public UIWnd {
public:
    using SuitClothMap = std::map<std::int32_t, Logic::Player::ClothTable>;

    static constexpr std::string_view NAME_DENIED_TIP = "Error_Code_9";
    static constexpr std::string_view NAME_EMPTY_TIP = "RoloChoice_Name_NotNull";
    static constexpr std::string_view PLAYER_ROLE_NAME = "Player_Role";
    static constexpr std::string_view CREATE_ROLE_EVENT = "create_role";
    static constexpr std::string_view CREATE_ROLE_FAILED_EVENT = "create_role_failed";
    /// Where the preview camera looks from, facing the body at the origin.
    static constexpr Engine::Vec3 CAMERA_POSITION{0, 0, 3};
    static constexpr Engine::Vec3 CAMERA_EULER{0, -180, 0};
    static constexpr int PREVIEW_SAMPLES = 8;
    static constexpr int PREVIEW_DEPTH_BITS = 24;

    static constexpr std::int32_t kCodeNoName = 3043801;
    static constexpr std::int32_t kCodeNoNamePart = 3043802;
    static constexpr std::int32_t kCodeNamesUsedUp = 3043803;
    static constexpr std::int32_t kCodeSuitNotInMap = 3043805;
    static constexpr std::int32_t kCodeNoEquipment = 3043806;
    static constexpr std::int32_t kCodeNoSuitParts = 3043807;
    static constexpr std::int32_t kCodeNoSuits = 3043808;

    UI_CreateRole_Wnd();
    ~UI_CreateRole_Wnd() override;

    Engine::Task<> OnShowWnd(UIWndInfo wndInfo) override;
    void OnHideWnd() override;

    /// Checks the typed name and sends the request, or shows why not.
    void OnCreateRoleBtnClick();
    void SendCreateRoleMsg();
    void OnRandomNameBtnClick();
    void OnSexToggleValChange(bool isOn);
    void RefreshSex(Common::PlayerSex sex);
    /// Picks suit index (1 and up) and dresses the body in it, stopping a dressing still running.
    void RefreshCloth(std::uint8_t suitIndex);
    void OnMsgCreateRoleFail(Network::Login::GameMsg_S2C_Acct_Create_Role_Fail& msg);
    /// A name of one fragment per name part that this showing has not submitted, if one can be found.
    std::string RandomName();

    /// The starter-suit id of a sex and suit index: boy suits 11, 12, ...; girl suits 21, 22, ...
    static std::int32_t SuitIdOf(Common::PlayerSex sex, std::uint8_t suitIndex);
    std::int32_t CurSuitId() const { return SuitIdOf(m_CurSex, m_CurRoleType); }
    Common::PlayerSex CurSex() const { return m_CurSex; }
    std::uint8_t CurRoleType() const { return m_CurRoleType; }
    const std::vector<std::string>& UsedNameList() const { return m_UsedNameList; }
    const SuitClothMap& ClothsChangeMap() const { return m_ClothsChangeMap; }
    Logic::Player::CreateRolePlayer* PlayerRole() const;
    Engine::RenderTexture* PreviewTexture() const { return m_RenderTexture.get(); }

    static void DescribeFields(Engine::FieldList<UI_CreateRole_Wnd>& f);

    // Set in the window's scene.
    std::vector<Engine::Ref<SuitNode>> m_Suits;
    Engine::Ref<Engine::InputField> m_NameInputFiled;
    Engine::Ref<Engine::Button> m_RandomNameBtn;
    Engine::Ref<Engine::Button> m_CreateRoleBtn;
    Engine::Ref<Engine::Text> m_TipsText;
    Engine::Ref<Engine::GameObject> m_TipsObj;
    Engine::Ref<Engine::RawImage> m_ModelView;
    Engine::Ref<Engine::Camera> m_UICamera;
    Engine::Ref<Engine::Toggle> m_BoyToggle;
    Engine::Ref<Engine::Toggle> m_GirlToggle;

protected:
    /// Wires the buttons, the sex toggles and the suit nodes.
    void Awake() override;

private:
    void InitCamera();
    Engine::Task<> LoadAllClothsAndAddDataToMapSync();
    Engine::Task<> RefreshSuitListIcon();
    /// Clears the icons of the current sex's suits and releases their atlases.
    void DestorySuitList();
    Engine::Task<> CreatePlayerRoleSync();
    Engine::Task<> RefreshRoleClothByChoose();
    Logic::Player::ClothTable GetClothByChoseRoloInfo() const;
    void ShowTip(std::string_view key);
    void ShowTipText(std::string text);

    std::unique_ptr<Engine::RenderTexture> m_RenderTexture;
    Engine::Ref<Logic::Player::CreateRolePlayer> m_PlayerRole;
    SuitClothMap m_ClothsChangeMap;
    std::vector<std::string> m_UsedNameList;
    std::int32_t m_nRandomNameMaxCount = 0;
    Common::PlayerSex m_CurSex = Common::PlayerSex::Boy;
    std::uint8_t m_CurRoleType = 1;
    /// The atlas of each icon filled, released once per icon.
    std::vector<std::string> m_FilledIconAtlases;
    std::vector<std::unique_ptr<Engine::Sprite>> m_IconSprites;
};

}  // namespace Korvane::Qev::UIStructure
