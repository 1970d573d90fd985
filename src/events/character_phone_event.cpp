/*
 * Runs the call panel: choosing a person shows a question, accepting it shows two invitations, and
 * either one plays a chain of telephone scripts that finishes in EndCall. The steps are callbacks
 * that run after scripts, message boxes and fades, when the panel may be gone. They therefore
 * carry a handle to the panel and test it before use. Callee checks the roster before a call
 * begins, and Init returns the panel to its state with only the hint showing.
 */
#include "events/character_phone_event.hpp"

#include "characters/character_manager.hpp"
#include "characters/player_manager.hpp"
#include "company/phone_book_controller.hpp"
#include "dialogue/choice_modal_controller.hpp"
#include "dialogue/dialog_box_controller.hpp"
#include "dialogue/event_character_modal_controller.hpp"
#include "dialogue/event_modal_controller.hpp"
#include "dialogue/event_text_file.hpp"
#include "engine/base/log.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/widgets/button.hpp"
#include "engine/ui/widgets/text.hpp"
#include "events/confirm_event_manager.hpp"
#include "frame/fade_contorller.hpp"
#include "persistence/money_utility.hpp"

#include <utility>

namespace {
using PEOPLE = EventCharacterModalController::PEOPLE_NUM;
using TEL = EventTextFile::TELEPHONE_STATE;

void play(TEL script, const std::string& name, eng::Action then) {
    EventModalController::Load(EventTextFile::GetTextPath(script), std::move(then), name, PEOPLE::All);
}

void runChecksAfterHalfDay() {
    if (ConfirmEventManager::Instance) ConfirmEventManager::Instance->RequestCheckEvent(true);
}

int playerMoney() {
    return PlayerManager::GetInstance()->Mystatus.Mydata.Money;
}

// The limit itself still counts: a LiquorStack of 5 allows another round, 4 does not.
bool canDrinkMore() {
    return PlayerManager::GetInstance()->LiquorStack >= CharacterPhoneEvent::liquorDown;
}

eng::Button* buttonAt(eng::Object& root, const char* path) {
    eng::Object* o = root.findChild(path);
    return o ? o->getComponent<eng::Button>() : nullptr;
}
} // namespace

// Parts that are not found stay null, and the other methods test for that. The call button gets no
// listener here, because SetForcusCharacter sets it for each chosen person.
void CharacterPhoneEvent::start() {
    eng::Object& area = object();
    hint = area.findChild("Hint");
    ourParent = area.findChild("CallPanel");
    uiParent = area.findChild("CallPanel/Question");
    tellContent = area.findChild("CallPanel/Content");
    if (eng::Object* text = area.findChild("CallPanel/Question/Explanation"))
        explanation = text->getComponent<eng::Text>();
    if (eng::Object* text = area.findChild("CallPanel/Content/Heading"))
        tellHeading = text->getComponent<eng::Text>();
    toEvent = buttonAt(area, "CallPanel/Question/CallButton");
    invitateButton[InvitationButton] = buttonAt(area, "CallPanel/Content/InviteButton");
    invitateButton[LiquorButton] = buttonAt(area, "CallPanel/Content/DrinkButton");
    if (eng::Button* b = invitateButton[InvitationButton])
        b->onClick.addListener([this] { ToTellCharacterInvitation(); });
    if (eng::Button* b = invitateButton[LiquorButton])
        b->onClick.addListener([this] { ToTellCharacterLiquor(); });
    for (const char* cancel : {"CallPanel/Question/CancelButton", "CallPanel/Content/CancelButton"})
        if (eng::Button* b = buttonAt(area, cancel)) b->onClick.addListener([this] { Init(); });
    Init();
}

void CharacterPhoneEvent::onEnable() {
    Init();
}

void CharacterPhoneEvent::onDisable() {
    if (tellContent) tellContent->setActive(false);
    if (uiParent) uiParent->setActive(false);
}

std::string CharacterPhoneEvent::QuestionText(const std::string& name) {
    return name + "\nに電話を\nかけますか？";
}

std::string CharacterPhoneEvent::HeadingText(const std::string& name) {
    return name + "さんを\n何に誘おう？";
}

