#pragma once
// The list of what the player holds ("ItemListView"), opened from the action menu: a name and
// a count per item. Loaded once, then shown and hidden; it is rebuilt each time it is shown.
#include "engine/base/action.hpp"
#include "engine/core/component.hpp"
#include "frame/scene_controller.hpp"

#include <string>

namespace eng {
class Object;
class Text;
} // namespace eng

// One row: the item's name and count.
struct ThingAtHand {
    eng::Text* itemName = nullptr;
    eng::Text* itemNum = nullptr;
};

class ItemListViewManager {
public:
    static constexpr const char* RowTemplate = "Prefab/ThingAtHand";
    static constexpr const char* NoItemText = "所持アイテム無し";

    eng::Object* content = nullptr;

    // One row per held item in inventory order.
    void Rebuild();
};

class ItemListViewController : public SceneController {
public:
    static constexpr const char* Myname = "ItemListView";
    static constexpr const char* EmptyText = "所持しているアイテムはありません!";

    ItemListViewManager list;

    // Loads the view on top; `callback` runs once it is up.
    static void Load(eng::Action callback);

    void Loaded() override;
    void onEnable() override;
    void onDisable() override;

private:
    void Refresh();
    bool loaded_ = false;
};
