#pragma once
// Two panels of one screen of which exactly one is shown.
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"

class SwitchSortView : public eng::Component {
public:
    eng::Handle<eng::Object> view; // the first panel
    eng::Handle<eng::Object> sort; // the second panel

    // Each side only if present.
    void ShowView() { Show(true); }
    void ShowSort() { Show(false); }

private:
    void Show(bool first) {
        if (eng::Object* o = view.get()) o->setActive(first);
        if (eng::Object* o = sort.get()) o->setActive(!first);
    }
};
