#pragma once
// The call panel beside the phone book: asks whether to call the chosen acquaintance, then
// plays one of two calls as a chain of telephone scripts: an invitation to join the company
// (the pay is set aside from the player's money) or an evening out that lasts as long as the
// player's drinking capacity and answers allow.
#include "characters/character_status.hpp"
#include "company/character_focus.hpp"
#include "engine/base/action.hpp"
#include "engine/core/component.hpp"

#include <array>
#include <string>

namespace eng {
class Button;
class Object;
class Text;
} // namespace eng

class CharacterPhoneEvent : public eng::Component, public CharacterFocus {
public:
    static constexpr int DrinkMoney = 10000;
    static constexpr int liquorDown = 5;
    // What one drink of the evening costs on the bill.
    static constexpr int DrinkPrice = 2000;
    static constexpr int InvitationButton = 0;
    static constexpr int LiquorButton = 1;

    CharacterStatus forcus;
    int liquor = 0;

    // Shown while no one is chosen (the phone book hides it when its list is empty).
    eng::Object* hint = nullptr;
    eng::Object* ourParent = nullptr;
    eng::Object* uiParent = nullptr;
    eng::Object* tellContent = nullptr;
    eng::Text* explanation = nullptr;
    // The call content's heading: who is on the line.
    eng::Text* tellHeading = nullptr;
    eng::Button* toEvent = nullptr;
    std::array<eng::Button*, 2> invitateButton{};
    // Finds its parts below its object ("Hint", "CallPanel/Question" …), wires the buttons and
    // hides the panel. At its first frame: a layout adds components before the children.
    void start() override;
    // Every showing starts with no one chosen.
    void onEnable() override;
    void onDisable() override;

    void SetForcusCharacter(const CharacterStatus& person) override;
    void ToTellCharacterInvitation();
    void ToTellCharacterLiquor();
    void ContinueLiquor(eng::Action after);
    // Hides the call content, the panel and the outer panel; the hint comes back.
    void Init();

    // The question asked when a person is chosen, and the heading of the two invitations.
    static std::string QuestionText(const std::string& name);
    static std::string HeadingText(const std::string& name);

private:
    // The chosen person as the roster holds it now, or nullptr (logged, panel closed, the list
    // refreshed) when that person is gone or has joined meanwhile.
    const CharacterStatus* Callee();
    // The phone book around the panel brings its list up to date.
    void RefreshList();
    // When the player cannot pay: the button waits until the message is read.
    void Refuse(int button, const std::string& message);
    void LiquorClosing();
    void EndCall(bool closeCharacters);
};
