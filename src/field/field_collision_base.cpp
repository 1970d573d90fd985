/*
 * Gives a building handler its default enter action, which passes on only objects with the
 * player's tag.
 */
#include "field/field_collision_base.hpp"

#include "engine/core/object.hpp"
#include "field/tag_layer_list.hpp"

FieldCollisionBase::FieldCollisionBase() {
    InitEnterAction();
}

void FieldCollisionBase::InitEnterAction() {
    EnterAction = [this](eng::Object& other) {
        if (other.compareTag(TagLayerList::GetName(TagLayerList::Player))) RequestEnterEvent(other);
    };
}
