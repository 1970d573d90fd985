/*
 * Plays speech scripts in the event window: types the pages one by one, then hands over to a
 * choice window, follows the script's next event or runs the caller's continuation. Load stores
 * the request in static fields and opens the figure layer, then the window; Loaded starts
 * ReadingRoutine, which reads those fields. drawEventModal links them: it is true while a window
 * serves a request, and a Load made meanwhile lowers it, which FinishStep takes as the sign to
 * keep the window for another script. A script's end actions are queued on EventModalManager
 * before the continuation runs.
 */
#include "dialogue/event_modal_controller.hpp"

#include "calendar/day_canvas_manager.hpp"
#include "characters/character_manager.hpp"
#include "characters/player_manager.hpp"
#include "dialogue/choice_modal_controller.hpp"
#include "dialogue/dialogue_hooks.hpp"
#include "dialogue/dialogue_screens.hpp"
#include "dialogue/event_modal_log_controller.hpp"
#include "dialogue/event_modal_manager.hpp"
#include "dialogue/script_variants.hpp"
#include "dialogue/text_speech_layout.hpp"
#include "engine/base/log.hpp"
#include "engine/base/ordered_map.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/statics.hpp"
#include "engine/io/assets.hpp"
#include "engine/ui/widgets/button.hpp"
#include "engine/ui/widgets/tap_panel.hpp"
#include "engine/ui/widgets/text.hpp"
#include "frame/frame_hooks.hpp"
#include "frame/prefs_utility.hpp"
#include "frame/sound_manager.hpp"

#include <functional>
#include <set>

std::string EventModalController::eventPath;
eng::Action EventModalController::finishAction;
std::string EventModalController::characterName;
std::string EventModalController::readPath;
bool EventModalController::drawEventModal = false;

namespace {

using Kind = EventModalState::END_CHARA_EVENT_STATE;
using ChoiceAction = EventModalState::EVENT_ACTION_STATE;

// The window now serving the requests; an older one that is still being unloaded is not it.
eng::Handle<EventModalController> current;

eng::OnReset reset{[] {
    EventModalController::eventPath.clear();
    EventModalController::finishAction = {};
    EventModalController::characterName.clear();
    EventModalController::readPath.clear();
    EventModalController::drawEventModal = false;
    current.reset();
}};

void playSe(SoundManager::SE se) {
    if (SoundManager::Instance) SoundManager::Instance->RequestSE(se);
}

// Without a day canvas the date falls back to the initial day data, so the result screen still
// gets one.
void openResult(int gameOver) {
    const DayDate now = DayCanvasManager::Instance ? DayCanvasManager::Instance->NowTime()
                                                   : DayCanvasManager::GetDayDataInit();
    if (DialogueHooks::OpenResult)
        DialogueHooks::OpenResult(now, gameOver);
    else
        eng::Log::error("the game has ended but no result screen is set up");
}

// The queued form of one end line. `userName` is the player's name when the script was read.
eng::Action endAction(const SpeechScript::EndAction& a, const std::string& userName) {
    // Scripts refer to the player by name, so this comparison decides whether the player or a
    // character is changed.
    const bool player = a.name == userName;
    switch (a.kind) {
    case Kind::StatusUp:
        // CharacterManager raises the player's abilities too; the appended PlayerTag marks the
        // name as the player's.
        return [name = player ? a.name + PlayerManager::PlayerTag : a.name, ability = a.ability,
                amount = a.amount] { CharacterManager::GetInstance()->UpdateAbility(name, ability, amount); };
    case Kind::Money:
        // EndStep leaves an empty action out of the queue.
        if (!player) return {}; // only the player has a wallet here
        return [amount = a.amount] { PlayerManager::GetInstance()->WalletUpdate(amount); };
    case Kind::Vital:
        if (player) return [p = a.amount, m = a.mental] { PlayerManager::GetInstance()->UpdateState(p, m); };
        return [name = a.name, p = a.amount, m = a.mental] {
            CharacterManager::GetInstance()->UpdateState(name, p, m);
        };
    case Kind::Catch:
        return [name = a.name] { CharacterManager::GetInstance()->AddCharacterToCompany(name); };
    case Kind::Release:
        return [name = a.name] { CharacterManager::GetInstance()->Dismissal(name); };
    case Kind::GameOver:
        return [] { openResult(1); };
    case Kind::GameClear:
        return [] { openResult(0); };
    }
    return {};
}

} // namespace

