// Frame stepping and rich-text layout costs on the headless backend.
#include "engine/base/utf8.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/widgets/image.hpp"
#include "engine/ui/widgets/text.hpp"
#include "engine/ui/widgets/text_layout.hpp"
#include "platform/headless/headless_backend.hpp"

#include <benchmark/benchmark.h>

namespace {

struct Spinner : eng::Component {
    float angle = 0;
    void update(float dt) override { angle += dt; }
};

struct Waiter : eng::Component {
    // Never finishes: it suspends at nextFrame and loops, so every Waiter keeps one routine
    // pending for each later step to resume.
    eng::Routine loop() {
        for (;;)
            co_await eng::nextFrame();
    }
    void awake() override { startRoutine(loop()); }
};

void freshEngine() {
    eng::Engine::current().init(eng::makeHeadlessBackend());
}

void BM_StepEmptyFrame(benchmark::State& state) {
    freshEngine();
    for (auto _ : state)
        eng::Engine::current().step();
}
BENCHMARK(BM_StepEmptyFrame);

// 1000 objects under a canvas: each updates, a tenth run a routine, half draw an image.
void BM_Step1000Objects(benchmark::State& state) {
    freshEngine();
    eng::Object& canvas = eng::World::create("Canvas");
    canvas.addComponent<eng::Canvas>();
    // Every index divisible by ten is also even, so the 100 objects with a Waiter are among the
    // 500 with an Image: object 10 carries all three components, object 2 two and object 1 only a
    // Spinner.
    for (int i = 0; i < 1000; ++i) {
        eng::Object& o = eng::World::create("Obj" + std::to_string(i), &canvas);
        o.addComponent<Spinner>();
        if (i % 10 == 0) o.addComponent<Waiter>();
        if (i % 2 == 0) o.addComponent<eng::Image>();
    }
    // An untimed step keeps one-off work of the first frame out of the measurement.
    eng::Engine::current().step();
    for (auto _ : state)
        eng::Engine::current().step();
}
BENCHMARK(BM_Step1000Objects);

void BM_LayoutRichText200(benchmark::State& state) {
    std::string text;
    const char* pieces[] = {"今日は<color=#FF3333>",  "いい天気",
                            "</color>ですね。",       "UserNameさん、",
                            "<size=40>明日</size>も", "がんばりましょう！\n"};
    // Tags are stripped before counting, so only visible text goes towards the 200. The pieces go
    // in as a whole set because a color tag opens in one and closes in a later one; at 35
    // characters a set, line break included, the loop stops after six sets with 210.
    while (eng::utf8::length(eng::stripRichText(text)) < 200)
        for (const char* p : pieces)
            text += p;
    eng::TextStyle style;
    style.fontSize = 36;
    style.maxWidth = 900;
    eng::FixedFontMetrics metrics;
    for (auto _ : state) {
        auto layout = eng::layoutText(text, style, metrics);
        benchmark::DoNotOptimize(layout.lines.data());
    }
}
BENCHMARK(BM_LayoutRichText200);

} // namespace
