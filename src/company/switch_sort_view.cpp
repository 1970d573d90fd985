/*
 * Shows either the list or the search form by giving the two objects opposite active states.
 */
#include "company/switch_sort_view.hpp"

#include "engine/core/object.hpp"

void SwitchSortView::ShowView() {
    Show(true);
}

void SwitchSortView::ShowSort() {
    Show(false);
}

void SwitchSortView::Show(bool list) {
    if (eng::Object* v = view.get()) v->setActive(list);
    if (eng::Object* s = sort.get()) s->setActive(!list);
}
