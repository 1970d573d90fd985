/*
 * Numbers each new canvas from a counter in the world state.
 */
#include "engine/ui/canvas.hpp"

#include "engine/core/detail/engine_state.hpp"

namespace eng {

Canvas::Canvas() : serial_(detail::state().world.nextCanvasSerial++) {}

} // namespace eng
