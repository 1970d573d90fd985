#include "company/phone_book_controller.hpp"

#include "company/phone_character_button.hpp"
#include "company/phonebook_chara_list.hpp"
#include "dialogue/dialogue_hooks.hpp"
#include "dialogue/dialogue_screens.hpp"
#include "engine/base/log.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/screens.hpp"
#include "engine/ui/widgets/button.hpp"
#include "events/character_phone_event.hpp"
#include "frame/scene_manager.hpp"
#include "frame/sound_manager.hpp"

#include <utility>

namespace {
template <class T>
void layoutComponent(const char* type) {
    eng::Layout::registerComponent(type,
                                   [](eng::Object& object, const eng::Json&) { object.addComponent<T>(); });
}

void playButtonSound() {
    if (SoundManager::Instance) SoundManager::Instance->RequestSE(SoundManager::SE::Button);
}
} // namespace

void PhoneBookController::Register() {
    eng::ScreenRegistry::registerController<PhoneBookController>(Myname);
    layoutComponent<PhonebookCharaList>("PhonebookCharaList");
    layoutComponent<PhoneCharacterButton>("PhoneCharacterButton");
    layoutComponent<CharacterPhoneEvent>("CharacterPhoneEvent");
}

void PhoneBookController::Load(eng::Action callback) {
    if (!SceneManager::Instance) return;
    SceneManager::Instance->Load({Myname, SceneData::Add, std::move(callback)});
}

void PhoneBookController::awake() {
    list = object().getComponentInChildren<PhonebookCharaList>(true);
    details = object().getComponentInChildren<CharacterPhoneEvent>(true);
    nonData = object().findChild("Canvas/Panel/NoData");
    if (list) {
        list->fEvent = details;
        list->nodata_text = nonData;
        if (auto node = DialogueScreens::Template(Myname, ButtonTemplate))
            list->statusButton = std::move(*node);
        else
            eng::Log::error(std::string("Phonebook: no entry template ") + ButtonTemplate);
    }
    if (details) {
        details->Bind();
        details->rosterChanged = [this] { Refresh(); };
    }
    const auto wire = [this](const char* path, eng::Action action) {
        eng::Object* o = object().findChild(path);
        if (auto* b = o ? o->getComponent<eng::Button>() : nullptr) b->onClick.addListener(std::move(action));
    };
    wire("Canvas/Panel/SwitchButton", [this] {
        playButtonSound();
        if (list) list->SwitchButtonState();
    });
    wire("Canvas/Panel/CloseButton", [this] {
        playButtonSound();
        Close();
    });
}

void PhoneBookController::Loaded() {
    SetCanvasSortOrder(SORT_ORDER::Other);
}

void PhoneBookController::onEnable() {
    if (list) list->Open();
    if (details) details->Init();
    ShowEmptyMarker();
    DialogueHooks::CallFieldCameraActive(false);
}

void PhoneBookController::onDisable() {
    RestartUpdate();
    DialogueHooks::CallFieldCameraActive(true);
}

void PhoneBookController::Close() {
    object().setActive(false);
}

void PhoneBookController::Refresh() {
    if (!object().activeSelf()) return;
    if (list) list->Initialize();
    ShowEmptyMarker();
    DialogueHooks::CallFieldCameraActive(false);
}

void PhoneBookController::ShowEmptyMarker() {
    const bool empty = !list || list->GetButtonNum() == 0;
    if (nonData) nonData->setActive(empty);
    if (details && details->hint) details->hint->setActive(!empty);
}
