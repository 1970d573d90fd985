#include "dialogue/event_character_modal_controller.hpp"

#include "dialogue/cast_figures.hpp"
#include "dialogue/dialogue_hooks.hpp"
#include "dialogue/dialogue_screens.hpp"
#include "dialogue/event_modal_controller.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"
#include "engine/core/statics.hpp"
#include "engine/ui/widgets/image.hpp"
#include "frame/frame_hooks.hpp"

#include <vector>

bool EventCharacterModalController::survivalFlg = false;
bool EventCharacterModalController::ThisActive = false;
EventCharacterModalController::PEOPLE_NUM EventCharacterModalController::peopleNum =
    EventCharacterModalController::PEOPLE_NUM::None;
std::deque<std::string> EventCharacterModalController::LogQueueData;

namespace {

// The layer screen now shown.
eng::Handle<EventCharacterModalController> current;
// The screen is requested and not loaded yet; what is to run once it has loaded; and whether it
// was closed again before that.
bool opening = false;
std::vector<eng::Action> pendingActs;
bool closeWhenLoaded = false;

eng::OnReset reset{[] {
    EventCharacterModalController::survivalFlg = false;
    EventCharacterModalController::ThisActive = false;
    EventCharacterModalController::peopleNum = EventCharacterModalController::PEOPLE_NUM::None;
    EventCharacterModalController::LogQueueData.clear();
    current.reset();
    opening = false;
    pendingActs.clear();
    closeWhenLoaded = false;
}};

void runPendingActs() {
    auto acts = std::move(pendingActs);
    pendingActs.clear();
    for (auto& act : acts)
        if (act) act();
}

// The one of the two figures not speaking is drawn a little darker.
constexpr eng::Color kListening{0.84f, 0.84f, 0.86f, 1};

eng::Image* imageOf(eng::Object* o) {
    return o ? o->getComponent<eng::Image>() : nullptr;
}

void showMapControls(bool show) {
    DialogueHooks::CallMapControlsActive(show);
    if (!show) FrameHooks::CallResetFieldTouch();
    DialogueHooks::CallFieldCameraActive(show);
}

// What closing the layer puts back, whether it was closed on purpose or with its screen.
void closeState() {
    EventCharacterModalController::survivalFlg = false;
    EventCharacterModalController::ThisActive = false;
    DialogueHooks::CallEventModalShown(false);
    EventCharacterModalController::LogQueueData.clear();
}

} // namespace

void EventCharacterModalController::Load(PEOPLE_NUM people, eng::Action act) {
    if (ThisActive) {
        if (opening)
            pendingActs.push_back(std::move(act));
        else if (act)
            act();
        return;
    }
    DialogueHooks::CallEventModalShown(true);
    peopleNum = people;
    ThisActive = true;
    LogQueueData.clear();
    pendingActs.push_back(std::move(act));
    if (opening) {
        // Closed and reopened before the screen arrived: that screen serves the new opening.
        closeWhenLoaded = false;
        return;
    }
    opening = true;
    DialogueScreens::Open(sceneName, runPendingActs);
}

void EventCharacterModalController::Unload(bool compulsionEnd) {
    if (survivalFlg && !compulsionEnd) return;
    const bool wasOpen = ThisActive;
    closeState();
    if (!wasOpen) return;
    if (opening) {
        closeWhenLoaded = true;
        return;
    }
    current.reset();
    showMapControls(true);
    DialogueScreens::Close(sceneName);
}

void EventCharacterModalController::Loaded() {
    opening = false;
    if (closeWhenLoaded) {
        closeWhenLoaded = false;
        DialogueScreens::Close(sceneName);
        return;
    }
    current = this;
    playerObj = object().findChild("Canvas/PlayerObj");
    charaObj = object().findChild("Canvas/CharaObj");
    fieldObj = object().findChild("Canvas/FieldObj");
    companyObj = object().findChild("Canvas/CompanyObj");

    const bool user = peopleNum == PEOPLE_NUM::User || peopleNum == PEOPLE_NUM::All;
    // An event about nobody in particular shows the other figure once somebody speaks.
    const std::string partner = CastFigures::SpriteOf(EventModalController::characterName);
    const bool chara = (peopleNum == PEOPLE_NUM::Chara || peopleNum == PEOPLE_NUM::All) && !partner.empty();
    if (playerObj) playerObj->setActive(user);
    if (charaObj) charaObj->setActive(chara);
    if (eng::Image* figure = imageOf(charaObj)) figure->setSprite(partner);
    ShowPlace(EventModalController::eventPath);
    showMapControls(false);
}

void EventCharacterModalController::ShowPlace(const std::string& eventPath) {
    const bool town = DialogueHooks::CallOnTownMap();
    if (fieldObj) fieldObj->setActive(town);
    if (companyObj) companyObj->setActive(!town);
    if (eng::Image* backdrop = imageOf(town ? fieldObj : companyObj))
        backdrop->setSprite(CastFigures::PlaceOf(eventPath, town));
}

void EventCharacterModalController::ShowPage(const std::string& eventPath, const std::string& speaker,
                                             bool playerSpeaks) {
    EventCharacterModalController* layer = current.get();
    if (!layer) return;
    layer->ShowPlace(eventPath);
    eng::Image* player = imageOf(layer->playerObj);
    eng::Image* chara = imageOf(layer->charaObj);
    if (playerSpeaks && layer->playerObj) layer->playerObj->setActive(true);
    if (!playerSpeaks && !speaker.empty() && chara) {
        chara->setSprite(CastFigures::SpriteOf(speaker));
        layer->charaObj->setActive(true);
    }
    const bool narrator = speaker.empty();
    if (player) player->setColor(narrator || playerSpeaks ? eng::Color::white() : kListening);
    if (chara) chara->setColor(narrator || !playerSpeaks ? eng::Color::white() : kListening);
}

void EventCharacterModalController::onDestroy() {
    // The screen went away without Unload (a screen loaded alone closes everything): the layer
    // is closed all the same, so that the next event opens a new one.
    if (current.get() == this) {
        current.reset();
        closeState();
    }
}
