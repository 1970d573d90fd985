/*
 * Registers, under the names screen layouts use, the components that the field puts on an object.
 * FieldMap and GuideArrow each read a required string from the layout's JSON and throw when they
 * cannot; the others need only their name and go through LayoutTypes::Plain.
 */
#include "field/field_screens.hpp"

#include "engine/base/json.hpp"
#include "engine/core/object.hpp"
#include "engine/scene3d/camera.hpp"
#include "engine/ui/layout.hpp"
#include "field/create_non_player.hpp"
#include "field/field_map.hpp"
#include "field/guide_arrow.hpp"
#include "field/touch_game_panel.hpp"
#include "ui/alpha_state_changer.hpp"
#include "ui/bill_board.hpp"
#include "ui/layout_types.hpp"
#include "ui/safe_area_padding.hpp"
#include "ui/touch_event_panel.hpp"

#include <stdexcept>

void FieldScreens::Register() {
    eng::Layout::registerComponent("FieldMap", [](eng::Object& object, const eng::Json& fields) {
        const auto it = fields.find("map");
        // A missing key and a value of another type fail alike, so get<std::string>() below runs
        // only on a string.
        if (it == fields.end() || !it->is_string()) throw std::runtime_error("FieldMap needs \"map\"");
        object.addComponent<FieldMap>(it->get<std::string>());
    });
    eng::Layout::registerComponent("GuideArrow", [](eng::Object& object, const eng::Json& fields) {
        const auto it = fields.find("color");
        // An absent key and a non-string value both give an empty optional, so the one check below
        // turns both away.
        const auto color = it != fields.end() && it->is_string() ? eng::Color::fromHex(it->get<std::string>())
                                                                 : std::optional<eng::Color>{};
        if (!color) throw std::runtime_error("GuideArrow needs \"color\" as \"#RRGGBB\"");
        object.addComponent<GuideArrow>(*color);
    });
    LayoutTypes::Plain<eng::SceneView>("SceneView");
    LayoutTypes::Plain<TouchGamePanel>("TouchGamePanel");
    LayoutTypes::Plain<CreateNonPlayer>("CreateNonPlayer");
    LayoutTypes::Plain<TouchEventPanel>("TouchEventPanel");
    LayoutTypes::Plain<BillBoard>("BillBoard");
    LayoutTypes::Plain<AlphaStateChanger>("AlphaStateChanger");
    LayoutTypes::Plain<SafeAreaPadding>("SafeAreaPadding");
}
