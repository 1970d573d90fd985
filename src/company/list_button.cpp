/*
 * Ties a list entry's person, label and tap together: awake binds the button first, since labels
 * and taps go through it, and a tap passes the stored Status to the parent list.
 */
#include "company/list_button.hpp"

#include "company/character_list_manager.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/widgets/button.hpp"
#include "engine/ui/widgets/image.hpp"
#include "frame/sound_manager.hpp"

void ListButton::awake() {
    buttonImage = object().getComponent<eng::Image>();
    button = object().getComponent<eng::Button>();
    if (button) button->onClick.addListener([this] { PushThis(); });
}

void ListButton::SetCharacter(const CharacterStatus& c) {
    Status = c;
    object().setName(c.Mydata.Name);
}

void ListButton::PushThis() {
    if (SoundManager::Instance) SoundManager::Instance->RequestSE(SoundManager::SE::Button);
    // With no list behind Parent the tap only makes its sound.
    if (CharacterListManager* list = Parent.get()) list->Forcus(Status);
}

void ListButton::SetLabel(const std::string& text) {
    if (button) button->setLabel(text);
}
