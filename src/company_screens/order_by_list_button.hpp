#pragma once
// The sort buttons above a character list: nine keys and the two directions. A key sorts the
// list in the chosen direction and is marked cyan; a direction only sets how the next key sorts.
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

#include <array>

namespace eng {
class Button;
}
class CharacterListManager;

class OrderByListButton : public eng::Component {
public:
    static constexpr int upper = 1;
    static constexpr int downer = -1;

    eng::Button* up = nullptr;
    eng::Button* down = nullptr;
    std::array<eng::Button*, 9> sortButton{};
    eng::Handle<CharacterListManager> cList;
    int OrderBy = upper;

    // Binds the buttons, which the layout creates after this component.
    void start() override;
    void onEnable() override;
    void SortCharacters(int i);
    void SetOrder(int order);
};
