#pragma once
// eng::InputSource on SDL's event queue: mouse and touch as pointers in canvas units, typed text
// and input-method compositions, a few keys, and quit. Window events that matter to drawing
// (a lost render device, a window uncovered or resized) are passed on through callbacks.
#include "engine/ui/input_source.hpp"
#include "engine/ui/letterbox.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace eng::sdl {

class SdlInput : public InputSource {
public:
    explicit SdlInput(SDL_Window* window);

    void poll(std::vector<InputEvent>& out) override;
    // Translates one SDL event (poll uses it; tests feed synthetic events through it).
    void translate(const SDL_Event& event, std::vector<InputEvent>& out);
    // Forgets held pointers and the composition (engine reset).
    void reset();

    // Called when textures of the renderer were lost.
    std::function<void()> onTexturesLost;
    // Called when the window's content must be drawn again though the game shows the same.
    std::function<void()> onRedrawNeeded;

    // Window point (SDL's window coordinates) to canvas units, for the window as it is now.
    Vec2 toCanvas(float windowX, float windowY) const;

private:
    void releaseAll(std::vector<InputEvent>& out);
    void placeCandidateWindow();
    int pointerFor(std::int64_t finger);

    SDL_Window* window_;
    bool mouseHeld_ = false;
    Vec2 mouseAt_;
    std::map<std::int64_t, std::pair<int, Vec2>> fingers_; // finger id -> pointer, last position
    std::string composition_;
    Rect imeRect_; // where the input method was last told the field is (window points)
};

} // namespace eng::sdl
