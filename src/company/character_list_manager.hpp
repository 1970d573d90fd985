#pragma once
// The base of every character list (the phone book, the employee list): one entry per person
// it shows, kept in step with the roster without rebuilding, reordered by a sort key, filtered,
// and a tap on an entry handed to the panels that show the person. Lives on the object whose
// ScrollList holds the entries; the entries are built from the `statusButton` layout node.
#include "characters/character_status.hpp"
#include "engine/base/json.hpp"
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

#include <functional>
#include <optional>
#include <vector>

namespace eng {
class Object;
}
class ListButton;
class SwitchSortView;

class CharacterListManager : public eng::Component {
public:
    // Sort keys of SortCharacter, by number.
    enum SORT_KEY_STATE {
        Down = 0,
        Technique = 1,
        Charisma = 2,
        Sales = 3,
        Leadership = 4,
        Favorite = 5,
        Role = 6,
        Name = 7,
        Dissatisfaction = 8,
        SortKeyStateNum = 9
    };
    using Filter = std::function<bool(const ListButton*)>;

    // The layout node every entry is built from; it must carry a ListButton.
    eng::Json statusButton;
    // The call panel told about a tapped entry (a component that is a CharacterFocus), or none.
    eng::Handle<eng::Component> fEvent;
    // The search panel's filter (for Find), or none.
    std::function<Filter()> sortTerms;
    eng::Handle<SwitchSortView> switchSortView;
    // Who this list shows; none destroys every entry at the next Initialize.
    std::optional<std::vector<CharacterStatus>> characterStatuses;
    // The live entries in display order.
    std::vector<eng::Handle<ListButton>> buttons;
    // Shown by the derived lists when no entry passes their filter.
    eng::Object* nodata_text = nullptr;

    // Chooses characterStatuses from the roster.
    virtual void SetCharacterList() = 0;
    // Shows the entries for which `filter` holds and hides the others.
    virtual void ButtonEvent(const Filter& filter) = 0;
    virtual void SwitchButtonState() = 0;

    // SetCharacterList, FindClear, the list panel shown, then the entries brought in step.
    void Initialize();
    // One entry per shown person, in roster order for new ones; each person's roster position
    // is written into its Down field; entries of people no longer shown are destroyed.
    void CharactersCheck();
    void CharacterCreate(const CharacterStatus& c);
    // Shows every entry.
    void FindClear();
    // FindClear, then ButtonEvent with the search panel's filter.
    void Find();
    void Forcus(const CharacterStatus& c);
    // Stable sort of the entries by key `i` (SORT_KEY_STATE), ascending when `order` > 0;
    // an unknown key keeps the order. The entry objects follow in the same order.
    void SortCharacter(int i, int order);
    int GetButtonNum() const { return int(buttons.size()); }

    // Whether a sorts before b by key `i` (false for an unknown key).
    static bool SortKeyLess(const CharacterStatus& a, const CharacterStatus& b, int i);

protected:
    // The live entries, in display order.
    std::vector<ListButton*> LiveButtons() const;
};
