// The right-hand panel of the crafting window: the chosen recipe's materials with owned and needed counts, how
// many can be made, the count chooser (plus, minus, keypad), the start button, and the effects that follow an
// item change: the result slot fills, then icons of the product fly towards their bag. The panel reads the bag
// model and sends through the crafting logic; a success is only ever seen as item changes.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/events/callback.h"
#include "engine/assets/template.h"
#include "engine/scene/component_type.h"
#include "engine/tasks/task.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "resources/data/compound_data_mgr.h"
#include "resources/data/item_data_mgr.h"
#include "windows/character/ui_itembag_item.h"

namespace Korvane::Qev::UIStructure {

class UI_Compound_Item;

/// One material slot: the item, its name, how many the bags hold (coloured by whether it is enough) and how
/// many the recipe needs per craft.
class UI_Compound_NeedItem : public UI_Itembag_Item {
public:
    /// Shows a material; a null material logs and leaves the slot empty, an item id of 0 leaves it empty.
    void RefreshMaterial(const Data::Compound::CompoundMaterical* material);
    void DestroyItem() override;

    bool IsEnough() const { return m_IsEnough; }
    std::int32_t CurNum() const { return m_nCurNum; }
    std::int32_t NeedNum() const { return m_nNeedNum; }
    /// How many crafts this material allows.
    std::int32_t Makeable() const;
    std::int32_t SlotId() const { return m_nGridId; }

    static void DescribeFields(Engine::FieldList<UI_Compound_NeedItem>& f);

private:
    Engine::Ref<Engine::Text> m_NameTxt;
    Engine::Ref<Engine::Text> m_CurNumTxt;
    Engine::Ref<Engine::Text> m_NeedNumTxt;
    Engine::Color m_EnoughColor = Engine::Color::White();
    Engine::Color m_UnEnoughColor = Engine::Color::White();
    std::int32_t m_nGridId = 0;
    bool m_IsEnough = false;
    std::int32_t m_nCurNum = 0;
    std::int32_t m_nNeedNum = 0;
};

/// The product of the chosen recipe: icon, name, kind, title, description, count and the progress bar that
/// fills after a craft.
class UI_Compound_ResultItem : public Engine::Component {
public:
    static constexpr float FILL_DONE_GAP = 0.01f;
    static constexpr std::string_view TITLE_UNLOCKED_TIP = "Compound_ResultTittle_Unlocked";
    static constexpr std::string_view TITLE_LOCKED_TIP = "Compound_ResultTittle_Locked";

    void RefreshItem(const UI_Compound_Item* item);
    void DestroyItem();
    void StartEffect();
    void StopEffect();
    void OnUpdate();
    /// Shows or hides the product part and sets the title and description texts.
    void ShowItemPart(bool on);
    void SetTitle(const std::string& text);
    void SetDesc(const std::string& text);
    void SetEndCallback(Common::Callback<> cb) { m_EndCallback = std::move(cb); }

    bool IsPlayingEffect() const { return m_isPlayingEffect; }
    const Data::Item::ItemInfo* CurItemInfo() const { return m_CurItemInfo; }
    float Fill() const;
    Engine::Image* Icon() const { return m_Icon.Get(); }

    /// A description as shown: every "{n}" a line break, and a line break in front unless it is empty.
    static std::string FormatDesc(std::string_view desc);

    static void DescribeFields(Engine::FieldList<UI_Compound_ResultItem>& f);

private:
    void OnAtlasLoad(std::string atlasName);
    void ReleaseAtlas();

    Engine::Ref<Engine::Image> m_Icon;
    Engine::Ref<Engine::Text> m_NameTxt;
    Engine::Ref<Engine::Text> m_TypeTxt;
    Engine::Ref<Engine::Text> m_TitleTxt;
    Engine::Ref<Engine::Text> m_DescTxt;
    Engine::Ref<Engine::Image> m_PregressImage;
    Engine::Ref<Engine::Text> m_NumTxt;
    Engine::Ref<Engine::GameObject> m_HasItemObj;
    float m_EffectSpeed = 4;

    const Data::Item::ItemInfo* m_CurItemInfo = nullptr;
    std::string m_strHeldAtlas;
    std::unique_ptr<Engine::Sprite> m_IconSprite;
    Common::Callback<> m_EndCallback;
    bool m_isPlayingEffect = false;
};

/// Icons of a crafted product that shrink on their way to the bag that will hold it, one after another.
class UI_Compound_FlyEffect : public Engine::Component {
public:
    static constexpr float ARRIVE_DISTANCE = 0.1f;
    static constexpr std::int32_t kCodeUnknownAtlas = 1039603;

