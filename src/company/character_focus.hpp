#pragma once
// A panel that shows the person tapped in a character list: the phone book's call panel, the
// employee screen's character panel. Lists reach panels of higher folders through it.
#include "characters/character_status.hpp"

class CharacterFocus {
public:
    virtual ~CharacterFocus() = default;
    virtual void SetForcusCharacter(const CharacterStatus& person) = 0;
};
