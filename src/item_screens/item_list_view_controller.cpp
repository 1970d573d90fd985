/*
 * Fills the held-item list and keeps the field camera in step with it. Loaded finds the widgets
 * and does the first refresh; later refreshes come from onEnable. Each one rebuilds the rows and
 * turns the camera off, and onDisable turns it back on.
 */
#include "item_screens/item_list_view_controller.hpp"

#include "dialogue/dialog_box_controller.hpp"
#include "dialogue/dialogue_hooks.hpp"
#include "dialogue/dialogue_screens.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/widgets/button.hpp"
#include "engine/ui/widgets/scroll_list.hpp"
#include "engine/ui/widgets/text.hpp"
#include "items/item_manager.hpp"

#include <vector>

namespace {
eng::Text* childText(eng::Object& row, const char* name) {
    eng::Object* o = row.findChild(name);
    return o ? o->getComponent<eng::Text>() : nullptr;
}

void fillRow(eng::Object& row, const std::string& name, const std::string& count) {
    ThingAtHand thing{childText(row, "ItemName"), childText(row, "Num")};
    if (thing.itemName) thing.itemName->setText(name);
    if (thing.itemNum) thing.itemNum->setText(count);
}
} // namespace

// Without a template the old rows are still cleared and the list stays blank. A missing manager
// and a missing record array both give the single NoItemText row.
void ItemListViewManager::Rebuild() {
    if (!content) return;
    // Walks a copy, because destroying a child may change the container's own list of children.
    for (eng::Object* child : std::vector<eng::Object*>(content->children()))
        child->destroy();
    const auto rowTemplate = DialogueScreens::Template(ItemListViewController::Myname, RowTemplate);
    if (!rowTemplate) return;
    const ItemManager* m = ItemManager::Instance;
    const auto records = m ? m->ItemData.GetItemDataArray() : std::nullopt;
    if (!records) {
        if (eng::Object* row = DialogueScreens::Instantiate(*rowTemplate, content))
            fillRow(*row, NoItemText, "");
    } else {
        for (const ItemDataBase& record : *records)
            if (eng::Object* row = DialogueScreens::Instantiate(*rowTemplate, content))
                fillRow(*row, ItemData::GetItemName(record.Name).value_or(""),
                        std::to_string(record.Count) + "個");
    }
    if (auto* scroll = content->getComponent<eng::ScrollList>()) scroll->relayout();
}

void ItemListViewController::Load(eng::Action callback) {
    DialogueScreens::Open(Myname, std::move(callback));
}

void ItemListViewController::Loaded() {
    list.content = object().findChild("Canvas/Panel/Scroll");
    if (eng::Object* o = object().findChild("Canvas/Panel/CloseButton"))
        if (auto* b = o->getComponent<eng::Button>()) {
            eng::Object* self = &object();
            b->onClick.addListener([self] { self->setActive(false); });
        }
    // Set only after `content` is known: an onEnable that comes before Loaded must not refresh a
    // list that has no container yet.
    loaded_ = true;
    Refresh();
}

void ItemListViewController::onEnable() {
    if (loaded_) Refresh();
}

void ItemListViewController::onDisable() {
    DialogueHooks::CallFieldCameraActive(true);
}

// With nothing held, a message follows and its dismissal hides the view. The callback keeps a
// handle, since the view may be gone by then.
void ItemListViewController::Refresh() {
    list.Rebuild();
    DialogueHooks::CallFieldCameraActive(false);
    const ItemManager* m = ItemManager::Instance;
    if (m && !m->ItemData.ItemList.empty()) return;
    eng::Handle<eng::Object> view(&object());
    DialogBoxController::Load(EmptyText, [view] {
        if (eng::Object* o = view.get()) o->setActive(false);
    });
}
