// The advert pop-up from its packed scene: the layouts of the three record kinds, the five-item limit, and which
// callback each button and the close area calls.
#include "windows/advert/ui_adv_popup_box.h"

#include <gtest/gtest.h>

#include "windows/mission/result_fixture.h"

namespace Korvane::Qev::Tests {
namespace {

using UIStructure::AdvPopupData;
using UIStructure::AdvPopupItemData;
using UIStructure::UIAdvPopupBoxMgr;

// Drives the pop-up from outside: Show opens it and waits, PopupPart finds a part by its path
// under the pop-up's root, and the other helpers read or click that part. Buttons are fired
// through m_onClick, while the close area and the item slots are fired through their
// UIEventListener with a default pointer event, so no hit testing is involved.
class AdvPopup : public ResultWindows {
protected:
    // Waits at most 40 frames for the pop-up, then always runs one more, so a call costs up to 41
    // frames. It does not fail by itself when the pop-up stays away; the caller has to check Up().
    void Show(AdvPopupData data) {
        UIAdvPopupBoxMgr::ShowAdvPopup(std::move(data));
        for (int i = 0; i < 40 && !Up(); ++i) Frames(1);
        Frames(1);
    }
    static bool Up() { return UIMgr::Instance().IsUIShowing(UIFlag::ui_adv_popupbox); }
    static Engine::GameObject* PopupPart(std::string_view path) { return Part(path, UIFlag::ui_adv_popupbox); }
    // A missing part counts as inactive, so an expectation of false also passes for a mistyped
    // path. Press and TapClose dereference the part directly and need it to exist.
    bool PopupActive(std::string_view path) const {
        const Engine::GameObject* go = PopupPart(path);
        return go && go->ActiveInHierarchy();
    }
    void Press(std::string_view path) { PopupPart(path)->GetComponent<Engine::Button>()->m_onClick.Invoke(); }
    void TapClose() {
        Engine::PointerEventData data;
        UIStructure::UIEventListener::Get(*PopupPart("CloseBlock")).onClick(data);
    }
    // Amounts rise from 10 so that the items differ: Items(3) holds 10, 11 and 12 coins.
    static std::vector<AdvPopupItemData> Items(int n) {
        std::vector<AdvPopupItemData> items;
        for (int i = 0; i < n; ++i) items.emplace_back(kCoin, 10 + i);
        return items;
    }
    // Looks only at Item0 to Item4, so the result never exceeds 5, whatever the record holds.
    int ShownSlots() const {
        int n = 0;
        for (int i = 0; i < 5; ++i) n += PopupActive("Panel/Many/Items/Item" + std::to_string(i)) ? 1 : 0;
        return n;
    }
};

TEST_F(AdvPopup, EachRecordKindShowsItsLayoutAndSixItemsShowFiveWithOneError) {
    int cancels = 0;
    const auto cancel = Common::Callback<>::Keyed(this, 1, [&cancels] { ++cancels; });
    Show(AdvPopupData("Pick one", "Leave", Items(6), cancel, {}));
    ASSERT_TRUE(Up());
    EXPECT_TRUE(PopupActive("Panel/Many"));
    EXPECT_FALSE(PopupActive("Panel/One"));
    EXPECT_EQ(ShownSlots(), 5);
    Frames(3);  // the item atlas
    EXPECT_TRUE(PopupPart("Panel/Many/Items/Item0/Icon")->ActiveSelf());
    EXPECT_EQ(PopupPart("Panel/Many/Items/Item0/Name")->GetComponent<Engine::Text>()->GetText(), "Gold Coin");
    EXPECT_FALSE(PopupActive("Panel/Many/Play")) << "one button only";
    EXPECT_EQ(PopupPart("Panel/Title")->GetComponent<Engine::Text>()->GetText(), "Pick one");
    DrainLog();
    // Exactly one match is required, so both a missing error and a repeated one fail. The index is
    // zero-based: the sixth item is [5].
    EXPECT_EQ(std::ranges::count_if(m_log,
                                    [](const std::string& s) {
                                        return s.find("Item Can Not > 5, idx = ") != std::string::npos &&
                                               s.find("[5]") != std::string::npos;
                                    }),
              1);
    Press("Panel/Many/Cancel");
    EXPECT_EQ(cancels, 1);
    EXPECT_FALSE(Up());

    // Two buttons; the play button's advert calls the played callback with true, then hides the pop-up.
    bool played = false;
    const auto play = Common::Callback<bool>::Keyed(this, 2, [&played](bool ok) { played = ok; });
    Show(AdvPopupData("Watch", "Play", "No", Items(2), play, cancel, {}));
    EXPECT_TRUE(PopupActive("Panel/Many/Play"));
    EXPECT_TRUE(PopupActive("Panel/Many/Cancel"));
    EXPECT_EQ(ShownSlots(), 2);
    Press("Panel/Many/Play");
    // The result is read after three frames, so the advert need not answer within the click
    // itself.
    Frames(3);
    EXPECT_TRUE(played);
    EXPECT_FALSE(Up());
    // The count is still 1 from the first pop-up's cancel button, though this record carries the
    // same callback.
    EXPECT_EQ(cancels, 1) << "hiding calls no callback";

    // One item: its play button only hides the pop-up.
    played = false;
    // Passes the same play callback as before; with played reset, a call to it would show.
    Show(AdvPopupData("Gift", "Take", AdvPopupItemData(kCoin, 5), play, {}));
    EXPECT_TRUE(PopupActive("Panel/One"));
    EXPECT_FALSE(PopupActive("Panel/Many"));
    Press("Panel/One/Play");
    EXPECT_FALSE(Up());
    EXPECT_FALSE(played);
}

TEST_F(AdvPopup, TheCloseAreaCallsItsCallbackWhenThereIsOneAndASlotTapCallsItsItem) {
    Show(AdvPopupData("Gift", "No", Items(1), {}, {}));
    TapClose();
    EXPECT_FALSE(Up()) << "no close callback: only hidden";

    int closes = 0;
    std::int32_t tapped = 0;
    std::vector<AdvPopupItemData> items{AdvPopupItemData(
        kExp, 3, Common::Callback<std::int32_t>::Keyed(this, 3, [&tapped](std::int32_t id) { tapped = id; }))};
    // The cancel callback is left empty and only the close callback is set, so closes can rise
    // only through the latter.
    Show(AdvPopupData("Gift", "No", items, {}, Common::Callback<>::Keyed(this, 4, [&closes] { ++closes; })));
    Engine::PointerEventData data;
    UIStructure::UIEventListener::Get(*PopupPart("Panel/Many/Items/Item0")).onClick(data);
    EXPECT_EQ(tapped, kExp);
    TapClose();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(Up());
}

}  // namespace
}  // namespace Korvane::Qev::Tests
