#include "frame/diagnostics_switch.hpp"

#include "engine/core/statics.hpp"
#include "engine/io/prefs.hpp"

bool DiagnosticsSwitch::Debug = false;

namespace {
eng::OnReset reset{[] { DiagnosticsSwitch::Debug = false; }};
} // namespace

bool DiagnosticsSwitch::Enabled() {
    // A plain read: asking must not write the key into every player's settings.
    return Debug || eng::Prefs::getInt(PrefsKeyName, 0) == 1;
}
