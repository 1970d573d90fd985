#pragma once
// A reset engine on the headless backend, plus a probe component that records its lifecycle.
#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "platform/headless/headless_backend.hpp"
#include "support/game_test.hpp"

#include <string>
#include <vector>

namespace kigyo::test {

// GameTest has given the engine a fresh headless backend.
class EngineTest : public GameTest {
protected:
    eng::Engine& engine() { return eng::Engine::current(); }
    // A fresh engine on a fresh headless backend within one test (cases of a table).
    void restartEngine() {
        eng::Engine::reset();
        engine().init(eng::makeHeadlessBackend());
    }
    // Throws when a test has reset the engine (which drops the backend) and not set one again.
    eng::HeadlessBackend& backend() { return dynamic_cast<eng::HeadlessBackend&>(engine().backend()); }
    void step(int frames = 1) { engine().run(frames); }
    long frame() { return long(engine().frameCount()); }
};

// Appends "<label>.<hook>@<frame>" for every hook to a shared journal.
class Probe : public eng::Component {
public:
    Probe(std::vector<std::string>& journal, std::string label)
        : journal_(journal), label_(std::move(label)) {}
    void awake() override { note("awake"); }
    void start() override { note("start"); }
    void update(float) override { note("update"); }
    void onEnable() override { note("enable"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }

    void note(const std::string& hook) {
        journal_.push_back(label_ + "." + hook + "@" + std::to_string(eng::Engine::current().frameCount()));
    }

private:
    std::vector<std::string>& journal_;
    std::string label_;
};

} // namespace kigyo::test
