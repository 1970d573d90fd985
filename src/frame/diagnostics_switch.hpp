#pragma once
// Whether the diagnostics (the data editor behind the action menu's "データ操作") are open:
// the program's --debug flag, or the settings key "DataEditor" set to 1 by hand. Players never
// see it otherwise. Read where the action menu is built, so a change shows on its next build.
struct DiagnosticsSwitch {
    static constexpr const char* PrefsKeyName = "DataEditor";

    // Set by --debug. Cleared with the class-wide state.
    static bool Debug;

    static bool Enabled();
};
