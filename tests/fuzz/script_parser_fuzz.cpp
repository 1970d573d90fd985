// Any text, read as a speech script and revealed page by page, must neither crash nor hang, and a
// typed name must always show literally.
#include "../support/fake_speech_layout.hpp"
#include "dialogue/read_speech.hpp"
#include "dialogue/speech_script.hpp"
#include "engine/base/log.hpp"
#include "start/name_input_modal_controller.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    eng::Log::setEcho(false);
    eng::Log::clear();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // The first line is the player's name, so that names get fuzzed as well as scripts.
    const std::size_t cut = input.find('\n');
    SpeechScriptContext context;
    context.path = "SpeechText/Fuzz";
    // It is the name as typed; scripts get it in the form the name entry stores.
    const std::string typed = NameInputModalController::WithoutSpaces(input.substr(0, cut));
    context.userName = NameInputModalController::StoredName(typed);
    context.charaName = "T口";
    context.personal = "営業力";
    const std::string_view text = cut == std::string_view::npos ? std::string_view() : input.substr(cut + 1);

    if (kigyo::test::FakeSpeechLayout::Visible(SpeechScript::LiteralName(context.userName)) != typed)
        std::abort();

    const SpeechScript script = SpeechScript::Parse(text, context);
    kigyo::test::FakeSpeechLayout box(7, 2);
    for (const auto& page : script.pages) {
        ReadSpeech reader;
        reader.ReadingSpeech(box, page.speech);
        std::size_t steps = 0;
        while (reader.MoveNext())
            if (++steps > page.speech.size()) std::abort(); // every step reveals at least one byte
        if (reader.ReadAllspeech != page.speech) std::abort();
    }
    if (script.ending == SpeechScript::ENDING_STATE::Choice && script.choices.empty()) std::abort();
    if (script.ending != SpeechScript::ENDING_STATE::End && !script.endActions.empty()) std::abort();
    return 0;
}
