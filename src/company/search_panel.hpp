#pragma once
// A character list's search on its screen: the list panel "Canvas/Panel" with its 検索 button,
// the search panel "Canvas/Sort" (a SortCharacter) with its search, clear and back buttons, and
// the switch on "Canvas" that shows one of the two. The phone book and the employee list share it.
namespace eng {
class Object;
}
class CharacterListManager;

namespace SearchPanel {

// The layout types a search panel is built from; every screen with one registers them.
void Register();

// Hands `screen`'s search panel and switch to `list` and wires the four buttons (each with the
// button sound); a screen without a search panel is left as it is.
void Attach(eng::Object& screen, CharacterListManager& list);

} // namespace SearchPanel
