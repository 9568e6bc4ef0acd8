/*
 * Fills a slider grid with numbered items and checks which of them its cells show after scrolling,
 * dragging, clearing and refilling. Item i holds the number i, so a cell's number tells directly
 * which list entry it holds. Init hands the list to the grid, slider changes ask the grid for a
 * refill, and the refill comes only after a short interval, so tests call Settle before they read
 * Shown. Unless a test changes the columns, a page has 5 rows of 9 cells, and the expected numbers
 * follow from that.
 */
#include "ui/widgets/ui_slider_grid.h"

#include <gtest/gtest.h>

#include "engine/assets/scene_file.h"
#include "engine/widgets/ui_fixture.h"
#include "ui_log_capture.h"

namespace Korvane::Qev::UIStructure::Grid {

/// A page cell that shows the number it was given, or -1 when empty.
class TestGridCell : public UI_SliderGrid_Item {
public:
    void InitItem(std::int32_t gridIndex, const std::vector<std::any>& paramList) override {
        m_nGrid = gridIndex;
        m_nParams = paramList.size();
    }
    // Items must hold exactly an int; any_cast throws on any other type.
    void RefreshItem(const std::any& item) override { m_nShown = std::any_cast<int>(item); }
    // Called for a cell that has no list entry on the current page. The cell object itself stays
    // and can be filled again.
    void DestroyItem() override { m_nShown = -1; }
    static void DescribeFields(Engine::FieldList<TestGridCell>&) {}

    std::int32_t m_nGrid = -1;
    std::size_t m_nParams = 0;
    int m_nShown = -1;
};
// Registration lets the template text below name the component as a tag.
QEV_REGISTER_COMPONENT(TestGridCell)

namespace {

constexpr const char* CELL = R"(<object name="Cell">
  <RectTransform m_SizeDelta="10 10"/><Image/><TestGridCell/>
</object>)";

class SliderGridTest : public Engine::Testing::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        // A skip in the base SetUp only returns from that function, so it has to be checked here
        // before anything is built.
        if (IsSkipped()) return;
        std::string error;
        auto document = Engine::SceneFile::Parse(CELL, "Templates/cell.template", error, {}, true);
        ASSERT_TRUE(document) << error;
        // The fixture owns the template and the grid gets a bare pointer to it, so the template
        // has to outlive the grid.
        m_template = std::make_unique<Engine::Template>(std::move(*document));

        auto& sliderImage = MakeImage("slider", {160, 10}, {190, 90}, Engine::Color::White());
        m_slider = &sliderImage.GetGameObject().AddComponent<Engine::Slider>();
        auto& gridRect = MakeRect("grid", {10, 10}, {150, 90});
        gridRect.GetGameObject().AddComponent<Engine::Image>().SetColor({0.2f, 0.2f, 0.2f, 1});
        auto& content = MakeRect("content", {0, 0}, {140, 80}, &gridRect.GetGameObject());
        gridRect.GetGameObject().SetActive(false);  // fields are set before it wakes, as a scene sets them
        m_grid = &gridRect.GetGameObject().AddComponent<UI_SliderGrid>();
        m_grid->m_Slider = m_slider;
        m_grid->m_ItemTemplate = m_template.get();
        m_grid->m_GridContent = &content;
        gridRect.GetGameObject().SetActive(true);
        Frames();
    }
    void TearDown() override {
        UITest::TearDown();
        // Dropped only after the base class has torn down its objects, for the grid points to it
        // until then.
        m_template.reset();
    }
    void Init(int count) {
        m_items.clear();
        for (int i = 0; i < count; ++i) m_items.emplace_back(i);
        // The grid is given the address of m_items, so the vector is a member and not a local. The
        // single extra parameter is what the cells count in m_nParams.
        m_grid->InitGrid(&m_items, {std::any(7)});
        m_grid->RefreshGrid();
        Settle();
    }
    /// Long enough for a requested refill to happen.
    void Settle() { Frames(20); }
    // Lists the cells in page order, with -1 for empty ones. The cast holds because each cell is
    // made from CELL, which carries a TestGridCell.
    std::vector<int> Shown() const {
        std::vector<int> shown;
        for (const auto& item : m_grid->GetAllItem()) shown.push_back(static_cast<TestGridCell&>(*item).m_nShown);
        return shown;
    }

    std::unique_ptr<Engine::Template> m_template;
    Engine::Slider* m_slider = nullptr;
    UI_SliderGrid* m_grid = nullptr;
    std::vector<std::any> m_items;
};

