/*
 * Swaps the field map being shown and wires the buildings of the new one. Load runs as a chain of
 * callbacks: fade, unload the old scene, load the new one, then OnFieldLoaded fills ChildObj and
 * sets up the handlers. If the tutorial is not over, the enter actions are left empty until
 * SetFieldCollision brings them back.
 */
#include "field/field_manager.hpp"

#include "engine/core/object.hpp"
#include "engine/core/statics.hpp"
#include "engine/core/world.hpp"
#include "engine/io/prefs.hpp"
#include "events/main_story_manager.hpp"
#include "field/field_collision.hpp"
#include "field/tag_layer_list.hpp"
#include "frame/fade_contorller.hpp"
#include "frame/frame_hooks.hpp"

FieldManager* FieldManager::Instance = nullptr;

namespace {
eng::OnReset reset{[] { FieldManager::Instance = nullptr; }};
}

const char* FieldManager::SceneName(FIELD_NAME name) {
    return name == CompanyField ? "CompanyField" : "Field";
}

void FieldManager::awake() {
    Instance = this;
}

void FieldManager::onDestroy() {
    // The test keeps a manager that goes away late from clearing the pointer to a newer one.
    if (Instance == this) Instance = nullptr;
}

void FieldManager::Load(FIELD_NAME name, eng::Action finishAction) {
    if (!Instance) return;
    eng::Handle<FieldManager> self(Instance);
    FadeContorller::Load(
        [self, name, finishAction] {
            FieldManager* manager = self.get();
            if (!manager || !SceneManager::Instance) return;
            SceneManager::Instance->Unload(manager->sceneData.Name, [self, name, finishAction] {
                FieldManager* m = self.get();
                if (!m || !SceneManager::Instance) return;
                FrameHooks::CallResetFieldTouch();
                // Changed only now, because the unload above still needed the old name.
                m->sceneData.Name = SceneName(name);
                m->FieldNameState = name;
                // A copy, so the callback stays out of sceneData. If the manager is gone when the
                // load ends, the wiring is skipped but finishAction still runs.
                SceneData request = m->sceneData;
                request.OnSuccess = [self, finishAction] {
                    if (FieldManager* f = self.get()) f->OnFieldLoaded();
                    if (finishAction) finishAction();
                };
                SceneManager::Instance->Load(std::move(request));
            });
        },
        FadeContorller::High);
}

namespace {
bool tutorialEnded() {
    if (MainStoryManager::Instance && MainStoryManager::Instance->StoryData)
        return MainStoryManager::Instance->IsEndStory(MainStoryData::Tutorial);
    // Without the story manager (not up yet): the stored progress against the chapter total.
    return eng::Prefs::getInt(MainStoryData::MainStoryPref[MainStoryData::Tutorial], 0) >=
           MainStoryData::ChapterTotal(MainStoryData::Tutorial);
}
} // namespace

void FieldManager::OnFieldLoaded() {
    ChildObj.clear();
    const bool ended = tutorialEnded();
    for (eng::Object* building : eng::World::findWithTag(TagLayerList::GetName(TagLayerList::Building))) {
        auto* collision = building->getComponent<FieldCollision>();
        if (!collision) continue;
        const auto kind = FieldCollision::ObjectKind(building->name());
        if (!kind) continue; // not a supported map; the map loader keeps such names out
        // This has to come before the clearing below: the other overload does nothing without a
        // handler, and this call would restore the action if it came second.
        collision->SetCollisionEnter(*kind);
        // Until the tutorial hands them back, no building can be entered by walking.
        if (!ended) collision->SetCollisionEnter(FieldCollisionBase::Enter{});
        ChildObj.emplace_back(building);
    }
}

void FieldManager::SetFieldCollision() {
    for (const auto& handle : ChildObj) {
        eng::Object* building = handle.get();
        if (!building) continue;
        auto* collision = building->getComponent<FieldCollision>();
        const auto kind = FieldCollision::ObjectKind(building->name());
        // The handlers made by OnFieldLoaded are still there, so this resets just their enter
        // actions.
        if (collision && kind) collision->SetCollisionEnter(*kind);
    }
}
