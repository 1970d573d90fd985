#pragma once
// A text box for reveal tests: every visible character is one column, lines wrap at `columns`
// and at line breaks; colour and noparse tags are invisible, as in the real text widget.
#include "dialogue/read_speech.hpp"
#include "dialogue/speech_utf8.hpp"

#include <string>
#include <string_view>

namespace kigyo::test {

class FakeSpeechLayout : public SpeechTextLayout {
public:
    FakeSpeechLayout(int columns, int visibleLines, float fontSize = 10.0f)
        : columns_(columns), fontSize_(fontSize), height_(fontSize * static_cast<float>(visibleLines + 1)) {}

    SpeechLayoutInfo Measure(std::string_view text) override {
        ++measured;
        SpeechLayoutInfo info;
        info.fontSize = fontSize_;
        info.height = height_;
        info.lineStarts.push_back(0);
        int column = 0;
        bool lineOpen = false; // the current line already holds a visible character
        Scan(text, [&](int index, std::string_view ch) {
            if (ch == "\n") {
                info.lineStarts.push_back(index + 1);
                column = 0;
                lineOpen = false;
                return;
            }
            if (column == columns_) {
                info.lineStarts.push_back(index);
                column = 0;
            }
            if (!lineOpen && column == 0) info.lineStarts.back() = index;
            lineOpen = true;
            ++column;
        });
        info.lineCount = static_cast<int>(info.lineStarts.size());
        return info;
    }

    // What the box would show, without markup.
    static std::string Visible(std::string_view text) {
        std::string out;
        Scan(text, [&](int, std::string_view ch) { out += ch; });
        return out;
    }

    int measured = 0;

private:
    // Calls fn(code-point index, character) for every visible character of `text`.
    template <class Fn>
    static void Scan(std::string_view text, Fn fn) {
        const auto offsets = SpeechUtf8::Offsets(text);
        bool noParse = false;
        for (std::size_t i = 0; i + 1 < offsets.size();) {
            const std::string_view rest = text.substr(offsets[i]);
            std::size_t skip = 0;
            if (noParse) {
                if (rest.starts_with("</noparse>")) skip = 10, noParse = false;
            } else if (rest.starts_with("<noparse>")) {
                skip = 9, noParse = true;
            } else if (rest.starts_with("</noparse>")) {
                skip = 10;
            } else if (rest.starts_with("</color>")) {
                skip = 8;
            } else if (rest.starts_with("<color=#") && rest.size() >= 15 && rest[14] == '>') {
                skip = 15;
            }
            if (skip) {
                i += skip;
                continue;
            }
            fn(static_cast<int>(i), text.substr(offsets[i], offsets[i + 1] - offsets[i]));
            ++i;
        }
    }

    int columns_;
    float fontSize_;
    float height_;
};

} // namespace kigyo::test
