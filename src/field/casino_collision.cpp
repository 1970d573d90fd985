/*
 * A visit is a chain of callbacks: the host's script, then a fade behind which time moves on and
 * the drinking value is updated, which the player's record turns into a game. The outcome comes
 * back through the PlayerManager::MahjongPresentation hook to PresentMahjong, which tells it and
 * fades once more. The hook must be set before a game is played, or this telling is not reached.
 */
#include "field/casino_collision.hpp"

#include "calendar/day_canvas_manager.hpp"
#include "characters/player_manager.hpp"
#include "dialogue/dialog_box_controller.hpp"
#include "dialogue/event_character_modal_controller.hpp"
#include "dialogue/event_modal_controller.hpp"
#include "dialogue/event_text_file.hpp"
#include "events/confirm_event_manager.hpp"
#include "field/building_visit.hpp"
#include "field/touch_game_panel.hpp"
#include "frame/fade_contorller.hpp"

namespace {
using PEOPLE = EventCharacterModalController::PEOPLE_NUM;
using MAHJONG = EventTextFile::MAHJONG_STATE;
// The drinking value that the player's record turns into a game of mahjong.
constexpr int MahjongGame = 3;
} // namespace

CasinoCollision::CasinoCollision() {
    // The hook is static and so is the function, so it stays valid after this handler is gone;
    // building another handler just sets the same value again.
    PlayerManager::MahjongPresentation = PresentMahjong;
}

void CasinoCollision::RequestEnterEvent(eng::Object&) {
    if (BuildingVisit::Busy()) return;
    if (TouchGamePanel::Instance) TouchGamePanel::Instance->ResetEvent();
    EventModalController::Load(
        EventTextFile::GetTextPath(MAHJONG::MAHJONG),
        [] {
            FadeContorller::Load(
                [] {
                    // Time moves before the game is played, so the telling already belongs to the
                    // later half-day.
                    if (DayCanvasManager::Instance) DayCanvasManager::Instance->NextTime({});
                    PlayerManager::GetInstance()->UpdateAbility(AbilityNumber::LiquorPower, MahjongGame);
                },
                FadeContorller::Normal);
        },
        HostName, PEOPLE::All);
}

void CasinoCollision::PresentMahjong(const MahjongOutcome& outcome) {
    const auto script = outcome.Win ? MAHJONG::MAHJONG_WIN : MAHJONG::MAHJONG_LOSE;
    // The result text is copied into the callback, because outcome is a reference and may be gone
    // by the time the script ends.
    EventModalController::Load(
        EventTextFile::GetTextPath(script),
        [text = outcome.ResultText] {
            DialogBoxController::Load(text, [] {
                FadeContorller::Load(
                    [] {
                        // False because a visit has already moved time on in RequestEnterEvent;
                        // true would spend a second half-day.
                        if (ConfirmEventManager::Instance)
                            ConfirmEventManager::Instance->RequestCheckEvent(false);
                        if (DayCanvasManager::Instance) DayCanvasManager::Instance->DrawText();
                    },
                    FadeContorller::Normal);
            });
        },
        MahjongOutcome::Speaker, PEOPLE::All);
}
