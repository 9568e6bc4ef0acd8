// The cost of an unchanged window of 300 widgets: a grid of item cells, each with a label, on one overlay canvas.
// A frame before drawing should stay far under a tenth of a millisecond, and drawing take a handful of calls.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"

namespace Korvane::Engine {
namespace {

constexpr int CELLS = 150;  // each a cell image and a label: 300 widgets
constexpr int COLUMNS = 15;

struct Window300 {
    std::unique_ptr<Window> m_window;
    std::unique_ptr<Runtime> m_runtime;
    std::unique_ptr<Texture2D> m_atlas;
    std::unique_ptr<Sprite> m_cell;
    Canvas* m_canvas = nullptr;

    // Builds the whole scene and settles it with one frame and one draw, so that the first layout
    // and build stay out of the measurements. Only a failed window creation returns false, with
    // the reason in error; the runtime and canvas are then still null.
    bool Open(std::string& error) {
        m_window = Window::Create({.m_nWidth = 1280, .m_nHeight = 720, .m_bHeadless = true}, error);
        if (!m_window) return false;
        Screen::SetSize(1280, 720);
        m_runtime = std::make_unique<Runtime>();
        m_runtime->System<RenderSystem>();
        GameObject::Create("camera").AddComponent<Camera>();
        auto& canvasObject = GameObject::Create("canvas");
        canvasObject.AddComponent<RectTransform>();
        m_canvas = &canvasObject.AddComponent<Canvas>();
        m_atlas = std::make_unique<Texture2D>(16, 16, Color32{200, 200, 200, 255});
        // One sprite serves all the cells. Its border of 4 on each side of the 16 pixel square
        // leaves an 8 pixel middle to stretch when drawn sliced.
        m_cell = std::make_unique<Sprite>("cell", m_atlas.get(), RectInt{0, 0, 16, 16}, Vec4{4, 4, 4, 4});
        for (int i = 0; i < CELLS; ++i) {
            auto& cell = GameObject::Create("cell", canvasObject.GetTransform());
            auto& rect = cell.AddComponent<RectTransform>();
            // Anchor and pivot both sit at the parent's top left corner, so positions run right
            // with x and down with negative y.
            rect.SetAnchors({0, 1}, {0, 1});
            rect.SetPivot({0, 1});
            rect.SetSizeDelta({78, 58});
            // The integer division picks the row. Cell 16 is column 1, row 1, placed at (94, -74).
            // The last cell, 149, ends at 1264 across and 644 down, inside the 1280 x 720 window.
            rect.SetAnchoredPosition({float(i % COLUMNS) * 84 + 10, -float(i / COLUMNS) * 64 - 10});
            auto& image = cell.AddComponent<Image>();
            image.SetSprite(m_cell.get());
            image.SetType(ImageType::Sliced);
            auto& label = GameObject::Create("label", cell.GetTransform());
            auto& labelRect = label.AddComponent<RectTransform>();
            labelRect.Stretch();
            auto& text = label.AddComponent<Text>();
            text.SetFontSize(18);
            text.SetAlignment(TextAnchor::LowerRight);
            // Varies the label texts: cell 15 gives 105 % 99, hence "x6".
            text.SetText("x" + std::to_string(i * 7 % 99));
        }
        m_runtime->RunFrame();
        m_runtime->Draw();
        return true;
    }
};

void BM_UnchangedWindowFrame(benchmark::State& state) {
    Window300 w;
    std::string error;
    if (!w.Open(error)) {
        // The canvas pointer is null after a failed open, so the function must leave before
        // reading its statistics.
        state.SkipWithError(error.c_str());
        return;
    }
    // Taken after Open, so the builds made during setup are subtracted from the counter below.
    const auto rebuilds = w.m_canvas->Stats().m_nRebuilds;
    // Draw is not called here; the time covers the frame's update alone.
    for (auto _ : state) w.m_runtime->RunFrame();
    state.counters["widgets"] = double(w.m_canvas->Stats().m_nGraphics);
    state.counters["draw_calls"] = double(w.m_canvas->Stats().m_nBatches);
    state.counters["rebuilds"] = double(w.m_canvas->Stats().m_nRebuilds - rebuilds);
    state.SetLabel("per frame, before drawing");
}
BENCHMARK(BM_UnchangedWindowFrame)->Unit(benchmark::kMicrosecond);

void BM_WindowRebuild(benchmark::State& state) {
    Window300 w;
    std::string error;
    if (!w.Open(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    // Cells were created in order directly under the canvas, so child 0 is the first cell, which
    // carries an Image; its label is one level deeper.
    auto* first = w.m_canvas->GetTransform().Child(0).Owner().GetComponent<Image>();
    float fill = 0;
    for (auto _ : state) {
        // The blue channel runs 1, 0, 1, 0, so from the second frame on the colour always differs
        // from the one before. A constant colour would leave nothing to rebuild.
        first->SetColor({1, 1, fill = 1 - fill, 1});  // one changed cell rebuilds the canvas
        w.m_runtime->RunFrame();
    }
    state.counters["draw_calls"] = double(w.m_canvas->Stats().m_nBatches);
    state.SetLabel("per frame, one widget changed");
}
BENCHMARK(BM_WindowRebuild)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Korvane::Engine
