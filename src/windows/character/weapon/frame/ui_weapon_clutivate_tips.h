// The weapon window's help overlay: a title and a text of the selected tab over a full-screen block that closes
// it when tapped.
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/component_type.h"
#include "engine/widgets/text.h"
#include "systems/weapon/weapon_view_data.h"
#include "ui/core/ui_event_listener.h"

namespace Korvane::Qev::UIStructure {

using Logic::WeaponCultivate::WeaponCultivateTap;

class UI_WeaponClutivate_TipCtrl : public Engine::Component {
public:
    struct TabTips {
        std::string m_strTitle;
        std::string m_strText;
    };
    /// The title and text of a tab's help; empty for a value that is no tab.
    static TabTips TipsOf(WeaponCultivateTap tap);

    void SetTips(WeaponCultivateTap tap);
    /// Shows the overlay when hidden, hides it when shown.
    void TipsShowBtnClick();
    void Hide();
    bool IsShown() const;

    Engine::GameObject* TipsObj() const { return m_TipsObj.Get(); }
    Engine::Text* TipsTxt() const { return m_TipsTxt.Get(); }
    Engine::Text* TittleTxt() const { return m_TittleTxt.Get(); }
    Engine::GameObject* CloseBlock() const { return m_CloseBlock.Get(); }

    static void DescribeFields(Engine::FieldList<UI_WeaponClutivate_TipCtrl>& f);

protected:
    void Start() override;

private:
    void OnCloseBlockClick(PointerEventData& data);

    Engine::Ref<Engine::GameObject> m_TipsObj;
    Engine::Ref<Engine::Text> m_TipsTxt;
    Engine::Ref<Engine::Text> m_TittleTxt;
    Engine::Ref<Engine::GameObject> m_CloseBlock;
};

}  // namespace Korvane::Qev::UIStructure
