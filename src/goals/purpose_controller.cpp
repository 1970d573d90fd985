/*
 * Opens the goals screen on demand and fills its fixed rows from PurposeCheck. The first press
 * loads the scene, whose Loaded finds the widgets and calls Refresh; later presses go straight to
 * Refresh through instance. Closing only hides the object, so the rows are reused until it is
 * destroyed, after which the next press loads it again.
 */
#include "goals/purpose_controller.hpp"

#include "engine/base/color.hpp"
#include "engine/base/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/statics.hpp"
#include "engine/ui/widgets/button.hpp"
#include "engine/ui/widgets/image.hpp"
#include "engine/ui/widgets/text.hpp"
#include "frame/frame_hooks.hpp"
#include "frame/scene_manager.hpp"
#include "frame/sound_manager.hpp"

#include <string>

PurposeController* PurposeController::instance = nullptr;
eng::Action PurposeController::FoldActionMenu;

namespace {
// A load has been asked for and its screen is not up yet: further presses wait for it.
bool loadRequested = false;

eng::OnReset reset{[] {
    PurposeController::instance = nullptr;
    PurposeController::FoldActionMenu = {};
    loadRequested = false;
}};

eng::Text* rowText(eng::Image* row) {
    if (!row || row->object().children().empty()) return nullptr;
    return row->object().children().front()->getComponent<eng::Text>();
}
} // namespace

void PurposeController::Load() {
    if (instance) {
        instance->Refresh();
        return;
    }
    // instance is set only once Loaded runs, so this flag stops a second press from stacking
    // another copy. Without a scene manager it stays false and a later press can still load.
    if (loadRequested || !SceneManager::Instance) return;
    loadRequested = true;
    SceneManager::Instance->Load({SceneName, SceneData::Add, [] { eng::Log::info("Purpose読み込み成功"); }});
}

void PurposeController::ActiveOff() {
    if (instance) instance->object().setActive(false);
}

void PurposeController::Loaded() {
    loadRequested = false;
    SetCanvasSortOrder(SORT_ORDER::UI);
    // Must come before the listener and Refresh, which use the button and rows found here.
    Resolve();
    if (endButton) endButton->onClick.addListener([] { ActiveOff(); });
    Refresh();
}

void PurposeController::onDestroy() {
    if (instance == this) instance = nullptr;
}

void PurposeController::Resolve() {
    // Starting empty keeps a repeated call from listing rows twice. The order of the children
    // becomes the slot order.
    images.clear();
    eng::Object* rows = object().findChild("Canvas/Panel/Rows");
    if (rows)
        for (eng::Object* row : rows->children())
            if (auto* image = row->getComponent<eng::Image>()) images.push_back(image);
    if (eng::Object* b = object().findChild("Canvas/Panel/EndButton"))
        endButton = b->getComponent<eng::Button>();
}

void PurposeController::Refresh() {
    instance = this;
    FrameHooks::CallResetFieldTouch();
    if (SoundManager::Instance) SoundManager::Instance->RequestSE(SoundManager::SE::Button);
    if (FoldActionMenu) FoldActionMenu();
    // Hides every row first, or a refresh from five rows to two would leave three old ones
    // showing.
    for (eng::Image* row : images)
        row->object().setActive(false);
    imageCount = 0;
    dangerEmployeeLossLimitFlg = false;
    // The rules give the rows already cut to the slots, dangers first and advice last.
    const PurposeCheck::Screen screen = purposeCheck.BuildScreen(images.size());
    dangerEmployeeLossLimitFlg = screen.dangerEmployeeLossLimitFlg;
    tutorialDestination = screen.tutorialDestination;
    for (const PurposeCheck::Row& row : screen.rows)
        AddRow(row.state, row.text);
    // Shown last, once the rows are filled; this also brings back a screen hidden by ActiveOff.
    object().setActive(true);
}

void PurposeController::AddRow(PurposeCheck::PURPOSE_STATE state, const std::string& text) {
    if (imageCount >= static_cast<int>(images.size())) return;
    eng::Image* row = images[static_cast<std::size_t>(imageCount++)];
    // A colour that fails to parse leaves the row's previous one.
    if (auto col = eng::Color::fromHex(PurposeCheck::ColorOf(state))) row->setColor(*col);
    if (eng::Text* t = rowText(row)) t->setText(text);
    row->object().setActive(true);
}

// Hidden slots keep their text from an earlier refresh, so a non-empty result does not mean the
// row is showing.
std::string PurposeController::RowText(int index) const {
    if (index < 0 || index >= static_cast<int>(images.size())) return {};
    eng::Text* t = rowText(images[static_cast<std::size_t>(index)]);
    return t ? t->text() : std::string();
}
