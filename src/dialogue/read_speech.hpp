#pragma once
// The letter-by-letter reveal of one speech, shared by the event window and the dialog box.
// Tags are revealed as units; the box scrolls up a line whenever the shown text overflows it.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// How a text box lays out a text: the box's text widget reports these after layout.
struct SpeechLayoutInfo {
    int lineCount = 0;
    // For each line, the code-point index in the laid-out text of the line's first character.
    std::vector<int> lineStarts;
    float fontSize = 0.0f;
    float height = 0.0f;
};

class SpeechTextLayout {
public:
    virtual ~SpeechTextLayout() = default;
    virtual SpeechLayoutInfo Measure(std::string_view text) = 0;
};

class ReadSpeech {
public:
    // Seconds per revealed character while the settings store has no "ReadSpeed".
    static constexpr float DefaultReadSpeed = 0.05f;
    static constexpr std::string_view ChangeColorStart = "<color=#";
    static constexpr std::string_view ChangeColorEnd = "</color>";
    static constexpr std::string_view ChangeNoParseStart = "<noparse>";
    static constexpr std::string_view ChangeNoParseEnd = "</noparse>";

    // Code-point index in the speech of the first character still shown.
    int startIndex = 0;
    // Everything revealed so far.
    std::string ReadAllspeech;
    // What the text box shows now.
    std::string ReadDrawSpeech;

    // Starts revealing `speech` without layout; MoveNext() takes the steps.
    ReadSpeech& Reading(std::string_view speech);
    // Starts revealing `speech` into a box; after each step the shown text is kept within the
    // box's height. `layout` must outlive the reveal.
    ReadSpeech& ReadingSpeech(SpeechTextLayout& layout, std::string_view speech);

    // One step: true when something more was revealed, false when the speech was already whole.
    // A step costs about what it reveals plus what the box shows, not the speech's length.
    bool MoveNext();
    // Reveals the rest at once; the box then shows the speech's last lines, as after the
    // remaining steps.
    void RunToEnd();
    bool Done() const { return nextUnit_ >= units_.size(); }

private:
    enum class UnitKind { Letter, ColorStart, ColorEnd, NoParseStart, NoParseEnd };
    struct Unit {
        int begin; // code points
        int end;
        UnitKind kind;
    };

    void Begin(std::string_view speech);
    void ReadUnits();
    std::string Slice(int from, int to) const;
    // Reveals up to `end` (code points).
    void Reveal(int end);
    // Moves the first shown character to `index` (never backwards), keeping the colour and
    // noparse tags still open there, so that a scrolled-off start tag keeps its effect on what
    // remains shown.
    void StartAt(int index);
    std::string OpenTags() const;
    void Draw();
    void CutOverflow();

    std::string speech_;
    std::vector<std::size_t> offsets_;
    std::vector<Unit> units_;
    std::size_t nextUnit_ = 0;
    int shownEnd_ = 0;
    SpeechTextLayout* layout_ = nullptr;
    // The tags open at startIndex: the units before it are read once, as it moves on.
    std::size_t startUnit_ = 0;
    std::vector<std::size_t> openColors_;
    bool openNoParse_ = false;
};
