/*
 * Trades one watched advert for one more save, once a local day. GetSaveTicket checks the day and
 * the advert, asks the player, registers for the advert's events and starts the show; a closing or
 * failing event then gives the ticket or reports an error, and either way hides the panel and
 * turns the music back on. saveTicketButtonFlg stays set until the final dialog's callback or the
 * player's no. The callbacks hold a weak pointer to alive_ and do nothing once the ticket is
 * destroyed.
 */
#include "saves/save_ticket.hpp"

#include "dialogue/button_modal_controller.hpp"
#include "dialogue/dialog_box_controller.hpp"
#include "engine/core/object.hpp"
#include "engine/io/clock.hpp"
#include "engine/io/prefs.hpp"
#include "engine/ui/widgets/text.hpp"
#include "frame/adg_movie_manager.hpp"
#include "frame/prefs_utility.hpp"
#include "frame/sound_manager.hpp"
#include "saves/save_data_controller.hpp"

namespace {
// Same order as the tokens_ filled in AddCallBack, because ResetCallBack pairs the two by index.
constexpr MovieCallBack kEvents[] = {MovieCallBack::onClose, MovieCallBack::onFailedToLoad,
                                     MovieCallBack::onFailedToShow, MovieCallBack::onOpen};

void music(bool on) {
    if (SoundManager::Instance) SoundManager::Instance->PlayingBgm(on);
}
} // namespace

SaveTicket::SaveTicket(eng::Text* remaining) : saveRemaining(remaining) {}

SaveTicket::~SaveTicket() {
    ResetCallBack();
}

// Month and day get two decimal digits each, so different days never share a number: month 1, day
// 12 ends in 0112 and month 11, day 2 in 1102.
int SaveTicket::Today() {
    const eng::LocalDateTime now = eng::LocalClock::now();
    return now.year * 10000 + now.month * 100 + now.day;
}

eng::Action SaveTicket::Guarded(void (SaveTicket::*fn)()) {
    return [alive = std::weak_ptr<bool>(alive_), this, fn] {
        if (alive.lock()) (this->*fn)();
    };
}

void SaveTicket::GetSaveTicket() {
    if (saveTicketButtonFlg) return;
    saveTicketButtonFlg = true;
    ADGMovieManager* adverts = ADGMovieManager::Instance();
    const bool loaded = adverts && adverts->IsLoaded();
    // Kept for SuccessGetTicket, so an advert that runs past midnight still counts for the day of
    // the tap.
    nowTime = Today();
    if (eng::Prefs::getInt(PrefsKey::SaveTicketAdvertisement, 0) == nowTime) {
        RequestDialog(OncePerDayText);
        return;
    }
    if (!loaded) {
        RequestDialog(NoAdvertText);
        return;
    }
    const std::weak_ptr<bool> alive = alive_;
    ButtonModalController::Load(
        WatchQuestion,
        [this, alive] {
            if (!alive.lock()) return;
            ADGMovieManager* adverts = ADGMovieManager::Instance();
            if (!adverts) {
                RequestDialog(ShowErrorText);
                return;
            }
            // Registered before Show, so that even an event raised inside that call is heard.
            AddCallBack();
            music(false);
            ShowWaiting(true);
            adverts->Show();
        },
        [this, alive] {
            if (alive.lock()) saveTicketButtonFlg = false;
        });
}

void SaveTicket::AddCallBack() {
    ADGMovieManager* adverts = ADGMovieManager::Instance();
    if (!adverts) return;
    // Old listeners go first; otherwise their tokens would be overwritten and an old onClose could
    // grant a second ticket.
    ResetCallBack();
    tokens_[0] = adverts->Add(MovieCallBack::onClose, Guarded(&SaveTicket::SuccessGetTicket));
    tokens_[1] = adverts->Add(MovieCallBack::onFailedToLoad, Guarded(&SaveTicket::TicketLoadError));
    tokens_[2] = adverts->Add(MovieCallBack::onFailedToShow, Guarded(&SaveTicket::TicketShowError));
    const std::weak_ptr<bool> alive = alive_;
    tokens_[3] = adverts->Add(MovieCallBack::onOpen, [this, alive] {
        if (alive.lock()) ShowWaiting(false);
    });
}

void SaveTicket::ResetCallBack() {
    ADGMovieManager* adverts = ADGMovieManager::Instance();
    for (int i = 0; i < 4; ++i) {
        if (adverts && tokens_[i]) adverts->Remove(kEvents[i], tokens_[i]);
        tokens_[i] = 0;
    }
}

void SaveTicket::RequestDialog(const std::string& text) {
    const std::weak_ptr<bool> alive = alive_;
    DialogBoxController::Load(text, [this, alive] {
        if (alive.lock()) saveTicketButtonFlg = false;
    });
}

void SaveTicket::ShowWaiting(bool on) {
    if (eng::Object* panel = waitingPanel.get()) panel->setActive(on);
}

void SaveTicket::SuccessGetTicket() {
    // Removed before the ticket is counted, so that a repeated close event adds no second save.
    ResetCallBack();
    ShowWaiting(false);
    eng::Prefs::setInt(PrefsKey::SaveTicketAdvertisement, nowTime);
    const int num = eng::Prefs::getInt(PrefsKey::SaveDataNum, 0) + 1;
    eng::Prefs::setInt(PrefsKey::SaveDataNum, num);
    if (saveRemaining) saveRemaining->setText(SaveDataController::RemainingText(num));
    music(true);
    RequestDialog(GotTicketText);
}

// The day is not recorded on a failure, here or in TicketShowError, so the player may try again
// the same day.
void SaveTicket::TicketLoadError() {
    ShowWaiting(false);
    music(true);
    RequestDialog(LoadErrorText);
    ResetCallBack();
}

void SaveTicket::TicketShowError() {
    ShowWaiting(false);
    music(true);
    RequestDialog(ShowErrorText);
    ResetCallBack();
}
