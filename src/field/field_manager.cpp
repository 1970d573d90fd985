#include "field/field_manager.hpp"

#include "dialogue/dialogue_hooks.hpp"
#include "engine/object.hpp"
#include "engine/statics.hpp"
#include "frame/fade_contorller.hpp"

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
                DialogueHooks::CallResetFieldTouch();
                m->sceneData.Name = SceneName(name);
                m->FieldNameState = name;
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

void FieldManager::OnFieldLoaded() {
    // The maps carry no buildings yet; the building wiring arrives with them.
    ChildObj.clear();
}
