#pragma once
// The organisation chart "CompanyHierarchy": every member in pre-order under its boss, indented
// two spaces a level, tinted by depth, sub-trees collapsed behind a "＞" mark. Pressing a name
// shows the member in a read-only character panel.
#include "frame/scene_controller.hpp"

#include <string>
#include <vector>

namespace eng {
class Object;
}
class ForcusCharacter;

class CompanyHierarchyController : public SceneController {
public:
    static constexpr const char* Myname = "CompanyHierarchy";
    static constexpr const char* EntryTemplate = "Prefab/OrganizationChart";
    static constexpr const char* CollapsedMark = "＞";
    static constexpr const char* ExpandedMark = "∨";

    // One entry (OrganizationChart): its row, member, direct reports and whether it is open.
    struct OrganizationChart {
        eng::Object* row = nullptr;
        std::string name;
        int depth = 0;
        std::vector<std::size_t> Children;
        bool buttonOn = false;
    };

    void Loaded() override;
    void onEnable() override;
    void onDisable() override;

    // Rebuilds the chart from the roster (Init).
    void Init();
    // Opens or closes an entry's reports.
    void OnClick(std::size_t entry);
    const std::vector<OrganizationChart>& Entries() const { return characters_; }

private:
    void SetActiveChild(const std::vector<std::size_t>& entries, bool show);
    eng::Object* content_ = nullptr;
    ForcusCharacter* forcus_ = nullptr;
    std::vector<OrganizationChart> characters_;
    bool loaded_ = false;
};
