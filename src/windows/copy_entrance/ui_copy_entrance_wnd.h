// The dungeon entrance: the chapters, the stages of the chosen chapter on its picture, the details of the chosen
// stage and the button that enters it. Opened with false from the lobby and with true after a return from a
// dungeon, when it plays the progress animation of the stage just passed. The window is a component of its own
// scene; the chapter picture and the stage atlas it shows are held only while shown.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/template.h"
#include "engine/tasks/task.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/scroll_rect.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "systems/copy/game_copy_logic.h"
#include "ui/core/ui_wnd.h"
#include "windows/copy_entrance/ui_copy_entrance_items.h"
#include "windows/copy_entrance/ui_copy_entrance_key_ctrl.h"

namespace Korvane::Qev::UIStructure {

class UI_CopyEntrance_Wnd : public UIWnd {
public:
    static constexpr std::size_t AWARD_SLOTS = 6;
    /// More awards than this make the award row scroll.
    static constexpr std::size_t AWARD_SCROLL_LIMIT = 3;
    static constexpr float EXPLAIN_HEIGHT_WITH_AWARDS = 130;
    static constexpr float EXPLAIN_HEIGHT_NO_AWARDS = 250;
    /// After a return from a dungeon the progress animation waits this long.
    static constexpr float FINISH_EFFECT_DELAY = 1;
    static constexpr std::string_view TOO_FAR_TIP = "Error_Code_1814";
    static constexpr std::int32_t kCodeUnknownAtlas = 1050501;

    Engine::Task<> OnShowWnd(UIWndInfo wndInfo) override;
    void OnHideWnd() override;

    void OnCloseEvent();
    void OnClickEnterCopyEvent();
    void OnCopyTypeClickEvent(UI_CopyEntrance_CopyTypeItem& item);
    void OnCopyItemClickEvent(UI_CopyEntrance_Item& item);
    void RefreshCopyList(std::uint8_t copyTypeId);
    void RefreshCopyInfo(const CopyRelationInfo& info);
    void DestroyCopyList();
    void DestroyCopyInfo();
    void DoFinishEffect();
    void OnFinishCb();
    void OnAtlasLoad(std::string atlasName);
    void OnCopyTypeBackgroundLoad(std::string textureName);

    // Read by tests and the drive script's state.
    const std::vector<UI_CopyEntrance_Item*>& CurCopyItems() const { return m_listCurCopyItem; }
    const std::optional<CopyRelationInfo>& CurSelectCopyInfo() const { return m_CurSelectCopyInfo; }
    const std::optional<CopyRelationInfo>& CurCopyRelationInfo() const { return m_CurCopyRelationInfo; }
    UI_CopyEntrance_Item* SelectedCopyItem() const { return m_SelectedCopyItem; }
    UI_CopyEntrance_CopyTypeItem* SelectedCopyTypeItem() const { return m_SelectedCopyTypeItem; }
    UI_CopyEntrance_CopyLandCtrl* CopyLandCtrl() const { return m_CopyLandCtrl.Get(); }
    UI_CopyEntrance_KeyCtrl* KeyCtrl() const { return m_KeyCtrl.Get(); }
    std::uint8_t CurTargetCopyTypeId() const { return m_CurTargetCopyTypeId; }
    std::uint8_t CurTargetParam() const { return m_CurTargetParam; }
    bool AllEnd() const { return m_AllEnd; }
    /// The chapter picture and stage atlas this window holds a reference of (empty for none).
    const std::string& HeldAtlas() const { return m_strHeldAtlas; }
    const std::string& CurCopyTypeName() const { return m_strCurCopyTypeName; }

    static void DescribeFields(Engine::FieldList<UI_CopyEntrance_Wnd>& f);

protected:
    void Awake() override;
    void Update() override;

private:
    Engine::Task<> WaitStartFinfishEffect();
    UI_CopyEntrance_Item* TakeCopyItem(const CopyRelationInfo& info);
    void ReleaseAtlas();
    void OnAwardBeginDrag(PointerEventData& data);
    void OnAwardDrag(PointerEventData& data);
    void OnAwardEndDrag(PointerEventData& data);

    // Set in the scene.
    Engine::Ref<UI_CopyEntrance_CopyLandCtrl> m_CopyLandCtrl;
    Engine::Ref<UI_CopyEntrance_KeyCtrl> m_KeyCtrl;
    Engine::Ref<Engine::GameObject> m_objCloseBtn;
    Engine::Ref<Engine::RectTransform> m_CopyExplainBgTrans;
    Engine::Ref<Engine::GameObject> m_AwardObj;
    std::vector<Engine::Ref<UI_CopyEntrance_AwardItem>> m_awardList;
    Engine::Ref<Engine::ScrollRect> m_AwardRect;
    Engine::Ref<Engine::RectTransform> m_AwardContentTrans;
    Engine::Ref<Engine::RectTransform> m_ParentTransform;
    Engine::Ref<Engine::Template> m_CopyItemTemplate;
    Engine::Ref<Engine::RawImage> m_imageCopyType;
    Engine::Ref<Engine::Image> m_CopyIcon;
    Engine::Ref<Engine::Text> m_CopyNameText;
    Engine::Ref<Engine::Text> m_textCopyExplain;
    Engine::Ref<Engine::Text> m_textAttack;
    Engine::Ref<Engine::Button> m_EnterCopyBtn;
    Engine::Ref<Engine::Canvas> m_ItemCanvas;

    std::optional<CopyRelationInfo> m_CurCopyRelationInfo;
    std::string m_strCurCopyTypeName;
    std::deque<UI_CopyEntrance_Item*> m_listFreeCopyItem;
    std::vector<UI_CopyEntrance_Item*> m_listCurCopyItem;
    UI_CopyEntrance_CopyTypeItem* m_SelectedCopyTypeItem = nullptr;
    UI_CopyEntrance_Item* m_SelectedCopyItem = nullptr;
    std::uint8_t m_CurTargetCopyTypeId = 0;
    std::uint8_t m_CurTargetParam = 0;
    std::optional<CopyRelationInfo> m_CurSelectCopyInfo;
    std::optional<Logic::GameCopy::CopyFinishEffectData> m_EffectData;
    bool m_AllEnd = false;

    // The stage atlas is held under the name it was loaded by, so a release always matches its load.
    std::string m_strHeldAtlas;
    std::unique_ptr<Engine::Sprite> m_IconSprite;
};

}  // namespace Korvane::Qev::UIStructure
