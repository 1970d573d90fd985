/*
 * Shows the final score once a game has ended. A dialogue hook calls Load, which keeps the elapsed
 * days and the outcome in statics and requests the scene; Loaded then reads them to choose the
 * sound, compute the score and fill the widgets. Closing the view starts the game over, so the
 * score has to be taken from the live player and roster before that.
 */
#include "events/result_scene_controller.hpp"

#include "dialogue/dialogue_hooks.hpp"
#include "engine/base/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/statics.hpp"
#include "engine/ui/screens.hpp"
#include "engine/ui/widgets/button.hpp"
#include "engine/ui/widgets/text.hpp"
#include "frame/scene_manager.hpp"
#include "frame/sound_manager.hpp"
#include "saves/save_data_controller.hpp"

int ResultSceneController::ElapsedDate = 0;
bool ResultSceneController::clearFlg = false;

namespace {
eng::OnReset reset{[] {
    ResultSceneController::ElapsedDate = 0;
    ResultSceneController::clearFlg = false;
}};

// Gives null when either the object or its text component is missing, and Loaded then leaves that
// field out.
eng::Text* textAt(eng::Object& root, const char* path) {
    eng::Object* o = root.findChild(path);
    return o ? o->getComponent<eng::Text>() : nullptr;
}
} // namespace

void ResultSceneController::Register() {
    eng::ScreenRegistry::registerController<ResultSceneController>(SceneName);
    DialogueHooks::OpenResult = [](const DayDate& now, int gameOver) { Load(now, gameOver == 1); };
}

void ResultSceneController::Load(const DayDate& day, bool clear) {
    // Loaded takes no arguments, so both statics must be set before the scene is requested. Slots
    // of weekday 3, week 2, month 1 and year 0 give 3 + 10 + 20 + 0 = 33 days.
    ElapsedDate = ScoreResult::ElapsedDate(day);
    clearFlg = clear;
    if (!SceneManager::Instance) {
        eng::Log::error("Result: no scene manager");
        return;
    }
    SceneManager::Instance->Load({SceneName, SceneData::Main, [] { eng::Log::info("Result読み込み成功"); }});
}

void ResultSceneController::Loaded() {
    SetCanvasSortOrder(SORT_ORDER::Main);
    if (SoundManager* sound = SoundManager::Instance) {
        if (clearFlg) {
            sound->RequestBGM(SoundManager::BGM::ClearBgm);
            sound->RequestSE(SoundManager::SE::AtherGameOver);
        } else {
            sound->PlayingBgm(false);
            sound->RequestSE(SoundManager::SE::Clear);
        }
    }
    eng::Object& root = object();
    level = textAt(root, "Canvas/Panel/Level");
    money = textAt(root, "Canvas/Panel/Money");
    employee = textAt(root, "Canvas/Panel/Employee");
    terms = textAt(root, "Canvas/Panel/Terms");
    day = textAt(root, "Canvas/Panel/Day");
    downs = textAt(root, "Canvas/Panel/Downs");
    score = textAt(root, "Canvas/Panel/Score");
    if (eng::Object* b = root.findChild("Canvas/Panel/CloseButton"))
        closeButton = b->getComponent<eng::Button>();

    // FromGame copies the numbers out of the current game, so the texts no longer depend on it
    // afterwards.
    scoreResult = ScoreResult::FromGame(ElapsedDate);
    const ScoreResult::Texts t = scoreResult.GetTexts();
    // The pairs point into t, which therefore has to stay alive until the loop is done.
    const std::pair<eng::Text*, const std::string*> fields[] = {
        {level, &t.level}, {money, &t.money}, {employee, &t.employee}, {terms, &t.terms},
        {day, &t.day},     {downs, &t.downs}, {score, &t.score}};
    for (const auto& [widget, text] : fields)
        if (widget) widget->setText(*text);
    if (closeButton) closeButton->onClick.addListener([this] { CloseResultView(); });
}

void ResultSceneController::CloseResultView() {
    // A second click must not start the game over again.
    if (closed_) return;
    closed_ = true;
    SaveDataController::StartOver();
}
