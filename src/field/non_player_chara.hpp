#pragma once
// One person standing on a field map: the figure with the person's name and a speech bubble,
// and the encounter when the avatar walks into it, with the menu of things to do together.
#include "characters/character_status.hpp"
#include "dialogue/choice_modal_controller.hpp"
#include "engine/base/color.hpp"
#include "engine/base/geometry.hpp"
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "field/figure_model.hpp"

#include <string>

namespace eng {
class Object;
}

class NonPlayerChara : public eng::Component {
public:
    // The player must have more than this for meal and drink offers.
    static constexpr int DrinkingMoney = 10000;
    static constexpr int FieldEventChoiceCount = 3;
    static constexpr int CompanyEventChoiceCount = 5;
    static constexpr float MahjongPercentage = 0.3f;
    // Dissatisfaction from which the red bubble shows and the member only talks about it.
    static constexpr int DissatisfiedValue = 50;
    static constexpr eng::Color DissatisfiedBubble{0.90f, 0.15f, 0.15f, 1};
    static constexpr eng::Color StoryBubble{0.10f, 0.85f, 0.95f, 1};

    static constexpr const char* TalkChoice = "雑談をする";
    static constexpr const char* DrinkChoice = "お酒に誘う";
    static constexpr const char* NothingChoice = "用事はない";
    static constexpr const char* DutiesChoice = "業務の話をする";
    static constexpr const char* MealChoice = "食事に誘う";
    static constexpr const char* MahjongChoice = "麻雀に誘う";
    static constexpr const char* WinChoice = "勝ちにいく";
    static constexpr const char* LoseChoice = "負けにいく";
    static constexpr const char* MealText = "食費代として\n4, 000円支払った。";
    static constexpr const char* DrinkText = "飲み代として\n6,000円支払った。";

    CharacterStatus myStatus;
    // The menu, kept between encounters.
    ChoiceModalController::ChoiceTable choiceEventDict;
    // An encounter is in progress.
    bool hitEnterFlg = false;
    FigureModel::Parts figure;
    eng::Handle<eng::Object> bubble;

    // A hidden figure below `parent` at `position` (on the ground), solid for the avatar.
    static NonPlayerChara& CreateFigure(eng::Object& parent, eng::Vec3 position, int slot);

    void awake() override;

    // Shows the figure as `status`.
    void SetStatus(const CharacterStatus& status);
    void Hide();
    void CheckBubble();
    bool BubbleShown() const;
    eng::Color BubbleColor() const;

    // The avatar touched the figure.
    void RequestCheckEvent();
    void RequestFieldEvent();
    void RequestCompanyEvent();
    void DefaultCompanyEvent();
    void RequestMahjong();
    // A random number between 0 and levelPar + 0.5 (both ends possible), logged.
    static float CalcPar(float levelPar);
    void EndMahjongEvent(const std::string& state, eng::Action effect);
    void AddRequestEvent(const std::string& choice, const std::string& state,
                         const std::string& dialogText = {});
    // An activity: half a day, the dissatisfaction halved, the script, then the end fade.
    void RequestEvent(const std::string& state);
    void RequestDialogEvent(const std::string& state, const std::string& dialogText);
    void EndEventProcess();

    // Discards the kept menu where it no longer fits the half-day or the player's money.
    void RefreshMenuCache();
    bool IsMember() const { return myStatus.Mydata.Role > 0; }
    const std::string& Name() const { return myStatus.Mydata.Name; }

private:
    // Plays the greeting, then clears the encounter mark and offers the menu.
    void Greet(const std::string& greeting);
    // A script with the person that ends the encounter without spending time.
    void PlayNothing(const std::string& script);
};