// The fields are overwritten in either case, so the latest request wins. With no window up the
// flag is raised and one is opened; with one up the flag is only lowered, and FinishStep finds it
// so after the continuation.
void EventModalController::Load(std::string path, eng::Action act, std::string charactername,
                                PEOPLE_NUM people, eng::Action success, const CharacterStatus*) {
    FrameHooks::CallResetFieldTouch();
    eventPath = std::move(path);
    finishAction = std::move(act);
    characterName = std::move(charactername);
    if (drawEventModal) {
        // The open window plays this script when the current one has finished.
        drawEventModal = false;
        return;
    }
    // Raised before the window exists, so that the next request made while it loads replaces the
    // fields instead of opening a second window.
    drawEventModal = true;
    // The window opens from the layer's callback and so comes after the figures; if the layer is
    // already open, that happens at once.
    EventCharacterModalController::Load(
        people, [success = std::move(success)] { DialogueScreens::Open(SceneName, success); });
}

EventModalController* EventModalController::Current() {
    return current.get();
}

std::string EventModalController::ShownSpeaker() const {
    return nameField ? nameField->plainText() : std::string();
}

std::string EventModalController::ShownText() const {
    return textField ? textField->plainText() : std::string();
}

void EventModalController::Loaded() {
    SetCanvasSortOrder(SORT_ORDER::Modal);
    // This window serves the latest request, even one made while it was loading.
    current = this;
    // A request made during loading has lowered the flag. It is raised again because that request
    // is about to be read; left low, FinishStep would take it for a further event.
    drawEventModal = true;
    userName = PlayerManager::GetInstance()->Mystatus.Mydata.Name;
    skipFlg = false;

    if (eng::Object* o = object().findChild("Canvas/Window/NameField"))
        nameField = o->getComponent<eng::Text>();
    if (eng::Object* o = object().findChild("Canvas/Window/TextField"))
        textField = o->getComponent<eng::Text>();
    if (eng::Object* o = object().findChild("Canvas/SkipButton")) skipButton = o->getComponent<eng::Button>();
    if (eng::Object* o = object().findChild("Canvas/LogButton")) logButton = o->getComponent<eng::Button>();
    if (eng::Object* o = object().findChild("Canvas/TapPanel")) tapPanel = o->getComponent<eng::TapPanel>();

    // Skipping holds for the following scripts of this window as well: the reading loop does not
    // clear the flag, so one press is enough and the button is disabled.
    if (skipButton)
        skipButton->onClick.addListener([this] {
            skipFlg = true;
            skipButton->setInteractable(false);
        });
    UpdateSkipButton();
    if (logButton) logButton->onClick.addListener([] { EventModalLogController::Load(); });
    if (tapPanel) tapPanel->onTap.addListener([this] { tapUp_ = true; });

    tapUp_ = false;
    RequestCoroutine(ReadingRoutine());
}

// Only the registered window clears the shared state. After CloseModal, or once a newer window has
// taken over, the handle no longer points here and the flag must be left alone.
void EventModalController::onDestroy() {
    if (current.get() == this) {
        current.reset();
        drawEventModal = false;
    }
}

void EventModalController::UpdateSkipButton() {
    // Game-over and clear scripts cannot be skipped.
    if (skipButton) skipButton->object().setActive(!DialogueHooks::CallGameEnding());
}

