/*
 * Holds the process's one carrier and drop handler. A dropped file goes to the carrier first and
 * the handler is called after, so a receive begun in the handler comes when the carrier has
 * already been told.
 */
#include "engine/io/carrier.hpp"

#include "engine/core/statics.hpp"
#include "engine/io/folder_carrier.hpp"

namespace eng {
namespace {

struct State {
    std::unique_ptr<Carrier> carrier;
    std::function<void()> onDrop;
};
State& state() {
    static State s;
    return s;
}
const OnReset resetState{[] { state() = State{}; }};

} // namespace

void Carrier::dropped(const std::filesystem::path&) {}

Carrier& Carry::carrier() {
    // Made on first use, and again after a reset or after install() was given a null pointer.
    if (!state().carrier) state().carrier = std::make_unique<FolderCarrier>();
    return *state().carrier;
}

void Carry::install(std::unique_ptr<Carrier> carrier) {
    state().carrier = std::move(carrier);
}

void Carry::setDropHandler(std::function<void()> handler) {
    state().onDrop = std::move(handler);
}

void Carry::dropped(const std::filesystem::path& file) {
    carrier().dropped(file);
    if (state().onDrop) state().onDrop();
}

} // namespace eng
