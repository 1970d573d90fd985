/*
 * Shows the title and routes its one button: a player without a name passes through the name
 * entry, which gets NextScene as its callback, and a named one goes to NextScene directly.
 * NextScene fades and then calls the static LoadGame, which has to be set from outside before the
 * button is used.
 */
#include "start/title_controller.hpp"

#include "characters/player_manager.hpp"
#include "engine/base/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/statics.hpp"
#include "engine/ui/widgets/button.hpp"
#include "engine/ui/widgets/text.hpp"
#include "frame/fade_contorller.hpp"
#include "frame/scene_manager.hpp"
#include "frame/sound_manager.hpp"
#include "start/name_input_modal_controller.hpp"

#include <cmath>

std::string TitleController::ApplicationVersion;
eng::Action TitleController::LoadGame;

namespace {
eng::OnReset reset{[] { TitleController::LoadGame = {}; }};
} // namespace

void TitleController::Load() {
    if (!SceneManager::Instance) return;
    SceneManager::Instance->Load({"Title", SceneData::Main, [] { eng::Log::info("Title読み込み成功"); }});
}

void TitleController::NextScene() {
    FadeContorller::Load(
        [] {
            // LoadGame is looked up when the fade runs this action, not when NextScene is called.
            // If unset, an error is logged and no screen is loaded.
            if (LoadGame)
                LoadGame();
            else
                eng::Log::error("TitleController: no game screen to load");
        },
        FadeContorller::Normal);
}

void TitleController::Loaded() {
    SetCanvasSortOrder(SORT_ORDER::Main);
    if (SoundManager::Instance) SoundManager::Instance->RequestBGM(SoundManager::BGM::TitleBgm);
    scaleCnt = 0;
    titleImage = object().findChild("Canvas/TitleImage");
    if (eng::Object* v = object().findChild("Canvas/VersionText")) versionText = v->getComponent<eng::Text>();
    if (eng::Object* b = object().findChild("Canvas/NextButton")) nextButton = b->getComponent<eng::Button>();
    if (versionText) versionText->setText("現在のバージョン " + ApplicationVersion);
    if (nextButton) {
        // Works once per title screen: the first press removes every listener.
        nextButton->onClick.addListener([this] {
            nextButton->onClick.removeAllListeners();
            // Names from the entry are stored with their surrounding tags, so an accepted one is
            // not empty here.
            if (PlayerManager::GetInstance()->Mystatus.Mydata.Name.empty())
                NameInputModalController::Load([] { NextScene(); });
            else
                NextScene();
        });
    }
    loaded_ = true;
}

void TitleController::update(float dt) {
    if (!loaded_) return;
    scaleCnt += dt;
    if (titleImage) {
        // The scale swings between 0.975 and 1.025, starting at 1, and repeats about every 6.28
        // seconds.
        const float s = 1.0f + scaleChangerValue * std::sin(scaleCnt);
        titleImage->transform().localScale = {s, s, titleImage->transform().localScale.z};
    }
}