// Each turn of the outer loop is one event, each turn of the inner loop one script of its
// "NextEvent" chain. The routine ends when a choice takes over or when FinishStep has closed the
// window.
eng::Routine EventModalController::ReadingRoutine() {
    for (;;) {
        // Scripts read through "NextEvent" since anything was shown: a path met twice here is
        // a loop that would never show anything.
        std::set<std::string> unseenChain;
        for (;;) {
            // Asked again for each script, since a game-over or clear script may follow in the
            // same window.
            UpdateSkipButton();
            // The chosen variant goes to readPath; eventPath keeps the requested path, which the
            // loop check and the warnings use.
            readPath = ScriptVariants::Choose(eventPath, characterName);
            const std::optional<std::string> text = eng::Assets::loadText(readPath);
            if (!text) {
                eng::Log::warning("speech script " + eventPath + " line 0: no such script; the event ends");
                // Leaves only the chain: FinishStep still runs the continuation, so a missing
                // script does not stop the game.
                break;
            }
            SpeechScriptContext context{readPath, userName, characterName, {}};
            // The emphasised ability is looked up only for scripts that contain this word.
            if (text->find("Personal") != std::string::npos)
                context.personal = CharacterManager::GetInstance()->GetEmphasisAbility(characterName);
            const SpeechScript script = SpeechScript::Parse(*text, context);
            const float speed = PrefsUtility::GetFloat(PrefsKey::ReadSpeed, ReadSpeech::DefaultReadSpeed);

            bool shown = false;
            for (const auto& page : script.pages) {
                // Speaker and speech are pushed as a pair, and the back-log relies on that
                // alternation.
                EventCharacterModalController::LogQueueData.push_back(page.speaker);
                EventCharacterModalController::LogQueueData.push_back(page.speech);
                if (skipFlg) continue; // logged, not shown
                shown = true;
                co_await ShowPage(page, speed);
            }
            // A shown page waited for the player, so a chain that comes back after it is no
            // endless loop.
            if (shown) unseenChain.clear();

            if (script.ending == SpeechScript::ENDING_STATE::Choice) {
                // FinishStep is passed over here: the continuation travels with the choices and
                // runs from there.
                ChoiceStep(script);
                CloseModal();
                co_return;
            }
            if (script.ending == SpeechScript::ENDING_STATE::End) {
                EndStep(script);
                if (!script.nextEvent.empty()) {
                    // If A leads to B and B back to A without a page shown, A and B are inserted,
                    // and the second insert of A fails and ends the event. Skipped pages count as
                    // not shown, so skipping cannot circle forever either.
                    if (!unseenChain.insert(eventPath).second) {
                        eng::Log::warning("speech script " + eventPath +
                                          ": NextEvent loops without showing a page; the event ends");
                        break;
                    }
                    eventPath = script.nextEvent;
                    co_await eng::nextFrame();
                    continue;
                }
            }
            break;
        }
        // False means that the window is already closing, so nothing of it may be used afterwards.
        if (!FinishStep()) co_return;
        // The continuation opened another event: read it here, from the next frame on.
        co_await eng::nextFrame();
    }
}

// The page is taken by value, so the coroutine keeps its own copy while it is suspended.
eng::Routine EventModalController::ShowPage(SpeechScript::Page page, float speed) {
    if (nameField) nameField->setText(page.speaker);
    // The figure layer gets the name as displayed, while the player is recognised by the script's
    // own speaker string, compared with the player's name in its LiteralName form.
    EventCharacterModalController::ShowPage(eventPath, nameField ? nameField->plainText() : page.speaker,
                                            page.speaker == SpeechScript::LiteralName(userName));
    std::optional<TextSpeechLayout> layout;
    if (textField) {
        layout.emplace(*textField);
        reader_.ReadingSpeech(*layout, page.speech);
    } else {
        // Without a text field the page is still stepped through and waits for its tap; only
        // nothing is drawn.
        reader_.Reading(page.speech);
    }
    const auto show = [this] {
        if (textField) textField->setText(reader_.ReadDrawSpeech);
    };
    const std::function<bool()> step = [this, &show] {
        if (!reader_.MoveNext()) return false;
        // Skip pressed while typing completes the text without a sound; the wait below then ends
        // at once, as skipFlg is already set.
        if (skipFlg) {
            reader_.RunToEnd();
            show();
            return false;
        }
        show();
        if (tapUp_) {
            tapUp_ = false;
            reader_.RunToEnd();
            show();
        }
        playSe(SoundManager::SE::TextRead);
        return true;
    };
    // Where no step is seen the page appears whole, with one sound.
    const std::function<void()> toEnd = [this] {
        if (reader_.Done()) return;
        reader_.RunToEnd();
        playSe(SoundManager::SE::TextRead);
    };
    co_await eng::eyeReveal(speed, step, toEnd);
    show();
    // A tap while the page was still typing only completed it; moving on takes a new one.
    tapUp_ = false;
    // From here Tap and the automation driver see a finished page; while it was typing this was
    // false.
    waitingForTap_ = true;
    const auto movedOn = [this] { return tapUp_ || skipFlg; };
    co_await eng::until(movedOn);
    waitingForTap_ = false;
    tapUp_ = false;
}

