#include "company/search_panel.hpp"

#include "company/character_list_manager.hpp"
#include "company/sort_character.hpp"
#include "company/switch_sort_view.hpp"
#include "engine/core/object.hpp"
#include "frame/sound_manager.hpp"
#include "ui/layout_types.hpp"

#include <functional>
#include <utility>

namespace {
void wire(eng::Object& screen, const char* path, std::function<void()> act) {
    LayoutTypes::OnButton(screen, path, [act = std::move(act)] {
        if (SoundManager::Instance) SoundManager::Instance->RequestSE(SoundManager::SE::Button);
        act();
    });
}
} // namespace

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
    const eng::Handle<SortCharacter> panel(sort);
    const eng::Handle<SwitchSortView> switcher(views);
    const eng::Handle<CharacterListManager> shown(&list);
    list.sortTerms = [panel] {
        SortCharacter* s = panel.get();
        return s ? s->GetSortTerms() : CharacterListManager::Filter{};
    };
    wire(screen, "Canvas/Panel/SearchButton", [switcher] {
        if (SwitchSortView* v = switcher.get()) v->ShowSort();
    });
    wire(screen, "Canvas/Sort/FindButton", [switcher, shown] {
        if (SwitchSortView* v = switcher.get()) v->ShowView();
        if (CharacterListManager* l = shown.get()) l->Find();
    });
    wire(screen, "Canvas/Sort/ResetButton", [panel] {
        if (SortCharacter* s = panel.get()) s->Reset();
    });
    wire(screen, "Canvas/Sort/BackButton", [switcher] {
        if (SwitchSortView* v = switcher.get()) v->ShowView();
    });
}
