// Reading every speech script of the catalogue, and revealing one full page into a text box.
#include "dialogue/event_text_file.hpp"
#include "dialogue/read_speech.hpp"
#include "dialogue/speech_script.hpp"
#include "dialogue/text_speech_layout.hpp"
#include "engine/base/log.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/io/assets.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/widgets/text.hpp"
#include "platform/headless/headless_backend.hpp"
#include "support/fake_speech_layout.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// The real scripts where they exist; the test fixtures stand in for any that are missing.
struct Scripts {
    std::vector<std::string> texts;
    int real = 0;
};

const Scripts& scripts() {
    static const Scripts all = [] {
        Scripts s;
        eng::Log::setEcho(false);
        eng::Engine::current().init(eng::makeHeadlessBackend()); // for reading the assets
        std::vector<std::string> fixtures;
        const std::filesystem::path fixtureRoot = KIGYO_TEST_FIXTURES;
        eng::Assets::setRoot(fixtureRoot);
        for (const auto& entry : std::filesystem::directory_iterator(fixtureRoot / "SpeechText/Test"))
            fixtures.push_back(
                eng::Assets::loadText("SpeechText/Test/" + entry.path().stem().string()).value());
        eng::Assets::setRoot(KIGYO_TEST_ASSETS);
        std::size_t next = 0;
        for (const auto& path : EventTextFile::AllPaths()) {
            if (auto text = eng::Assets::loadText(path)) {
                s.texts.push_back(std::move(*text));
                ++s.real;
            } else {
                s.texts.push_back(fixtures[next++ % fixtures.size()]);
            }
        }
        return s;
    }();
    return all;
}

void BM_ParseAllScripts(benchmark::State& state) {
    const Scripts& s = scripts();
    const SpeechScriptContext context{"SpeechText/Bench", "K井", "T口", "技術力"};
    std::size_t pages = 0;
    for (auto _ : state) {
        pages = 0;
        for (const auto& text : s.texts) {
            SpeechScript script = SpeechScript::Parse(text, context);
            pages += script.pages.size();
            benchmark::DoNotOptimize(script);
        }
    }
    state.counters["scripts"] = static_cast<double>(s.texts.size());
    state.counters["real"] = s.real;
    state.counters["pages"] = static_cast<double>(pages);
    eng::Log::clear();
}
BENCHMARK(BM_ParseAllScripts)->Unit(benchmark::kMicrosecond);

// 200 characters: wide text with a coloured word and two line breaks, more than the three
// lines of 22 characters a box holds, so the box scrolls.
std::string benchPage() {
    std::string page;
    for (int visible = 0; visible < 200; ++visible) {
        if (visible == 40) page += "<color=#FF0000>";
        if (visible == 70 || visible == 140) page += "\n";
        page += visible % 2 ? "あ" : "い";
        if (visible == 43) page += "</color>";
    }
    return page;
}

void BM_RevealPageWithLayout(benchmark::State& state) {
    const std::string page = benchPage();
    kigyo::test::FakeSpeechLayout box(22, 3);
    for (auto _ : state) {
        ReadSpeech reader;
        reader.ReadingSpeech(box, page);
        reader.RunToEnd();
        benchmark::DoNotOptimize(reader.ReadDrawSpeech);
    }
}
BENCHMARK(BM_RevealPageWithLayout)->Unit(benchmark::kMicrosecond);

// The same page laid out by the engine's text widget, as the event window's box does.
void BM_RevealPageWithTextWidget(benchmark::State& state) {
    const std::string page = benchPage();
    eng::Object& canvas = eng::World::create("Canvas");
    canvas.addComponent<eng::Canvas>();
    eng::Object& field = eng::World::create("TextField", &canvas);
    field.rect().size = {980, 170};
    auto* text = field.addComponent<eng::Text>();
    text->setFontSize(44);
    TextSpeechLayout box(*text);
    for (auto _ : state) {
        ReadSpeech reader;
        reader.ReadingSpeech(box, page);
        reader.RunToEnd();
        benchmark::DoNotOptimize(reader.ReadDrawSpeech);
    }
    canvas.destroy();
}
BENCHMARK(BM_RevealPageWithTextWidget)->Unit(benchmark::kMicrosecond);

} // namespace
