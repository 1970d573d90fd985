#pragma once
// Draws on the page's 2D canvas. A frame's calls are recorded as one list of numbers and texts
// and handed to the page in a single call at endFrame; a frame that records exactly what the
// last one drew is not handed over at all, so an idle screen costs the browser nothing.
#include "engine/ui/renderer.hpp"

#include <string>
#include <vector>

namespace eng::web {

class CanvasRenderer : public Renderer {
public:
    void beginFrame(Color clear) override;
    void fillRect(const Rect& rect, Color color) override;
    void drawSprite(const Rect& rect, std::string_view sprite, Color color) override;
    void drawText(const TextRun& run) override;
    void drawTriangles(std::span<const Vertex2> vertices) override;
    void pushClip(const Rect& rect) override;
    void popClip() override;
    void endFrame() override;

    // The next frame is drawn even if unchanged (the canvas was resized, an image arrived).
    void redrawNext() { redraw_ = true; }
    long framesDrawn() const { return framesDrawn_; }

private:
    void rect(const Rect& r);
    void color(Color c);
    void text(std::string_view s);

    std::vector<float> ops_, lastOps_;
    std::string texts_, lastTexts_;
    bool redraw_ = true;
    long framesDrawn_ = 0;
};

} // namespace eng::web
