// The HUD's operate tips: a picture hint telling what the held item can do (dig a block set, place a plan, load
// ammunition, eat, fill a kettle, change a light), and the two marks of a mini-game group (in a group, died in
// it). Components of the HUD's layout. Nothing starts them: the hint listens only between InitOperate and
// ReleaseOperate, and the marks change only through their two operations.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/component_type.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "net/net_msg_map.h"
#include "ui/widgets/ui_atlas.h"
#include "ui/widgets/ui_specify_item.h"

namespace Korvane::Qev::UIStructure {

/// The hint pictures by number: the sprite shown is the prefix followed by the number.
enum class ItemUseTip : std::int32_t {
    None = 0,
    PickUpWater = 1,
    AddBlock = 2,
    ChangeEnergy = 4,
    BlockOperate = 5,
    EatFood = 6,
    AmmoInfo = 8,
    LessAmmo = 9,
};

/// A hint picture cut from the tip atlas.
class UI_World_Shortcut_OperateTip_Item : public Network::NetBehaviour {
public:
    /// Shows the atlas sprite named `content` at its native size; an empty name or a missing atlas changes nothing.
    void Show(std::string_view content, bool isFadeDisAppeared);
    /// Hides the picture and destroys its sprite.
    virtual void Hide();
    virtual void InitTips() {}
    virtual void ReleaseTips() {}
    bool IsActive() const;

    template <class T>
    static void DescribeItemFields(Engine::FieldList<T>& f) {
        f.Add("m_TipsImage", static_cast<Engine::Ref<Engine::Image> T::*>(&T::m_TipsImage))
            .Add("m_TipsAtlas", static_cast<Engine::Ref<UIEx::UIAtlas> T::*>(&T::m_TipsAtlas));
    }
    static void DescribeFields(Engine::FieldList<UI_World_Shortcut_OperateTip_Item>& f) { DescribeItemFields(f); }

    Engine::Ref<Engine::Image> m_TipsImage;
    Engine::Ref<UIEx::UIAtlas> m_TipsAtlas;

protected:
    /// Hides the picture.
    void Awake() override;

private:
    std::unique_ptr<Engine::Sprite> m_sprite;
};

/// The hint of the held item, redrawn on every change of the held item while it listens.
class UI_World_Shortcut_OperateTip_ItenUseItem : public UI_World_Shortcut_OperateTip_Item {
public:
    static constexpr std::string_view m_StrItemUseTips = "t_ui_tishi_wupin";
    static constexpr std::int32_t CODE_NO_PLAYER = 1055509;

    void Hide() override;
    /// Listens to changes of the held item.
    void InitTips() override;
    /// Stops listening and hides.
    void ReleaseTips() override;
    void OnChangeUsingItemTipsMsg();

    /// The hint shown now (None when hidden).
    ItemUseTip CurTip() const { return m_curTip; }

    static void DescribeFields(Engine::FieldList<UI_World_Shortcut_OperateTip_ItenUseItem>& f);

    Engine::Ref<Grid::UI_Specify_Item> m_AmmoItem;
    Engine::Ref<Engine::Text> m_textAmmoType;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool m_bListening = false;
    ItemUseTip m_curTip = ItemUseTip::None;
};

class UI_World_Shortcut_OperateTip : public Engine::Component {
public:
    void RegistMsg() {}
    void InitOperate();
    void ReleaseOperate();
    /// A show is ignored while the mini-game fight window is up.
    void OnMsgShowMiniGameTeam(bool isShow);
    void OnMsgShowMiniGameRoleDeath(bool isShow);

    static void DescribeFields(Engine::FieldList<UI_World_Shortcut_OperateTip>& f);

    Engine::Ref<UI_World_Shortcut_OperateTip_ItenUseItem> m_ItemUseTip;
    Engine::Ref<Engine::GameObject> m_InMiniGameTeam;
    Engine::Ref<Engine::GameObject> m_objMiniGameDeath;

protected:
    /// Both marks start hidden.
    void Awake() override;
};

}  // namespace Korvane::Qev::UIStructure
