#pragma once
// The two panels of a character list's screen: the list itself or its search panel; exactly
// one is shown.
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace eng {
class Object;
}

class SwitchSortView : public eng::Component {
public:
    eng::Handle<eng::Object> view;
    eng::Handle<eng::Object> sort;

    void ShowView();
    void ShowSort();

private:
    void Show(bool list);
};
