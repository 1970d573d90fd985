/*
 * Keeps each component's hooks in step with its effective state: setEnabled() calls a hook only
 * when the enabled-and-active result changes, and destroy() cuts off handles and routines at once
 * but leaves the freeing to the world's list.
 */
#include "engine/core/component.hpp"

#include "engine/core/detail/engine_state.hpp"
#include "engine/core/object.hpp"

namespace eng {

Component::Component() : token_(std::make_shared<detail::LifeToken>()) {}

Component::~Component() {
    token_->alive = false;
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed() && object_ && !object_->destroyed() && object_->activeInHierarchy();
}

void Component::setEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    if (destroyed()) return;
    bool now = isActiveAndEnabled();
    // Under a hidden object the flag changes but no hook runs.
    if (now == enableNotified_) return;
    enableNotified_ = now;
    if (now)
        detail::guarded("onEnable", *this, [&] { onEnable(); });
    else
        detail::guarded("onDisable", *this, [&] { onDisable(); });
}

void Component::destroy() {
    if (destroyed()) return;
    token_->alive = false;
    detail::killRoutinesOf(*this);
    detail::state().world.destroyedComponents.push_back(this);
}

} // namespace eng
