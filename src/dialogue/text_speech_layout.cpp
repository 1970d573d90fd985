/*
 * Sets the text in the widget first, so that the line starts, font size and height copied out
 * afterwards describe that text and not the previous one.
 */
#include "dialogue/text_speech_layout.hpp"

#include "engine/ui/widgets/text.hpp"

SpeechLayoutInfo TextSpeechLayout::Measure(std::string_view text) {
    text_.setText(std::string(text));
    const eng::TextLayout& layout = text_.layout();
    SpeechLayoutInfo info;
    info.lineCount = layout.lineCount();
    info.lineStarts.reserve(layout.lines.size());
    for (const eng::TextLine& line : layout.lines)
        info.lineStarts.push_back(line.firstChar);
    info.fontSize = text_.fontSize();
    info.height = text_.height();
    return info;
}
