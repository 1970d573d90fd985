/*
 * Builds the organisation chart as a flat run of rows and folds it by switching rows on and off.
 * Loaded finds the layout objects and then calls onEnable itself, because onEnable does nothing
 * until loaded_ is set; each later enabling rebuilds the rows through Init. Parent and child are
 * linked by indices into characters_, which the mark buttons pass to OnClick and SetActiveChild
 * follows down the tree.
 */
#include "company_screens/company_hierarchy_controller.hpp"

#include "characters/character_manager.hpp"
#include "company/organization.hpp"
#include "company_screens/forcus_character.hpp"
#include "dialogue/dialogue_hooks.hpp"
#include "dialogue/dialogue_screens.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/widgets/button.hpp"
#include "engine/ui/widgets/image.hpp"
#include "engine/ui/widgets/scroll_list.hpp"
#include "engine/ui/widgets/text.hpp"
#include "ui/layout_types.hpp"

void CompanyHierarchyController::Loaded() {
    content_ = object().findChild("Canvas/Panel/Scroll");
    if (eng::Object* panel = object().findChild("Canvas/Forcus")) {
        forcus_ = panel->getComponent<ForcusCharacter>();
        if (!forcus_) forcus_ = panel->addComponent<ForcusCharacter>();
        panel->setActive(false);
    }
    LayoutTypes::CloseOnButton(object(), "Canvas/Panel/CloseButton");
    loaded_ = true;
    onEnable();
}

void CompanyHierarchyController::onEnable() {
    if (!loaded_) return;
    DialogueHooks::CallFieldCameraActive(false);
    Init();
}

void CompanyHierarchyController::onDisable() {
    // The character panel is hidden along with the chart, so the next opening doesn't start with
    // the previous member on show.
    if (forcus_) forcus_->object().setActive(false);
    DialogueHooks::CallFieldCameraActive(true);
}

void CompanyHierarchyController::Init() {
    if (!content_) return;
    // The loop walks a copy of the child list, so destroying a child can't disturb the iteration.
    for (eng::Object* child : std::vector<eng::Object*>(content_->children()))
        child->destroy();
    characters_.clear();
    const auto entry = DialogueScreens::Template(Myname, EntryTemplate);
    if (!entry) return;
    CharacterManager* roster = CharacterManager::GetInstance();
    const std::vector<Organization::ChartRow> rows = Organization::ChartOrder(roster->CharacterStatuses);
    // Each entry's reports are the rows after it one level deeper, up to the next row at its depth.
    std::vector<std::size_t> open;
    for (const Organization::ChartRow& r : rows) {
        const CharacterStatus* member = roster->Find(r.name);
        eng::Object* row = member ? DialogueScreens::Instantiate(*entry, content_) : nullptr;
        // A skipped row gets no entry, and the index is taken after this test, so indices and
        // entries stay in step.
        if (!row) continue;
        row->setName(r.name);
        const std::size_t index = characters_.size();
        // The stack holds the path from the root to the latest row. For depths 0, 1, 2, 1 the last
        // row pops the entries at depths 2 and 1 and becomes a child of the one at depth 0.
        while (!open.empty() && characters_[open.back()].depth >= r.depth)
            open.pop_back();
        if (!open.empty()) characters_[open.back()].Children.push_back(index);
        open.push_back(index);
        characters_.push_back({row, r.name, r.depth, {}, false});
        // Red and green rise with depth: depth 2 gives 0.5 red and 0.75 green, with blue and alpha
        // at 1.
        if (auto* image = row->getComponent<eng::Image>())
            image->setColor({r.depth * 0.25f, 0.5f + r.depth * 0.125f, 1, 1});
        if (auto* b = row->getComponent<eng::Button>())
            b->setLabel(Organization::ChartText(*member, r.depth));
        eng::Object* mark = row->findChild("Mark");
        if (mark) {
            mark->setActive(r.hasChildren);
            if (auto* b = mark->getComponent<eng::Button>()) {
                b->setLabel(CollapsedMark);
                // The callback keeps an index, not a reference, because characters_ may reallocate
                // while later rows are added.
                b->onClick.addListener([this, index] { OnClick(index); });
            }
        }
        // The callback owns a copy, since the roster can change while the chart is open; the panel
        // therefore shows the member as of the last Init.
        const CharacterStatus shown = *member;
        if (auto* b = row->getComponent<eng::Button>())
            b->onClick.addListener([this, shown] {
                if (forcus_) forcus_->SetForcusCharacter(shown);
            });
        // Sub-trees start collapsed.
        row->setActive(r.depth == 0);
    }
    // The layout runs after the deeper rows have been switched off.
    if (auto* scroll = content_->getComponent<eng::ScrollList>()) scroll->relayout();
}

void CompanyHierarchyController::OnClick(std::size_t index) {
    if (index >= characters_.size() || characters_[index].Children.empty()) return;
    OrganizationChart& e = characters_[index];
    e.buttonOn = !e.buttonOn;
    if (eng::Object* mark = e.row->findChild("Mark"))
        if (auto* b = mark->getComponent<eng::Button>())
            b->setLabel(e.buttonOn ? ExpandedMark : CollapsedMark);
    SetActiveChild(e.Children, e.buttonOn);
}

void CompanyHierarchyController::SetActiveChild(const std::vector<std::size_t>& entries, bool show) {
    for (std::size_t i : entries) {
        const OrganizationChart& e = characters_[i];
        // A closed entry keeps its reports hidden even when it is shown itself. Closing a parent
        // passes false down but leaves each buttonOn alone, so reopening it brings back the
        // sub-trees that were open before.
        if (!e.Children.empty()) SetActiveChild(e.Children, show && e.buttonOn);
        e.row->setActive(show);
    }
}
