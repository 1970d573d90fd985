#include "dialogue/read_speech.hpp"

#include "dialogue/speech_utf8.hpp"

#include <algorithm>

namespace {

bool isHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// "<color=#" with six hexadecimal digits and ">": 15 characters.
constexpr std::size_t kColorTagLength = 15;

} // namespace

ReadSpeech& ReadSpeech::Reading(std::string_view speech) {
    layout_ = nullptr;
    Begin(speech);
    return *this;
}

ReadSpeech& ReadSpeech::ReadingSpeech(SpeechTextLayout& layout, std::string_view speech) {
    layout_ = &layout;
    Begin(speech);
    return *this;
}

void ReadSpeech::Begin(std::string_view speech) {
    speech_ = std::string(speech);
    offsets_ = SpeechUtf8::Offsets(speech_);
    startIndex = 0;
    shownEnd_ = 0;
    nextUnit_ = 0;
    startUnit_ = 0;
    openColors_.clear();
    openNoParse_ = false;
    ReadAllspeech.clear();
    ReadDrawSpeech.clear();
    ReadUnits();
}

// Splits the speech into letters and tags. Inside noparse only its closing tag is a tag, as for
// the text widget; a "<" that starts no tag is a letter.
void ReadSpeech::ReadUnits() {
    units_.clear();
    const int count = static_cast<int>(offsets_.size()) - 1;
    bool noParse = false;
    for (int i = 0; i < count;) {
        const std::string_view rest = std::string_view(speech_).substr(offsets_[i]);
        UnitKind kind = UnitKind::Letter;
        std::size_t length = 1;
        if (rest.front() == '<') {
            if (noParse) {
                if (rest.starts_with(ChangeNoParseEnd)) kind = UnitKind::NoParseEnd;
            } else if (rest.starts_with(ChangeColorStart) && rest.size() >= kColorTagLength &&
                       rest[kColorTagLength - 1] == '>') {
                bool hex = true;
                for (std::size_t k = ChangeColorStart.size(); k < kColorTagLength - 1; ++k)
                    hex = hex && isHex(rest[k]);
                if (hex) kind = UnitKind::ColorStart;
            } else if (rest.starts_with(ChangeColorEnd)) {
                kind = UnitKind::ColorEnd;
            } else if (rest.starts_with(ChangeNoParseStart)) {
                kind = UnitKind::NoParseStart;
            } else if (rest.starts_with(ChangeNoParseEnd)) {
                kind = UnitKind::NoParseEnd;
            }
        }
        switch (kind) {
        case UnitKind::Letter:
            length = 1;
            break;
        case UnitKind::ColorStart:
            length = kColorTagLength;
            break;
        case UnitKind::ColorEnd:
            length = ChangeColorEnd.size();
            break;
        case UnitKind::NoParseStart:
            length = ChangeNoParseStart.size();
            noParse = true;
            break;
        case UnitKind::NoParseEnd:
            length = ChangeNoParseEnd.size();
            noParse = false;
            break;
        }
        // Tags are ASCII, so their length in bytes is their length in code points.
        units_.push_back(Unit{i, i + static_cast<int>(length), kind});
        i += static_cast<int>(length);
    }
}

std::string ReadSpeech::Slice(int from, int to) const {
    return speech_.substr(offsets_[from], offsets_[to] - offsets_[from]);
}

bool ReadSpeech::MoveNext() {
    if (Done()) return false;
    // Tags cost no step of their own: a step reveals any tags and then one letter, and a line
    // break takes the letter after it along.
    for (;;) {
        while (!Done() && units_[nextUnit_].kind != UnitKind::Letter)
            ++nextUnit_;
        if (Done()) break;
        const Unit& letter = units_[nextUnit_++];
        const bool lineBreak = speech_[offsets_[letter.begin]] == '\n';
        if (!lineBreak || Done()) break;
    }
    Reveal(Done() ? static_cast<int>(offsets_.size()) - 1 : units_[nextUnit_].begin);
    return true;
}

void ReadSpeech::RunToEnd() {
    if (Done()) return;
    nextUnit_ = units_.size();
    Reveal(static_cast<int>(offsets_.size()) - 1);
}

void ReadSpeech::Reveal(int end) {
    ReadAllspeech += Slice(shownEnd_, end);
    shownEnd_ = end;
    Draw();
    if (layout_) CutOverflow();
}

void ReadSpeech::StartAt(int index) {
    for (; startUnit_ < units_.size() && units_[startUnit_].begin < index; ++startUnit_) {
        switch (units_[startUnit_].kind) {
        case UnitKind::ColorStart:
            openColors_.push_back(startUnit_);
            break;
        case UnitKind::ColorEnd:
            if (!openColors_.empty()) openColors_.pop_back();
            break;
        case UnitKind::NoParseStart:
            openNoParse_ = true;
            break;
        case UnitKind::NoParseEnd:
            openNoParse_ = false;
            break;
        case UnitKind::Letter:
            break;
        }
    }
    startIndex = index;
}

std::string ReadSpeech::OpenTags() const {
    std::string open;
    for (std::size_t color : openColors_)
        open += Slice(units_[color].begin, units_[color].end);
    if (openNoParse_) open += ChangeNoParseStart;
    return open;
}

void ReadSpeech::Draw() {
    ReadDrawSpeech = OpenTags() + Slice(startIndex, shownEnd_);
}

// While the shown lines reach the box's height, drop the first lines: as many at once as keep
// the rest within the box, so that a step bringing thousands of lines (line breaks cost no
// step) costs a few layouts, not one per line. Repeats until the text fits or one line is left.
void ReadSpeech::CutOverflow() {
    for (;;) {
        const SpeechLayoutInfo info = layout_->Measure(ReadDrawSpeech);
        if (info.lineCount < 2 || info.lineStarts.size() < 2) return;
        if (static_cast<float>(info.lineCount) * info.fontSize < info.height) return;
        // The most lines that fit (at least one), and the line that is then the first shown.
        int fit = 1;
        if (info.fontSize > 0.0f)
            while (fit + 1 < info.lineCount && static_cast<float>(fit + 1) * info.fontSize < info.height)
                ++fit;
        const std::size_t first =
            std::min<std::size_t>(static_cast<std::size_t>(info.lineCount - fit), info.lineStarts.size() - 1);
        const int prefix = static_cast<int>(OpenTags().size());
        const int cut = info.lineStarts[first];
        if (cut <= prefix) return;
        int next = std::min(startIndex + (cut - prefix), shownEnd_);
        // Never start the shown text in the middle of a tag.
        const auto after = std::upper_bound(units_.begin(), units_.end(), next,
                                            [](int index, const Unit& unit) { return index < unit.begin; });
        if (after != units_.begin() && std::prev(after)->begin < next && next < std::prev(after)->end)
            next = std::prev(after)->begin;
        if (next <= startIndex) return;
        StartAt(next);
        Draw();
    }
}
