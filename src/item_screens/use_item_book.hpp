#pragma once
// The scene of reading a book: the player (or an employee) reads, the result is told, and
// behind a fade the event window closes and the book takes effect.
#include "engine/base/action.hpp"
#include "item_screens/use_item.hpp"

#include <string>

class UseItemBook {
public:
    // `name` is the employee's name for an employee, the book's display name for the player.
    static void Play(UseItem::USE_TARGET_STATE target, const std::string& name, UseItem::PEOPLE_NUM people,
                     std::string message, eng::Action effect);
};
