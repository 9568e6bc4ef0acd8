/*
 * Holds the help texts of the weapon window's tabs and shows them in an overlay. The window calls
 * SetTips at each tab selection, which fills the title and text whether or not the overlay is
 * open; the help button then only has to toggle it. Visibility is kept nowhere but in the active
 * flag of m_TipsObj. The overlay closes by a second press of the button, a tap on the block behind
 * it, or the window hiding.
 */
#include "windows/character/weapon/frame/ui_weapon_clutivate_tips.h"

#include <initializer_list>

#include "engine/scene/game_object.h"

namespace Korvane::Qev::UIStructure {

namespace {

// Puts a line break between lines and none at the end; an empty entry becomes a blank line, so
// "a", "", "b" gives a, a blank line, then b. The flag, rather than a test for empty text, keeps a
// leading empty line: "", "a" starts with a break.
std::string JoinLines(std::initializer_list<std::string_view> lines) {
    std::string text;
    bool first = true;
    for (const std::string_view line : lines) {
        if (!first) text += '\n';
        text += line;
        first = false;
    }
    return text;
}

}  // namespace

// Builds a fresh pair of strings at each call, so the caller may move them out. The switch has no
// default label, which lets a compiler that checks enum switches point out a tab added without a
// case.
UI_WeaponClutivate_TipCtrl::TabTips UI_WeaponClutivate_TipCtrl::TipsOf(WeaponCultivateTap tap) {
    switch (tap) {
        case WeaponCultivateTap::Compound:
            return {"---武器打造说明---", JoinLines({
                                              "每一把武器都需要收集对应的 [武器碎片],",
                                              "才能解锁这把武器的打造方法.",
                                              "解锁武器后, 还需要收集[零件] 去打造武器.",
                                              "",
                                              "武器碎片和零件都通过完成副本挑战, 开宝箱获取.",
                                          })};
        // Star limits by quality, the success rates (100, 70, 50 and 30 percent for stars 1 to 4)
        // and the stars that unlock effects are literal text. They are not read from the weapon
        // data, so a change of those rules has to be made here as well.
        case WeaponCultivateTap::RisingStar:
            return {"---武器升星说明---", JoinLines({
                                              "每一把武器都可收集对应的[武器碎片]和[零件]提升星级.",
                                              "星级越高, 武器提升的属性也越高.",
                                              "",
                                              "I.星级上限",
                                              "不同品质的武器, 星级上限不一样.",
                                              "白色武器最高2星, 绿色武器最高2星,",
                                              "蓝色武器最高3星, 紫色武器最高4星.",
                                              "",
                                              "II.升星成功率",
                                              "武器升星有成功率, 失败后星级不变, 但材料会消耗.",
                                              "可以通过[升星保护] 保护此次升星的材料, 失败后不消耗材料.",
                                              "1星成功率100 %, 2星成功率70 %,",
                                              "3星成功率50 %, 4星成功率30 %.",
                                              "",
                                              "III.升星效果",
                                              "升星除了提升属性外, 还会给激活酷炫的武器特效.",
                                              "1星激活更炫子弹, ",
                                              "3星激活更酷枪焰, ",
                                              "4星激活武器光效.",
                                          })};
        // These figures are literal text too, and they lean on the star limits of the RisingStar
        // text. Slot n needs n + 1 stars, so a blue weapon, limited to 3 stars, can open two
        // slots, and a purple one with 4 stars can open three.
        case WeaponCultivateTap::Reform:
            return {"---武器改造说明---", JoinLines({
                                              "每一把武器都可通过改造, 给武器提升属性.",
                                              "改造会消耗[零件], 请去副本收集.",
                                              "武器每次改造, 都有可能刷出不同的属性,",
                                              "你可以不断的改造, 找到心仪的属性.",
                                              "",
                                              "I.开槽",
                                              "武器改造的属性是保存在[槽] 里的,",
                                              "每个槽可容纳一条改造属性,",
                                              "武器的槽越多, 属性条数也就越多.",
                                              "而给武器开槽, 有星级的限制.",
                                              "第1个槽需要2星武器才能开,",
                                              "第2个槽需要3星武器, 第3个槽需要4星武器.",
                                              "",
                                              "II.属性保存",
                                              "由于每次改造的属性都是随机的,",
                                              "所以你可以决定每次改造的属性是否保存.",
                                              "觉得属性不错, 就点击确认, 替换掉槽里的属性.",
                                              "",
                                              "III.改造属性等级",
                                              "某一条改造属性的等级越高, 属性值也就越高.",
                                              "武器品质决定了改造属性的等级.",
                                              "白色武器最高改出3级, 绿色武器最高改出6级, ",
                                              "蓝色武器最高改出6级, 紫色武器最高改出12级.",
                                          })};
        case WeaponCultivateTap::Mastery:
            return {"", "222"};
        case WeaponCultivateTap::Awaken:
            return {"", "333"};
        case WeaponCultivateTap::Manual:
            return {"", "666"};
        case WeaponCultivateTap::Fetters:
            return {"", "777"};
        case WeaponCultivateTap::Decompose:
            return {"", "888"};
    }
    // Reached only by a value outside the cases above. SetTips then blanks both texts instead of
    // leaving the previous tab's help in place.
    return {};
}

void UI_WeaponClutivate_TipCtrl::DescribeFields(Engine::FieldList<UI_WeaponClutivate_TipCtrl>& f) {
    using T = UI_WeaponClutivate_TipCtrl;
    f.Add("m_TipsObj", &T::m_TipsObj, Engine::Need::Required)
        .Add("m_TipsTxt", &T::m_TipsTxt, Engine::Need::Required)
        .Add("m_TittleTxt", &T::m_TittleTxt, Engine::Need::Required)
        .Add("m_CloseBlock", &T::m_CloseBlock);
}

void UI_WeaponClutivate_TipCtrl::Start() {
    // The block is optional. Without it the overlay still closes through the help button and when
    // the window hides. The handler is assigned, not added, so it takes the place of one set on
    // this listener earlier.
    if (m_CloseBlock)
        UIEventListener::Get(*m_CloseBlock).onClick =
            PointerCallback::Bind(this, &UI_WeaponClutivate_TipCtrl::OnCloseBlockClick);
}

void UI_WeaponClutivate_TipCtrl::OnCloseBlockClick(PointerEventData& /*data*/) { Hide(); }

// Leaves the overlay's visibility alone: if it is open during a tab change, its text changes in
// place.
void UI_WeaponClutivate_TipCtrl::SetTips(WeaponCultivateTap tap) {
    TabTips tips = TipsOf(tap);
    if (m_TittleTxt) m_TittleTxt->SetText(std::move(tips.m_strTitle));
    if (m_TipsTxt) m_TipsTxt->SetText(std::move(tips.m_strText));
}

bool UI_WeaponClutivate_TipCtrl::IsShown() const { return m_TipsObj && m_TipsObj->ActiveSelf(); }

void UI_WeaponClutivate_TipCtrl::TipsShowBtnClick() {
    if (m_TipsObj) m_TipsObj->SetActive(!m_TipsObj->ActiveSelf());
}

void UI_WeaponClutivate_TipCtrl::Hide() {
    // IsShown has already established that m_TipsObj is set, so it can be used here without
    // another test. Hiding a hidden overlay does nothing.
    if (IsShown()) m_TipsObj->SetActive(false);
}

QEV_REGISTER_COMPONENT(UI_WeaponClutivate_TipCtrl)

}  // namespace Korvane::Qev::UIStructure
