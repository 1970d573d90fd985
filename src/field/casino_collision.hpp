#pragma once
// The mahjong parlour: the host greets the player, and after a half-day the player's game of
// mahjong is played and told.
#include "field/field_collision_base.hpp"

struct MahjongOutcome;

class CasinoCollision : public FieldCollisionBase {
public:
    static constexpr const char* HostName = "E谷";

    // Also makes sure that a game of mahjong, however it is reached, is told to the player.
    CasinoCollision();
    void RequestEnterEvent(eng::Object& transform) override;

    // The telling of one game: its win or loss script, the result message, then a fade in
    // which the turn checks run without time passing and the date strip is redrawn.
    static void PresentMahjong(const MahjongOutcome& outcome);
};
