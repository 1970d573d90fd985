/*
 * Keeps the entry objects of a character list matched to the roster, and sorts and filters them.
 * Initialize lets the derived list choose characterStatuses, then CharactersCheck reuses, creates
 * or destroys entries to fit that choice. `buttons` carries the display order between these steps;
 * it stores handles, so existing entries are reached through LiveButtons, which leaves out those
 * whose objects are gone. Sorting rewrites both `buttons` and the child order of the objects, and
 * the two must agree.
 */
#include "company/character_list_manager.hpp"

#include "characters/character_manager.hpp"
#include "company/character_focus.hpp"
#include "company/list_button.hpp"
#include "company/switch_sort_view.hpp"
#include "dialogue/dialogue_screens.hpp"
#include "engine/base/log.hpp"
#include "engine/core/object.hpp"

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>

namespace {
// Every branch returns the same pair type, number first and text second, so one comparison serves
// all keys. Numeric keys leave the text empty; Name fixes the number at 0, so the strings decide.
auto sortKey(const CharacterStatus& c, int i) {
    const CharacterData& d = c.Mydata;
    using Key = CharacterListManager::SORT_KEY_STATE;
    switch (i) {
    case Key::Down:
        return std::pair(d.Down, std::string());
    case Key::Technique:
    case Key::Charisma:
    case Key::Sales:
    case Key::Leadership:
    case Key::Favorite:
        // Keys 1 to 5 map onto Level[0] to Level[4]: Leadership is 4 and reads Level[3]. The enum
        // and the order of Level must change together.
        return std::pair(c.Level[std::size_t(i - Key::Technique)], std::string());
    case Key::Role:
        return std::pair(d.Role, std::string());
    case Key::Name:
        return std::pair(0, d.Name);
    case Key::Dissatisfaction:
        return std::pair(d.Dissatisfaction, std::string());
    default:
        return std::pair(0, std::string());
    }
}
} // namespace

bool CharacterListManager::SortKeyLess(const CharacterStatus& a, const CharacterStatus& b, int i) {
    return sortKey(a, i) < sortKey(b, i);
}

std::vector<ListButton*> CharacterListManager::LiveButtons() const {
    std::vector<ListButton*> out;
    out.reserve(buttons.size());
    for (const auto& handle : buttons)
        if (ListButton* b = handle.get(); b && !b->object().destroyed()) out.push_back(b);
    return out;
}

// An empty vector in characterStatuses still goes through CharactersCheck, which destroys the
// entries as unmatched; only an unset one takes the direct way below.
void CharacterListManager::Initialize() {
    SetCharacterList();
    FindClear();
    if (SwitchSortView* view = switchSortView.get()) view->ShowView();
    if (characterStatuses) {
        CharactersCheck();
        return;
    }
    for (ListButton* b : LiveButtons())
        b->object().destroy();
    buttons.clear();
}

void CharacterListManager::CharactersCheck() {
    if (!characterStatuses) return;
    // Who is shown, by name and role: two people of one name are two entries, and a member
    // never takes the entry of an acquaintance who shares the name.
    std::map<std::pair<std::string, int>, int> wanted;
    for (const CharacterStatus& s : *characterStatuses)
        ++wanted[{s.Mydata.Name, s.Mydata.Role}];
    // Entries not yet matched to a person, by name, first entry first.
    std::unordered_multimap<std::string, std::size_t> unmatched;
    const std::vector<ListButton*> live = LiveButtons();
    for (std::size_t at = 0; at < live.size(); ++at)
        unmatched.emplace(live[at]->Status.Mydata.Name, at);
    std::vector<bool> kept(live.size(), false);
    // New entries are appended here by CharacterCreate; the kept ones go in front below.
    buttons.clear();

    std::vector<CharacterStatus>& roster = CharacterManager::GetInstance()->CharacterStatuses;
    std::unordered_map<std::string, int> seen;
    int k = 0;
    for (CharacterStatus& c : roster) {
        // Counted for each roster person, shown or not, and before SetCharacter, so the entry
        // receives the position just written.
        c.Mydata.Down = k++;
        if (++seen[c.Mydata.Name] == 2) eng::Log::warning("同じ名前の人物が複数います: " + c.Mydata.Name);
        const auto shown = wanted.find({c.Mydata.Name, c.Mydata.Role});
        if (shown == wanted.end() || shown->second == 0) continue;
        --shown->second;
        // The earliest unmatched entry of that name.
        auto [first, last] = unmatched.equal_range(c.Mydata.Name);
        // An unordered container promises no order among equal names, so the lowest index is
        // searched for. With no entry of that name, first equals last and `best` stays at last.
        auto best = first;
        for (auto it = first; it != last; ++it)
            if (it->second < best->second) best = it;
        if (best != last) {
            kept[best->second] = true;
            live[best->second]->SetCharacter(c);
            unmatched.erase(best);
        } else {
            CharacterCreate(c);
        }
    }
    // Kept entries hold their display order and new ones follow: with C, A, B on display, A gone
    // and D new, the result is C, B, D.
    std::vector<eng::Handle<ListButton>> order;
    for (std::size_t at = 0; at < live.size(); ++at) {
        if (kept[at])
            order.emplace_back(live[at]);
        else
            live[at]->object().destroy();
    }
    order.insert(order.end(), buttons.begin(), buttons.end());
    buttons = std::move(order);
}

// Appends to `buttons`, which is why CharactersCheck empties it first. If the template lacks a
// ListButton, the object just made is destroyed and the person gets no entry.
void CharacterListManager::CharacterCreate(const CharacterStatus& c) {
    eng::Object* made = DialogueScreens::Instantiate(statusButton, &object());
    ListButton* entry = made ? made->getComponent<ListButton>() : nullptr;
    if (!entry) {
        eng::Log::error("list entry template has no ListButton");
        if (made) made->destroy();
        return;
    }
    entry->Parent = this;
    entry->SetCharacter(c);
    buttons.emplace_back(entry);
}

void CharacterListManager::FindClear() {
    for (ListButton* b : LiveButtons())
        b->object().setActive(true);
}

void CharacterListManager::Find() {
    FindClear();
    if (sortTerms) ButtonEvent(sortTerms());
}

void CharacterListManager::Forcus(const CharacterStatus& c) {
    if (auto* panel = dynamic_cast<CharacterFocus*>(fEvent.get())) panel->SetForcusCharacter(c);
}

void CharacterListManager::SortCharacter(int i, int order) {
    if (i < 0 || i >= SortKeyStateNum) return;
    std::vector<ListButton*> sorted = LiveButtons();
    std::stable_sort(sorted.begin(), sorted.end(), [i, order](const ListButton* a, const ListButton* b) {
        // Descending order swaps the arguments instead of negating the result: the comparison
        // stays strict, as the sort requires, and equal entries keep their order in both
        // directions.
        return order > 0 ? SortKeyLess(a->Status, b->Status, i) : SortKeyLess(b->Status, a->Status, i);
    });
    buttons.assign(sorted.begin(), sorted.end());
    // Moving each entry to the last place in turn leaves them in sorted order, behind any other
    // children.
    const int last = int(object().children().size()) - 1;
    for (ListButton* b : sorted)
        b->object().setSiblingIndex(last);
}