// The part pointers are null until start has filled them, so each is tested before use.
void CharacterPhoneEvent::Init() {
    if (tellContent) tellContent->setActive(false);
    if (uiParent) uiParent->setActive(false);
    if (ourParent) ourParent->setActive(false);
    if (hint) hint->setActive(true);
}

void CharacterPhoneEvent::SetForcusCharacter(const CharacterStatus& person) {
    // Must be stored before Callee runs, which looks the person up by this name. When Callee fails
    // it has already closed the panel, so returning is enough.
    forcus = person;
    if (!Callee()) return;
    if (hint) hint->setActive(false);
    if (ourParent) ourParent->setActive(true);
    if (uiParent) uiParent->setActive(true);
    if (tellContent) tellContent->setActive(false);
    if (explanation) explanation->setText(QuestionText(person.Mydata.Name));
    if (tellHeading) tellHeading->setText(HeadingText(person.Mydata.Name));
    if (!toEvent) return;
    // Without this, every further choice of a person would add one more listener to the same
    // button.
    toEvent->onClick.removeAllListeners();
    toEvent->onClick.addListener([this] {
        if (uiParent) uiParent->setActive(false);
        if (tellContent) tellContent->setActive(true);
    });
}

const CharacterStatus* CharacterPhoneEvent::Callee() {
    const CharacterStatus* person = CharacterManager::GetInstance()->Find(forcus.Mydata.Name);
    // Being in the roster is not enough: the role must still be Non, so someone who has joined
    // since the list was built is turned away.
    if (person && person->Mydata.Role == static_cast<int>(RoleState::Non)) return person;
    eng::Log::warning("電話帳の相手が知り合いの中にいません: " + forcus.Mydata.Name);
    Init();
    RefreshList();
    return nullptr;
}

void CharacterPhoneEvent::RefreshList() {
    if (auto* book = object().getComponentInParent<PhoneBookController>()) book->Refresh();
}

void CharacterPhoneEvent::Refuse(int button, const std::string& message) {
    eng::Button* b = invitateButton[std::size_t(button)];
    if (b) b->setInteractable(false);
    // The box may outlive the button, so the callback holds a handle and re-enables the button
    // only if it still exists.
    eng::Handle<eng::Button> again{b};
    DialogBoxController::Load(message, [again] {
        if (eng::Button* shown = again.get()) shown->setInteractable(true);
    });
}

void CharacterPhoneEvent::ToTellCharacterInvitation() {
    const CharacterStatus* person = Callee();
    if (!person) return;
    // The name is copied for the callbacks, which look the person up again instead of keeping a
    // pointer into the roster across the scripts.
    const std::string name = person->Mydata.Name;
    const int pay = person->GetCharacterPay();
    // Money exactly equal to the pay is enough. The same `pay` is carried through the chain and
    // taken at its end.
    if (playerMoney() < pay) {
        Refuse(InvitationButton, name + "さんを納得させるお金を持っていないようだ...");
        return;
    }
    Init();
    eng::Handle<CharacterPhoneEvent> self{this};
    play(TEL::TELEPHONE_INVITATION, name, [self, name, pay] {
        // The answer is decided only after the invitation script has played; a person no longer in
        // the roster counts as a refusal.
        const CharacterStatus* now = CharacterManager::GetInstance()->Find(name);
        if (!now || !now->ApprovalJoinCompany()) {
            play(TEL::TELEPHONE_INVITATION_MISS, name, [self] {
                if (CharacterPhoneEvent* panel = self.get()) panel->EndCall(false);
            });
            return;
        }
        play(TEL::TELEPHONE_INVITATION_SUCCESS, name, [self, name, pay] {
            DialogBoxController::Load(name + "さんが社員になった！", [self, name, pay] {
                const std::string setAside =
                    "給料として" + MoneyUtility::SplitMoney(pay) + "円を確保しておくことにした！";
                DialogBoxController::Load(setAside, [self, name, pay] {
                    // Joining and paying happen together, after both messages, and do not depend
                    // on the panel still existing. Only EndCall needs it.
                    CharacterManager::GetInstance()->AddCharacterToCompany(name);
                    PlayerManager::GetInstance()->WalletUpdate(-pay);
                    if (CharacterPhoneEvent* panel = self.get()) panel->EndCall(false);
                });
            });
        });
    });
}

