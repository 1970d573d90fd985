#pragma once
// The character panel: one member's levels, emphasis, role and boss. On the employee screen it
// edits role and boss and dismisses or gives an item to the member; in the organisation chart
// it only shows them. "Focus" misspelt.
#include "characters/character_status.hpp"
#include "company/character_focus.hpp"
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

#include <array>
#include <functional>
#include <string>

namespace eng {
class Button;
class Dropdown;
class Object;
class Text;
} // namespace eng

class ForcusCharacter : public eng::Component, public CharacterFocus {
public:
    static constexpr const char* RedText = "<color=#FF0000>";
    static constexpr const char* WhiteText = "<color=#FFFFFF>";
    static constexpr const char* EndPaint = "</color>";
    static constexpr const char* AppliedText = "設定を反映しました。";
    static constexpr const char* NoBossText = "上司無し";

    // The screen part hidden while an event about the member plays.
    eng::Handle<eng::Object> parent;
    // The member shown.
    CharacterStatus forcus;
    // Editable panel: a press while this returns true is a dispatch selection instead.
    std::function<bool(const CharacterStatus&)> selection;
    // Editable panel: the member's entry changed (role, boss) or left (dismissal).
    std::function<void(const std::string&)> changed;
    std::function<void(const std::string&)> dismissed;
    bool editable = false;

    void start() override;
    void onEnable() override;

    void SetForcusCharacter(const CharacterStatus& member) override;
    void SetStatus();
    std::string GetStatusText(int ability) const;
    void SetRoleDropDown();
    void SetBossDropDown();
    void SetRole();
    void Dismissal();
    void ItemUse();

private:
    void Bind();
    bool bound_ = false;
    std::array<eng::Text*, 5> status_{};
    eng::Text* myname_ = nullptr;
    eng::Text* personal_ = nullptr;
    eng::Text* bossText_ = nullptr;
    eng::Text* roleText_ = nullptr;
    eng::Dropdown* bossDrop_ = nullptr;
    eng::Dropdown* roleDrop_ = nullptr;
    eng::Object* apply_ = nullptr;
    eng::Object* dismissal_ = nullptr;
    eng::Object* itemUse_ = nullptr;
};