TEST_F(SliderGridTest, ALongListScrollsWholeRowsAndItsLastPageEndsEmpty) {
    Init(100);
    ASSERT_EQ(m_grid->GetAllItem().size(), 45u);
    // 100 items in rows of 9 take 12 rows, the last one partly filled. With 5 rows visible, 7 row
    // steps remain, hence the step of 1/7.
    EXPECT_EQ(m_grid->ShowTotalRow(), 12);
    EXPECT_FLOAT_EQ(m_grid->SliderValueStep(), 1.0f / 7);
    EXPECT_EQ(static_cast<TestGridCell*>(m_grid->GetSliderItem(44))->m_nParams, 1u);
    // Cell names give row and column from zero: 10 is one row of 9 plus 1.
    EXPECT_EQ(m_grid->GetSliderItem(10)->GetGameObject().Name(), "Cell_1,1");
    EXPECT_EQ(Shown().front(), 0);

    m_slider->SetValue(1);
    Settle();
    const auto last = Shown();
    // Scrolled to the end, the page starts at row 7, item 63. Cell 36 then holds the last item,
    // 99, and the 8 cells after it are empty but still active.
    EXPECT_EQ(last.front(), 63);
    EXPECT_EQ(last[36], 99);
    EXPECT_EQ(std::count(last.begin(), last.end(), -1), 8);
    for (const auto& item : m_grid->GetAllItem()) EXPECT_TRUE(item->GetGameObject().ActiveSelf());

    // One wheel notch up goes back one row.
    Engine::PointerEventData wheel;
    wheel.m_v2ScrollDelta = {0, 1};
    m_grid->OnScrollEvent(wheel);
    Settle();
    // The start went from 63 to 54, one row of 9.
    EXPECT_EQ(Shown().front(), 54);
}

TEST_F(SliderGridTest, SmallSliderMovesGatherUntilTheyMakeARow) {
    Init(100);
    const float step = m_grid->SliderValueStep();
    m_slider->SetValue(0.85f * step);
    Settle();
    EXPECT_EQ(m_grid->ShowStartIndex(), 0);
    // Again a move of only 0.85 of a step. The grid scrolls because the first move was remembered:
    // together they make 1.7 steps, which gives one whole row and not two.
    m_slider->SetValue(1.7f * step);
    Settle();
    EXPECT_EQ(m_grid->ShowStartIndex(), 9);
    EXPECT_EQ(Shown().front(), 9);
}

TEST_F(SliderGridTest, RequestsInsideTheIntervalGiveOneRefill) {
    Init(100);
    const float step = m_grid->SliderValueStep();
    m_slider->SetValue(step);
    Frames(3);
    m_slider->SetValue(2 * step);
    Frames(3);
    EXPECT_EQ(Shown().front(), 0);  // 0.2 s have not gathered yet
    Settle();
    // Both requests end in the last position asked for, two rows down, so item 18 comes first.
    EXPECT_EQ(Shown().front(), 18);
}

TEST_F(SliderGridTest, AListThatFitsOnePageHidesTheSliderAndCannotScroll) {
    // 45 items fill the page exactly, the largest list that needs no scrolling; 10 leave part of
    // it empty.
    for (const int count : {45, 10}) {
        SCOPED_TRACE(count);
        Init(count);
        EXPECT_FALSE(m_slider->GetGameObject().ActiveSelf());
        EXPECT_FALSE(m_slider->Interactable());
        EXPECT_EQ(Shown().front(), 0);
        EXPECT_EQ(Shown()[count - 1], count - 1);
        // A slider moved by code while there is no step changes nothing.
        m_grid->OnSliderValueChange(1);
        m_grid->OnSliderValueChange(0.5f);
        Settle();
        EXPECT_EQ(m_grid->ShowStartIndex(), 0);
        EXPECT_EQ(Shown().front(), 0);
    }
}