// Turns each choice into the action its button runs. The continuation and the character are copied
// now, because a later Load overwrites the static fields.
void EventModalController::ChoiceStep(const SpeechScript& script) {
    eng::OrderedMap<std::string, eng::Action> table;
    const eng::Action act = finishAction;
    const std::string name = characterName;
    const std::string source = eventPath;
    for (const auto& choice : script.choices) {
        eng::Action action;
        switch (choice.action) {
        case ChoiceAction::Action:
            // The chosen script inherits the continuation, which therefore runs after that branch
            // has ended. A target that cannot be found is logged, and the event then ends like one
            // with a missing script.
            action = [target = choice.target, act, name, source, line = choice.line] {
                if (!eng::Assets::locate(target))
                    eng::Log::warning("speech script " + source + " line " + std::to_string(line) +
                                      ": choice target " + target + " is no script");
                Load(target, act, name, PEOPLE_NUM::All);
            };
            break;
        case ChoiceAction::NoneAction:
            // Closes the layer even while survivalFlg is set, and the continuation is not run.
            action = [] { EventCharacterModalController::Unload(true); };
            break;
        case ChoiceAction::NormalEnd:
            action = act;
            break;
        }
        table.insert(choice.label, std::move(action));
    }
    ChoiceModalController::Load(std::move(table), PEOPLE_NUM::All);
}

// Must run before FinishStep, which uses the finishAction and survivalFlg that may be changed
// here.
void EventModalController::EndStep(const SpeechScript& script) {
    EventModalManager* manager = EventModalManager::Instance;
    if (!manager && (!script.endActions.empty() || script.SavesPlayer()))
        eng::Log::warning("speech script " + eventPath +
                          ": no EventModalManager; its end actions are dropped");
    for (const auto& a : script.endActions)
        if (eng::Action action = endAction(a, userName); action && manager)
            manager->EndEventActionQueue.push_back(std::move(action));
    // Ends the chain of events: FinishStep finds no continuation, and its unforced Unload is no
    // longer held back by survivalFlg.
    if (script.noneAction) {
        finishAction = {};
        EventCharacterModalController::survivalFlg = false;
    }
    // Queued behind the script's own end actions, so that the save comes after them in the queue.
    if (script.SavesPlayer() && manager)
        manager->EndEventActionQueue.push_back([] { PlayerManager::GetInstance()->SavePlayerData(); });
}

// Runs the continuation and returns true if it asked for another event. The flag is true while
// reading; a Load inside the continuation lowers it, so a flag still true means that nothing
// follows and the window closes.
bool EventModalController::FinishStep() {
    // A copy: the continuation may store a new one while it runs.
    const eng::Action act = finishAction;
    if (act) act();
    if (drawEventModal) {
        // Unforced, so a layer kept by survivalFlg stays open for the next event of the chain.
        EventCharacterModalController::Unload(false);
        CloseModal();
        return false;
    }
    // Raised again for the new script, so that its own end can be told apart in the same way.
    drawEventModal = true;
    return true;
}

// The same ending as in ReadingRoutine, but with no loop to return to, so a further event gets a
// new routine.
void EventModalController::Finish() {
    if (FinishStep()) RequestCoroutine(ReadingRoutine());
}

void EventModalController::CloseModal() {
    waitingForTap_ = false;
    // Gives up the shared state before the screen is unloaded: a Load from a choice then opens a
    // new window, and the later onDestroy of this one leaves that window's state untouched.
    if (current.get() == this) {
        current.reset();
        drawEventModal = false;
    }
    DialogueScreens::Close(SceneName);
}