void CharacterPhoneEvent::ToTellCharacterLiquor() {
    const CharacterStatus* person = Callee();
    if (!person) return;
    if (playerMoney() < DrinkMoney) {
        Refuse(LiquorButton, "飲み会に誘えるほどお金を持っていないようだ...");
        return;
    }
    // Starts the count of a new evening at its first drink, so nothing carries over from an
    // earlier call.
    liquor = 1;
    Init();
    EventCharacterModalController::survivalFlg = true;
    eng::Handle<CharacterPhoneEvent> self{this};
    play(TEL::TELEPHONE_LIQUOR, person->Mydata.Name, [self] {
        FadeContorller::Load(
            [self] {
                if (CharacterPhoneEvent* panel = self.get())
                    panel->ContinueLiquor([self] {
                        if (CharacterPhoneEvent* p = self.get()) p->LiquorClosing();
                    });
            },
            FadeContorller::Normal);
    });
}

// Plays one round and asks whether to go on. "Yes" counts a drink and calls this method again with
// the same `after`; "no" plays the closing line of the loop and then runs `after`. When the
// capacity is too low, `after` runs at once without a question. If the panel disappears during a
// "yes", the chain stops there.
void CharacterPhoneEvent::ContinueLiquor(eng::Action after) {
    if (!canDrinkMore()) {
        if (after) after();
        return;
    }
    const std::string name = forcus.Mydata.Name;
    eng::Handle<CharacterPhoneEvent> self{this};
    play(TEL::TELEPHONE_LIQUOR_LOOP, name, [self, name, after] {
        ChoiceModalController::ChoiceTable answers;
        answers.insert("はい", [self, name, after] {
            play(TEL::TELEPHONE_LIQUOR_LOOP_CONTINUE, name, [self, after] {
                FadeContorller::Load(
                    [self, after] {
                        if (CharacterPhoneEvent* panel = self.get()) {
                            // Counted before the next round checks the capacity, so the drink just
                            // accepted is on the bill even if no further round follows.
                            ++panel->liquor;
                            panel->ContinueLiquor(after);
                        }
                    },
                    FadeContorller::Normal);
            });
        });
        answers.insert("いいえ", [name, after] { play(TEL::TELEPHONE_LIQUOR_LOOP_END, name, after); });
        ChoiceModalController::Load(std::move(answers), PEOPLE::All);
    });
}

void CharacterPhoneEvent::LiquorClosing() {
    const std::string name = forcus.Mydata.Name;
    eng::Handle<CharacterPhoneEvent> self{this};
    // Both endings below pass this same action on. The amount is worked out only when it runs: the
    // first drink and two times "yes" make 3, shown as 3 * 2000 = 6000.
    const eng::Action bill = [self] {
        CharacterPhoneEvent* panel = self.get();
        if (!panel) return;
        const std::string text =
            "飲み代として\n" + MoneyUtility::SplitMoney(panel->liquor * DrinkPrice) + "円支払った。";
        DialogBoxController::Load(text, [self] {
            if (CharacterPhoneEvent* p = self.get()) p->EndCall(true);
        });
    };
    // Asking the capacity again tells why the evening ended. If the player could still drink, the
    // answer was "no" and the end script plays directly; otherwise the script for a player who has
    // had enough comes first.
    if (canDrinkMore()) {
        play(TEL::TELEPHONE_LIQUOR_END, name, bill);
        return;
    }
    play(TEL::TELEPHONE_LIQUOR_LOOP_DOWN, name,
         [name, bill] { play(TEL::TELEPHONE_LIQUOR_END, name, bill); });
}

// The work waits for the fade's callback. The drinking evening passes true to unload the character
// modal before the event checks run, while the invitation passes false.
void CharacterPhoneEvent::EndCall(bool closeCharacters) {
    eng::Log::info("おけ");
    eng::Handle<CharacterPhoneEvent> self{this};
    FadeContorller::Load(
        [self, closeCharacters] {
            if (closeCharacters) EventCharacterModalController::Unload(true);
            // Runs even when the panel is gone; only the list refresh after it needs the panel.
            runChecksAfterHalfDay();
            if (CharacterPhoneEvent* panel = self.get()) panel->RefreshList();
        },
        FadeContorller::Normal);
}
