/*
 * Builds an acquaintance's label for one of two views and remembers the view, so that a newly set
 * person is drawn in the one already shown.
 */
#include "company/phone_character_button.hpp"

#include "characters/character_manager.hpp"

#include <algorithm>

namespace {
std::string level(const CharacterStatus& c, AbilityNumber number) {
    return std::to_string(c.LevelOf(number));
}
} // namespace

void PhoneCharacterButton::SetCharacter(const CharacterStatus& c) {
    // Must come first: SwitchViewStatus draws from the Status stored here.
    ListButton::SetCharacter(c);
    SwitchViewStatus(shownView_);
}

std::string PhoneCharacterButton::LabelText(const CharacterStatus& c, int view) {
    const std::string name = "名前:" + c.Mydata.Name + "\n";
    // Any view other than 0 gets the second text; SwitchViewStatus lets only 0 and 1 through.
    if (view == 0)
        return name + "技術力:" + level(c, AbilityNumber::Technique) + "\n" +
               "営業力:" + level(c, AbilityNumber::Sales) + "\n" +
               "好感度:" + level(c, AbilityNumber::Favorite);
    // Stored records are normalised to 0..3; the clamp only guards the table.
    const auto& names = CharacterManager::AbilityName;
    // A value of -1 would read as the first name, one past the end as the last.
    const std::string emphasis = names[std::size_t(std::clamp(c.Mydata.Personal, 0, int(names.size()) - 1))];
    return name + "魅  力:" + level(c, AbilityNumber::Charisma) + "\n" +
           "統率力:" + level(c, AbilityNumber::Leadership) + "\n" + "性格:" + "\n" + emphasis + "重視";
}

void PhoneCharacterButton::SwitchViewStatus(int view) {
    if (view != 0 && view != 1) return;
    shownView_ = view;
    SetLabel(LabelText(Status, view));
}
