#pragma once
// What the handlers of the town's buildings share: whether a press may start a visit now, and
// the usual end of a visit that spent the half-day.
#include <string>

namespace BuildingVisit {
// True while a window, a message or the curtain is up: a building pressed then ignores it.
bool Busy();
// Fades (speed Normal) and, behind the curtain, forces the event window closed and runs the
// turn checks with the time flag set: one half-day.
void EndWithHalfDay();
// The signed change of the player's money that the end actions of the script at `path` will
// make at the next fade (a drink's bill, for example); 0 when there is none.
int PendingPlayerMoney(const std::string& path);
} // namespace BuildingVisit
