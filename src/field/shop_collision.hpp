#pragma once
// The shop: the clerk greets the player, who buys items or returns what was bought in this
// half-day, and goes outside again. A visit takes no time.
#include "field/field_collision_base.hpp"

class ShopCollision : public FieldCollisionBase {
public:
    static constexpr const char* CharaName = "T員";
    static constexpr const char* BuyLabel = "アイテムを買う";
    static constexpr const char* ReturnLabel = "アイテムを返品する";
    static constexpr const char* OutsideLabel = "外へ出る";

    void RequestEnterEvent(eng::Object& transform) override;

    // The shop's menu (shown again whenever an item screen closes).
    static void ShopMenu();
};
