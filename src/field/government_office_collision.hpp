#pragma once
// The city hall, the game's help desk: the clerk greets the player and offers a tree of
// question menus; each topic plays a short explanation and returns to its menu. No time passes.
#include "dialogue/choice_modal_controller.hpp"
#include "dialogue/event_text_file.hpp"
#include "engine/base/action.hpp"
#include "field/field_collision_base.hpp"

#include <array>
#include <string>
#include <variant>
#include <vector>

class GovernmentOfficeCollision : public FieldCollisionBase {
public:
    enum class MENU_STATE {
        FirstQuestion,
        FoundingQuestion,
        StatusQuestion,
        TimeMoneyQuestion,
        MenuButtonQuestion,
        ActionQuestion,
        CompanyInfomationQuestion,
        FacilityObjectQuestion,
        FacilityObjectHouseQuestion,
        MenuStateNum
    };
    // Leaving the city hall (the target of "わかった！" on the first menu).
    struct Leave {};
    // One entry: a topic script or another menu.
    struct Entry {
        const char* label;
        std::variant<EventTextFile::TextFileId, MENU_STATE> target;
    };
    struct Menu {
        std::vector<Entry> entries;
        std::variant<Leave, MENU_STATE> back; // what "わかった！" goes to
    };

    static constexpr const char* CharaName = "Y員";
    static constexpr const char* GotIt = "わかった！";
    // Shown on the first menu only while the player has not founded a company.
    static constexpr const char* FoundingEntry = "起業について";

    // `finish` runs when the player leaves; none for the map and the building list.
    explicit GovernmentOfficeCollision(eng::Action finish = {});

    // The table of the menu now shown.
    ChoiceModalController::ChoiceTable buttonDict;
    eng::Action finishAction;

    void RequestEnterEvent(eng::Object& transform) override;

    // Empties buttonDict, fills it with the menu's entries and "わかった！" and shows it.
    void ShowMenu(MENU_STATE menu);

    // The entries of a menu in display order, as the player's standing decides them, without
    // "わかった！".
    static std::vector<Entry> Entries(MENU_STATE menu);
    static const Menu& MenuData(MENU_STATE menu);

private:
    void PlayTopic(const EventTextFile::TextFileId& script, MENU_STATE menu);
    void LeaveOffice();
};
