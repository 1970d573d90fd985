#pragma once
// The ranges of the settings the game stores, checked once at start-up: a settings file edited
// by hand or damaged must not lock the text (a huge "ReadSpeed"), turn the volume past full, or
// put a story or a counter where the game never goes. A value out of its range, or of the wrong
// kind, is removed with a warning, so that it reads as its default; every other key is kept.
class SettingsCheck {
public:
    // The slowest text speed the settings slider can store, in seconds per character.
    static constexpr double ReadSpeedMax = 0.1;
    // Counters (wins, dismissals, recruitments, save allowance) stay well below the int limit,
    // so that adding one can never overflow.
    static constexpr double CountMax = 1'000'000;

    // Checks every key the game reads; returns how many were reset.
    static int Run();
};
