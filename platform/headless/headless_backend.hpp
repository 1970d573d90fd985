#pragma once
// The deterministic backend of the tests and of `kigyo --headless`:
//  - frame time exactly 1 / target frame rate (1/30 s unless the game asks otherwise);
//  - FixedFontMetrics (wide character = one em, others half an em, line = 1.2 em);
//  - a renderer that draws nothing but counts calls and keeps the last frame's text runs (or no
//    drawing phase at all, setDrawing(false), when nothing reads it);
//  - an audio device that plays nothing but keeps time honestly: a clip "plays" for the length
//    in its WAV header (one second when the file has none it can read), looping or not;
//  - an input source fed by the driver and the tests;
//  - the POSIX system for files and time, or any System a test gives it (see write_faults.hpp).
#include "engine/audio/null_audio.hpp"
#include "engine/core/backend.hpp"
#include "platform/posix/posix_system.hpp"

#include <memory>
#include <string>
#include <vector>

namespace eng {

class HeadlessClock : public FrameClock {
public:
    float beginFrame() override { return 1.0f / float(fps_); }
    void setTargetFrameRate(int fps) override { fps_ = fps > 0 ? fps : 30; }
    int targetFrameRate() const { return fps_; }

private:
    int fps_ = 30;
};

class HeadlessRenderer : public Renderer {
public:
    struct Counts {
        long frames = 0;
        long rects = 0;
        long sprites = 0;
        long texts = 0;
        long triangles = 0;
    };
    void beginFrame(Color clear) override;
    void fillRect(const Rect& rect, Color color) override;
    void drawSprite(const Rect& rect, std::string_view sprite, Color color) override;
    void drawText(const TextRun& run) override;
    void drawTriangles(std::span<const Vertex2> vertices) override;
    void endFrame() override;

    const Counts& counts() const { return counts_; }
    // Text runs of the last completed frame, in drawing order.
    const std::vector<TextRun>& lastFrameTexts() const { return lastTexts_; }
    void reset();

private:
    Counts counts_;
    std::vector<TextRun> texts_;
    std::vector<TextRun> lastTexts_;
};

using HeadlessAudio = NullAudioDevice;

class HeadlessInput : public InputSource {
public:
    void poll(std::vector<InputEvent>& out) override;
    void push(InputEvent event) { queue_.push_back(std::move(event)); }
    void clear() { queue_.clear(); }

private:
    std::vector<InputEvent> queue_;
};

class HeadlessBackend : public Backend {
public:
    explicit HeadlessBackend(std::unique_ptr<System> system = makePosixSystem())
        : system_(std::move(system)) {}

    Renderer& renderer() override { return renderer_; }
    FontMetrics& fontMetrics() override { return metrics_; }
    AudioDevice& audio() override { return audio_; }
    InputSource& input() override { return input_; }
    FrameClock& clock() override { return clock_; }
    System& system() override { return *system_; }
    bool draws() const override { return drawing_; }
    void reset() override;

    // Off when nothing reads the renderer (a headless game played by commands or in a
    // terminal): the frames are then not drawn at all. On by default; tests read the counts.
    void setDrawing(bool on) { drawing_ = on; }

    HeadlessRenderer& headlessRenderer() { return renderer_; }
    HeadlessAudio& headlessAudio() { return audio_; }
    HeadlessInput& headlessInput() { return input_; }

private:
    HeadlessRenderer renderer_;
    FixedFontMetrics metrics_;
    HeadlessAudio audio_;
    HeadlessInput input_;
    HeadlessClock clock_;
    std::unique_ptr<System> system_;
    bool drawing_ = true;
};

// Convenience: Engine::current().init(makeHeadlessBackend()).
std::unique_ptr<Backend> makeHeadlessBackend(std::unique_ptr<System> system = makePosixSystem());

} // namespace eng
