#pragma once
// The building list control on top of the town map: a button that opens a list of the
// buildings; an entry runs that building's enter event at once, wherever the avatar stands.
#include "engine/base/geometry.hpp"
#include "engine/base/json.hpp"
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "field/field_manager.hpp"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class Object;
}
class FieldCollisionBase;
class PulldownsButton;

class BuildingMoveManager : public eng::Component {
public:
    static BuildingMoveManager* Instance;

    static constexpr const char* PullDownButtonPath = "Prefab/PulldownButton";
    // By FIELD_OBJECT: an entry calls the handler of its own index.
    static inline const std::array<std::string, 7> FieldNames{"麻雀荘", "居酒屋", "自宅",  "役所",
                                                              "売店",   "会社内", "会社外"};
    // The entries made at the first opening: all but "会社外", which only relabels the last one.
    static constexpr int FirstButtons = 6;
    static constexpr eng::Vec2 PullDownSize{170, 100};

    // The whole control ("Control"), its open/close button and the panel of list buttons.
    eng::Object* control = nullptr;
    eng::Object* buildingMoveButton = nullptr;
    eng::Object* pulldownButtonParent = nullptr;
    FieldManager::FIELD_NAME nowButtonState = FieldManager::Field;
    // The loaded button template (a layout node), none if the screen lacks it.
    std::optional<eng::Json> pulldownButton;

    BuildingMoveManager();
    ~BuildingMoveManager() override;

    void awake() override;
    void start() override;
    void onDestroy() override;

    // Shows or hides the whole control.
    void ChangeActive(bool flg);
    // Shows or hides only the open/close button.
    void ChangeBuildingButtonActive(bool flg);
    // Closes the open list.
    void RequestHiddenPullDownButton();
    // The open/close button: stops walking and opens or closes the list.
    void RequestPullDownButton();

    // The list buttons in display order.
    std::vector<PulldownsButton*> Buttons() const;

private:
    struct Entry {
        eng::Handle<PulldownsButton> button;
        std::unique_ptr<FieldCollisionBase> handler;
    };
    void CreateButton(int index);
    void AttachClick(Entry& entry, int index);
    void Enter(const Entry& entry);

    std::vector<std::unique_ptr<Entry>> entries_;
    eng::Handle<eng::Object> avatar_;
};
