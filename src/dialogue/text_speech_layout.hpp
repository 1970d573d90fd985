#pragma once
// The reveal's view of a text widget: lays a text out in the widget and reports its lines.
#include "dialogue/read_speech.hpp"

namespace eng {
class Text;
}

class TextSpeechLayout : public SpeechTextLayout {
public:
    explicit TextSpeechLayout(eng::Text& text) : text_(text) {}
    // Puts `text` into the widget (the caller shows the reveal's text there anyway) and lays it out.
    SpeechLayoutInfo Measure(std::string_view text) override;

private:
    eng::Text& text_;
};
