#pragma once
// The search panel of a character list: ranges for five abilities, the emphasis, the workplace,
// a name, and on the employee list the role and the boss; turned into one filter for the list.
#include "company/character_list_manager.hpp"
#include "company/sort_terms.hpp"
#include "engine/core/component.hpp"

#include <array>
#include <utility>

namespace eng {
class Dropdown;
class InputField;
} // namespace eng

class SortCharacter : public eng::Component {
public:
    // The five range pairs (low, high) in SortTerms::RangeAbilities order.
    std::array<std::pair<eng::InputField*, eng::InputField*>, 5> ranges{};
    eng::Dropdown* personal = nullptr;
    eng::Dropdown* work = nullptr;
    eng::InputField* cName = nullptr;
    eng::Dropdown* role = nullptr;     // absent on panels without it
    eng::Dropdown* bossName = nullptr; // absent on panels without it

    void start() override;
    // Fills the choices (at the first frame only) and wires the range pairs.
    void Initialize();
    // The combined filter; rewrites the range fields as it reads them.
    CharacterListManager::Filter GetSortTerms();
    // Empties the range and name fields; the choices keep their captions.
    void Reset();
    // The end of editing either field of a pair.
    void RetouchInputText(std::size_t pair);

private:
    void Bind();
    bool initialized_ = false;
};
