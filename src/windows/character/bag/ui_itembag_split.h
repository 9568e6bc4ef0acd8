// Two small panels of the bag window. UI_ItemBag_Split takes part of a stack off: the player picks 1 to count - 1
// with plus and minus or the numeric keypad, and OK hands the amount to the bag window, which sends the move.
// The panel reads the stack's count once when it opens. UI_ItemBag_ChangeNameCtrl is a name entry with OK, No
// and Close that checks a typed name for spaces and filtered words; no window opens it yet, and a name that passes
// is not sent anywhere.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/scene/component_type.h"
#include "engine/widgets/image.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "ui/core/ui_event_listener.h"
#include "ui/widgets/input_field_ex.h"
#include "windows/character/ui_itembag_item.h"

namespace Korvane::Qev::UIStructure {

class UI_Itembag_Wnd;

class UI_ItemBag_Split : public Engine::Component {
public:
    /// Opens on a cell holding a stack, at 1; a cell without one changes nothing.
    void ShowSplit(UI_Itembag_Item* item);
    /// Closes: no cell, target 0, keypad hidden. Hiding also gives back the icon's atlas.
    void HideSplit();
    void DewstorySplit() { HideSplit(); }
    /// Takes num when it is below the stack's count, and updates the buttons; any other number changes nothing.
    void SetTargetNumTxt(std::int32_t num);

    void OnAddBtnClick();
    void OnDelBtnClick();
    void OnOKBtnClick();
    void OnHideBlockClick(PointerEventData& data);
    void OnKeyBoardOpenBtnClick(PointerEventData& data);
    void OnKeyBoardOkCallBack(std::int32_t num);

    UI_Itembag_Item* CurItem() const { return m_CurItem.Get(); }
    std::int32_t CurTargetNum() const { return m_nCurTargetNum; }
    std::int32_t ItemCount() const { return m_nItemCount; }
    bool IsShowing() const;

    static void DescribeFields(Engine::FieldList<UI_ItemBag_Split>& f);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void RefreshItemNameArea();
    /// The window's figure is drawn over the window, and so over this panel: it is left out while the panel is open.
    void ShowWindowFigure(bool shown);
    void OnCallBackLoad(std::string atlasName);
    void ReleaseIcon();

    // Set in the scene.
    Engine::Ref<Engine::GameObject> m_HideBlock;
    Engine::Ref<Engine::Image> m_ItemIcon;
    Engine::Ref<Engine::Text> m_ItemName;
    Engine::Ref<Engine::Text> m_ItemNum;
    Engine::Ref<Engine::Text> m_TargetNum;
    Engine::Ref<Engine::GameObject> m_KeyBoardOpenBtn;
    Engine::Ref<Engine::Button> m_AddBtn;
    Engine::Ref<Engine::Button> m_DelBtn;
    Engine::Ref<Engine::Button> m_OKBtn;
    Engine::Ref<UI_Itembag_Wnd> m_Wnd;

    Engine::Ref<UI_Itembag_Item> m_CurItem;
    std::int32_t m_nCurTargetNum = 0;
    std::int32_t m_nItemCount = 0;
    std::string m_strHeldAtlas;
    std::unique_ptr<Engine::Sprite> m_IconSprite;
};

class UI_ItemBag_ChangeNameCtrl : public Engine::Component {
public:
    static constexpr std::string_view SPACE_TIP = "RoleChoice_Name_NotEmptyWord";
    static constexpr std::string_view DENY_TIP = "Error_Code_9";

    void ShowChangeName();
    void HideChangeName();
    void EnableOKBtn(bool enable);

    void OnInputValueChange(const std::string& text);
    void OnClickBtnOK();
    void OnClickBtnClose();

    const std::string& TempWord() const { return m_strTempWord; }

    static void DescribeFields(Engine::FieldList<UI_ItemBag_ChangeNameCtrl>& f);

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::Button> m_btnOK;
    Engine::Ref<Engine::Button> m_btnNO;
    Engine::Ref<Engine::Button> m_btnClose;
    Engine::Ref<UIEx::InputFieldEx> m_InputField;
    Engine::Ref<Engine::Text> m_txtErrorTips;

    std::string m_strTempWord;
};

}  // namespace Korvane::Qev::UIStructure
