#include "saves/save_data_button.hpp"

#include "dialogue/button_modal_controller.hpp"
#include "dialogue/dialog_box_controller.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"
#include "engine/io/prefs.hpp"
#include "frame/prefs_utility.hpp"
#include "saves/save_data_controller.hpp"

void SaveDataButton::SaveButtonAction() {
    if (buttonFlg) return;
    buttonFlg = true;
    if (eng::Prefs::getInt(PrefsKey::SaveDataNum, 0) <= 0) {
        DialogBoxController::Load(NoAllowanceText, [this] { buttonFlg = false; });
        return;
    }
    ButtonModalController::Load(
        SaveQuestion,
        [this] {
            DialogBoxController::Load(SavedText, [this] {
                buttonFlg = false;
                if (save) save->MyDataSave();
                object().setActive(false);
            });
        },
        [this] { buttonFlg = false; });
}

void SaveDataButton::LoadButtonAction() {
    if (buttonFlg) return;
    buttonFlg = true;
    ButtonModalController::Load(
        LoadQuestion,
        [this] {
            buttonFlg = false;
            if (save) save->SaveDataLoad();
            object().setActive(false);
        },
        [this] { buttonFlg = false; });
}
