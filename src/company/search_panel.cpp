/*
 * Connects a list screen's search form, its panel switch and its list, and lets four buttons drive
 * them. The search and back buttons move between the two panels, the reset button empties the
 * form's text fields, and the find button returns to the list before calling Find. The list gets
 * no stored filter but a function that reads the form whenever it is called.
 */
#include "company/search_panel.hpp"

#include "company/character_list_manager.hpp"
#include "company/sort_character.hpp"
#include "company/switch_sort_view.hpp"
#include "engine/core/object.hpp"
#include "ui/layout_types.hpp"

#include <utility>

void SearchPanel::Register() {
    LayoutTypes::Plain<SortCharacter>("SortCharacter");
    LayoutTypes::Plain<SwitchSortView>("SwitchSortView");
}

void SearchPanel::Attach(eng::Object& screen, CharacterListManager& list) {
    auto* sort = screen.getComponentInChildren<SortCharacter>(true);
    auto* views = screen.getComponentInChildren<SwitchSortView>(true);
    if (!sort || !views) return;
    views->view = screen.findChild("Canvas/Panel");
    views->sort = &sort->object();
    list.switchSortView = views;
    // These callbacks outlive this call, so they hold handles and test each one before use instead
    // of keeping raw pointers.
    const eng::Handle<SortCharacter> panel(sort);
    const eng::Handle<SwitchSortView> switcher(views);
    const eng::Handle<CharacterListManager> shown(&list);
    list.sortTerms = [panel] {
        SortCharacter* s = panel.get();
        return s ? s->GetSortTerms() : CharacterListManager::Filter{};
    };
    LayoutTypes::OnButtonWithSound(screen, "Canvas/Panel/SearchButton", [switcher] {
        if (SwitchSortView* v = switcher.get()) v->ShowSort();
    });
    LayoutTypes::OnButtonWithSound(screen, "Canvas/Sort/FindButton", [switcher, shown] {
        if (SwitchSortView* v = switcher.get()) v->ShowView();
        if (CharacterListManager* l = shown.get()) l->Find();
    });
    LayoutTypes::OnButtonWithSound(screen, "Canvas/Sort/ResetButton", [panel] {
        if (SortCharacter* s = panel.get()) s->Reset();
    });
    LayoutTypes::OnButtonWithSound(screen, "Canvas/Sort/BackButton", [switcher] {
        if (SwitchSortView* v = switcher.get()) v->ShowView();
    });
}