TEST_F(SliderGridTest, APageWithoutColumnsHoldsNoCellsAndNeverScrolls) {
    // A scene that sets no columns must not divide the list by zero rows.
    m_grid->m_PageCol = 0;
    Init(100);
    EXPECT_TRUE(m_grid->GetAllItem().empty());
    EXPECT_EQ(m_grid->ShowTotalRow(), 0);
    EXPECT_FALSE(m_slider->GetGameObject().ActiveSelf());
    m_grid->OnSliderValueChange(1);
    Settle();
    EXPECT_EQ(m_grid->ShowStartIndex(), 0);
}

TEST_F(SliderGridTest, AShorterListAfterScrollingStartsAtTheTop) {
    Init(100);
    m_slider->SetValue(1);
    Settle();
    Init(10);
    EXPECT_EQ(m_grid->ShowStartIndex(), 0);
    EXPECT_EQ(Shown().front(), 0);
    // Items 0 to 9 take the first ten cells, so cell 10 is the first empty one and must not keep a
    // number from the longer list.
    EXPECT_EQ(Shown()[10], -1);
}

TEST_F(SliderGridTest, DraggingTheGridMovesTheSliderAFixedStepPerEvent) {
    Init(100);
    // Down on the grid, then drag downwards: each drag event moves the slider forward by 0.1.
    Engine::TouchInput::Press(0, {80, 80});
    Frames();
    for (float y : {60.0f, 50.0f, 40.0f}) {
        Engine::TouchInput::Move(0, {80, y});
        Frames();
    }
    // The three moves cover 20, 10 and 10 pixels, yet each adds the same 0.1: only the direction
    // counts.
    EXPECT_NEAR(m_slider->Value(), 0.3f, 1e-4f);
    // Measured from the press, not from the last event: moving back up while still below it goes on forward.
    Engine::TouchInput::Move(0, {80, 70});
    Frames();
    EXPECT_NEAR(m_slider->Value(), 0.4f, 1e-4f);
    // Now above the press point at 80, so the same fixed step goes backwards.
    Engine::TouchInput::Move(0, {80, 95});
    Frames();
    EXPECT_NEAR(m_slider->Value(), 0.3f, 1e-4f);
    Engine::TouchInput::Release(0, {80, 95});
    Frames();
    EXPECT_NEAR(m_slider->Value(), 0.3f, 1e-4f);
}

TEST_F(SliderGridTest, UnknownGridIdsAreLoggedWithTheirCode) {
    Testing::LogCapture log;
    Init(100);
    // Valid ids run from 0 to 44, so 45 is the first unknown one.
    EXPECT_EQ(m_grid->GetSliderItem(45), nullptr);
    EXPECT_TRUE(log.Contains("UI_SliderGrid has appeared unknown gridId, 45--ErrCode:[1039401]"));
}

TEST_F(SliderGridTest, ClearingWithObjectsRebuildsThePageOnTheNextList) {
    Init(100);
    // A Ref turns false once its object is destroyed, so it can be tested afterwards where a plain
    // pointer could not.
    Engine::Ref<Engine::GameObject> first = &m_grid->GetAllItem().front()->GetGameObject();
    m_grid->ClearGrid(true);
    Frames();
    EXPECT_FALSE(first);
    EXPECT_TRUE(m_grid->GetAllItem().empty());
    // Three items still bring back the full page of 45 cells.
    Init(3);
    EXPECT_EQ(m_grid->GetAllItem().size(), 45u);
    EXPECT_EQ(Shown()[2], 2);
}

}  // namespace
}  // namespace Korvane::Qev::UIStructure::Grid
