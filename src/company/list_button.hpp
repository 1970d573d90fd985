#pragma once
// One entry of a character list: the person it shows and the list it belongs to. Derived
// entries (the phone book's, the employee list's) decide what the label says; a tap hands the
// person to the list, which tells its panels.
#include "characters/character_status.hpp"
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

#include <string>

namespace eng {
class Button;
class Image;
} // namespace eng
class CharacterListManager;

class ListButton : public eng::Component {
public:
    CharacterStatus Status;
    eng::Handle<CharacterListManager> Parent;
    eng::Image* buttonImage = nullptr;
    eng::Button* button = nullptr;

    // Binds the Image and Button on the same object; a tap runs PushThis.
    void awake() override;

    // Shows `c` (and keeps it as Status).
    virtual void SetCharacter(const CharacterStatus& c);
    // Shows the information view `view`; a view the entry does not have leaves the label.
    virtual void SwitchViewStatus(int view) = 0;
    // The button sound, then the list focuses this entry's person.
    virtual void PushThis();

protected:
    void SetLabel(const std::string& text);
};