    void ShowFlyEffect(std::int32_t itemId, std::int32_t count);
    void StopFlyEffect();
    void OnUpdate();
    void SetEndCallback(Common::Callback<> cb) { m_EndCallback = std::move(cb); }

    bool IsPlayingEffect() const { return m_IsPlayingEffect; }
    std::int32_t IconCount() const { return m_nNum; }
    Engine::Vec3 TargetPos() const { return m_v3TargetPos; }
    /// Icons shown now.
    std::int32_t ShownIcons() const;

    static void DescribeFields(Engine::FieldList<UI_Compound_FlyEffect>& f);

private:
    void OnAtlasLoad(std::string atlasName);
    void StartIcon(std::int32_t index);
    Engine::Task<> NextIconTask(std::int32_t index);
    void ReleaseAtlas();

    Engine::Vec3 m_ClothBagPos{0, 0, 0};
    Engine::Vec3 m_PropBagPos{0, 0, 0};
    Engine::Vec3 m_ItemBagPos{0, 0, 0};
    std::vector<Engine::Ref<Engine::Image>> m_EffectItem;
    Engine::Ref<Engine::Template> m_EffectTemplate;  // how further icons beyond the scene's are made
    std::int32_t m_nMaxCount = 5;
    float m_nMinSize = 0.3f;
    float m_nMoveSpeed = 4;
    float m_nScaleSpeed = 2;
    float m_nEffectOffset = 0.1f;

    Common::Callback<> m_EndCallback;
    const Data::Item::ItemInfo* m_CurItemInfo = nullptr;
    std::string m_strHeldAtlas;
    std::vector<std::unique_ptr<Engine::Sprite>> m_Sprites;
    std::int32_t m_nNum = 0;
    Engine::Vec3 m_v3TargetPos{0, 0, 0};
    std::vector<std::int32_t> m_RunningList;
    std::vector<std::int32_t> m_EndList;
    std::int32_t m_nCurIdx = 0;
    bool m_IsPlayingEffect = false;
};

class UI_Compound_NeedList : public Engine::Component {
public:
    static constexpr std::int32_t kCodeSameGrid = 2043501;
    static constexpr std::int32_t kCodeNoMaterial = 3043401;

    void InitList(Engine::Canvas* canvas);
    void DestroyList();
    void RefreshNeed(UI_Compound_Item* item);
    void RefreshMatList();
    void OnCompoundSuc();
    /// A refused start: the button takes taps again while something can be made.
    void OnCompoundStartFail();
    void OnUpdate();

    void OnAddBtnClick();
    void OnDelBtnClick();
    void OnOKBtnClick();
    void OnKeyBoardOpenBtnClick();
    void OnKeyBoardOk(std::int32_t num);
    void OnResultEffectEnd();
    void OnFlyEffectEnd();

    std::int32_t CurTargetNum() const { return m_nCurTargetNum; }
    std::int32_t MaxNum() const { return m_nMaxNum; }
    UI_Compound_Item* CurItem() const;
    UI_Compound_ResultItem* ResultItem() const { return m_ResultItem.Get(); }
    UI_Compound_FlyEffect* FlyEffect() const { return m_FlyEffect.Get(); }
    Engine::Button* OKBtn() const { return m_OKBtn.Get(); }
    const std::map<std::int32_t, UI_Compound_NeedItem*>& MatericalMap() const { return m_MatericalMap; }

    static void DescribeFields(Engine::FieldList<UI_Compound_NeedList>& f);

protected:
    void Awake() override;

private:
    void SetTargetNum(std::int32_t num);
    void SetOKInteractable(bool on);
    void OnMaterialLongPress(UI_Itembag_Item& item);
    void OnKeyBoardOpenTap(PointerEventData& data);

    std::vector<Engine::Ref<UI_Compound_NeedItem>> m_MatericalList;
    std::map<std::int32_t, UI_Compound_NeedItem*> m_MatericalMap;
    Engine::Ref<UI_Compound_ResultItem> m_ResultItem;
    Engine::Ref<UI_Compound_FlyEffect> m_FlyEffect;
    Engine::Ref<Engine::Button> m_AddBtn;
    Engine::Ref<Engine::Button> m_DelBtn;
    Engine::Ref<Engine::Button> m_OKBtn;
    Engine::Ref<Engine::GameObject> m_KeyBoardOpenBtn;
    Engine::Ref<Engine::Text> m_TargetNum;
    Engine::Ref<Engine::GameObject> m_ItemsObj;
    Engine::Ref<Engine::GameObject> m_NumChooseObj;

    Engine::Ref<UI_Compound_Item> m_CurItem;  // an entry of the recipe column
    std::int32_t m_nCurTargetNum = 0;
    std::int32_t m_nMaxNum = 0;
};

}  // namespace Korvane::Qev::UIStructure
