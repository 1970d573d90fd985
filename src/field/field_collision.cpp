/*
 * Connects a building's collider to the handler that decides what entering the building does.
 * awake subscribes to the collider, and a contact goes through OnContactBegin to the handler's
 * EnterAction. Handlers are made by building kind, and a name table translates between object
 * names and kinds.
 */
#include "field/field_collision.hpp"

#include "engine/base/log.hpp"
#include "engine/core/object.hpp"
#include "engine/scene3d/physics.hpp"
#include "field/bar_collision.hpp"
#include "field/casino_collision.hpp"
#include "field/company_collision.hpp"
#include "field/government_office_collision.hpp"
#include "field/house_collision.hpp"
#include "field/shop_collision.hpp"
#include "field/stair_collision.hpp"

#include <array>

namespace {
// The order must match FIELD_OBJECT, because an index is cast straight to a kind and back: "Bar"
// is at index 1 and FieldManager::Bar is 1.
constexpr std::array<const char*, 7> kNames{"Casino", "Bar",     "House", "GovernmentOffice",
                                            "Shop",   "Company", "Stair"};
}

void FieldCollision::awake() {
    if (auto* body = object().getComponent<eng::BoxCollider>()) {
        // The listener holds a handle, so a contact that comes after this component is gone does
        // nothing.
        eng::Handle<FieldCollision> self(this);
        body->onContactBegin.addListener([self](eng::Object& other) {
            if (FieldCollision* c = self.get()) c->OnContactBegin(other);
        });
    } else {
        eng::Log::warning("FieldCollision without a collider on " + object().name());
    }
}

void FieldCollision::OnContactBegin(eng::Object& other) {
    if (collisionBase && collisionBase->EnterAction) collisionBase->EnterAction(other);
}

// An existing handler is kept and `value` is then ignored; its action goes back to the standard
// one, which undoes an earlier disabling.
void FieldCollision::SetCollisionEnter(FieldManager::FIELD_OBJECT value) {
    if (collisionBase) {
        collisionBase->InitEnterAction();
        return;
    }
    SetHandler(CreateHandler(value));
}

std::unique_ptr<FieldCollisionBase> FieldCollision::CreateHandler(FieldManager::FIELD_OBJECT value) {
    switch (value) {
    case FieldManager::Casino:
        return std::make_unique<CasinoCollision>();
    case FieldManager::Bar:
        return std::make_unique<BarCollision>();
    case FieldManager::GovernmentOffice:
        return std::make_unique<GovernmentOfficeCollision>();
    case FieldManager::Company:
        return std::make_unique<CompanyCollision>();
    case FieldManager::Stair:
        return std::make_unique<StairCollision>();
    case FieldManager::House:
        return std::make_unique<HouseCollision>();
    case FieldManager::Shop:
        return std::make_unique<ShopCollision>();
    // The other buildings' handlers join here as their buildings open; until then the
    // building stands on the map, solid, and cannot be entered.
    default:
        return nullptr;
    }
}

void FieldCollision::SetCollisionEnter(FieldCollisionBase::Enter action) {
    if (collisionBase) collisionBase->EnterAction = std::move(action);
}

void FieldCollision::SetHandler(std::unique_ptr<FieldCollisionBase> handler) {
    collisionBase = std::move(handler);
    // Set here for a handler being installed; one put into collisionBase directly would keep a
    // null owner.
    if (collisionBase) collisionBase->owner = this;
}

std::optional<FieldManager::FIELD_OBJECT> FieldCollision::ObjectKind(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (name == kNames[i]) return static_cast<FieldManager::FIELD_OBJECT>(i);
    return std::nullopt;
}

const char* FieldCollision::ObjectName(FieldManager::FIELD_OBJECT value) {
    // A negative value turns into a huge index, so the single bound check covers both ends.
    const auto i = static_cast<std::size_t>(value);
    return i < kNames.size() ? kNames[i] : "";
}
