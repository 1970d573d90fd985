#pragma once
// The phone book "Phonebook": the acquaintances outside the company as a list beside the call
// panel, with a search panel to narrow the list. Opened from the action menu once, afterwards
// shown and hidden; every showing brings the list in step with the roster and switches the map
// camera off while it is up.
#include "frame/scene_controller.hpp"

#include <array>

namespace eng {
class Button;
class Object;
class ScrollList;
} // namespace eng
class PhonebookCharaList;

class PhoneBookController : public SceneController {
public:
    static constexpr const char* Myname = "Phonebook";
    // The entry template, a node of the screen's layout.
    static constexpr const char* ButtonTemplate = "Prefab/PhoneCharacterButton";

    PhonebookCharaList* list = nullptr;
    // The call area beside the list (its panel is a CharacterFocus); hidden while the list is empty.
    eng::Object* details = nullptr;
    // Shown when the list has no entry.
    eng::Object* nonData = nullptr;
    // Page the list up and down: the terminal and the driver cannot drag it.
    std::array<eng::Button*, 2> pageButtons{};

    // The screen and the layout types it is built from.
    static void Register();

    void awake() override;
    void Loaded() override;
    void onEnable() override;
    void onDisable() override;
    // The page buttons can be pressed only while there is more of the list that way.
    void update(float dt) override;

    // Hides the phone book (its close button).
    void Close();
    // Brings the shown list in step with the roster (after a call, or when a tapped entry's
    // person has gone).
    void Refresh();

    // Scrolls the list by one view: −1 up, +1 down.
    void PageList(int direction);

private:
    void ShowEmptyMarker();
    eng::ScrollList* scroll_ = nullptr;
};
