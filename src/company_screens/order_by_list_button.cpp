/*
 * Connects the sort and direction buttons to a character list and keeps their colours in line with
 * the choice. A direction press only stores OrderBy; the list is sorted when a key is pressed,
 * with the key's index and that direction.
 */
#include "company_screens/order_by_list_button.hpp"

#include "company/character_list_manager.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/widgets/button.hpp"
#include "engine/ui/widgets/image.hpp"

#include <string>

namespace {
constexpr eng::Color kCyan{0, 1, 1, 1};

void paint(eng::Button* b, eng::Color c) {
    if (!b) return;
    if (auto* image = b->object().getComponent<eng::Image>()) image->setColor(c);
}

// Null when the child or its button is missing; paint and the binding code accept that.
eng::Button* button(eng::Object& root, const std::string& name) {
    eng::Object* o = root.findChild(name);
    return o ? o->getComponent<eng::Button>() : nullptr;
}
} // namespace

void OrderByListButton::start() {
    eng::Handle<OrderByListButton> self(this);
    up = button(object(), "Up");
    down = button(object(), "Down");
    if (up)
        up->onClick.addListener([self] {
            if (OrderByListButton* o = self.get()) o->SetOrder(upper);
        });
    if (down)
        down->onClick.addListener([self] {
            if (OrderByListButton* o = self.get()) o->SetOrder(downer);
        });
    for (int i = 0; i < int(sortButton.size()); ++i) {
        // Key0 to Key8 pass their own number on as the sort key, so the layout's names decide
        // which button sorts by what.
        sortButton[std::size_t(i)] = button(object(), "Key" + std::to_string(i));
        if (eng::Button* b = sortButton[std::size_t(i)])
            b->onClick.addListener([self, i] {
                if (OrderByListButton* o = self.get()) o->SortCharacters(i);
            });
    }
    // Repeated here because an earlier call found nothing bound and painted nothing.
    onEnable();
}

void OrderByListButton::onEnable() {
    if (!up) return; // not bound yet: the first frame paints
    // Ascending order leaves the marked key as it is; the descending branch below clears the key
    // marks.
    if (OrderBy == upper) {
        paint(up, kCyan);
        paint(down, eng::Color::white());
        return;
    }
    for (eng::Button* b : sortButton)
        paint(b, eng::Color::white());
    paint(down, kCyan);
    paint(up, eng::Color::white());
    OrderBy = downer;
}

void OrderByListButton::SortCharacters(int i) {
    // The colours change even when the list is gone.
    if (CharacterListManager* list = cList.get()) list->SortCharacter(i, OrderBy);
    for (eng::Button* b : sortButton)
        paint(b, eng::Color::white());
    paint(sortButton[std::size_t(i)], kCyan);
}

void OrderByListButton::SetOrder(int order) {
    OrderBy = order;
    paint(order == downer ? down : up, kCyan);
    // The opposite button is whitened so that one direction is marked at a time.
    paint(order == downer ? up : down, eng::Color::white());
}
