/*
 * Puts a question in front of saving to and loading from the chosen slot, then hands the work to
 * the controller held in save. Either tap sets buttonFlg, and whichever answer ends the chain of
 * dialogs clears it again. The answers hold a handle instead of a raw pointer and look the button
 * up again when they run.
 */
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
    // The answers may come after the screen has gone; they then do nothing.
    const eng::Handle<SaveDataButton> self(this);
    // The allowance is tested here because MyDataSave takes one off without looking at it; a
    // missing key counts as 0 and so refuses the save.
    if (eng::Prefs::getInt(PrefsKey::SaveDataNum, 0) <= 0) {
        DialogBoxController::Load(NoAllowanceText, [self] {
            if (SaveDataButton* me = self.get()) me->buttonFlg = false;
        });
        return;
    }
    ButtonModalController::Load(
        SaveQuestion,
        [self] {
            DialogBoxController::Load(SavedText, [self] {
                SaveDataButton* me = self.get();
                if (!me) return;
                me->buttonFlg = false;
                if (me->save) me->save->MyDataSave();
                me->object().setActive(false);
            });
        },
        [self] {
            if (SaveDataButton* me = self.get()) me->buttonFlg = false;
        });
}

void SaveDataButton::LoadButtonAction() {
    if (buttonFlg) return;
    buttonFlg = true;
    const eng::Handle<SaveDataButton> self(this);
    ButtonModalController::Load(
        LoadQuestion,
        [self] {
            SaveDataButton* me = self.get();
            if (!me) return;
            me->buttonFlg = false;
            if (me->save) me->save->SaveDataLoad();
            me->object().setActive(false);
        },
        [self] {
            if (SaveDataButton* me = self.get()) me->buttonFlg = false;
        });
}
