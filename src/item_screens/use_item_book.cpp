/*
 * Chains the scene through nested callbacks: the event script picked by target runs first, then a
 * dialog box tells the result, then a fade closes the event window and applies the effect.
 */
#include "item_screens/use_item_book.hpp"

#include "dialogue/dialog_box_controller.hpp"
#include "dialogue/event_modal_controller.hpp"
#include "dialogue/event_text_file.hpp"
#include "frame/fade_contorller.hpp"

void UseItemBook::Play(UseItem::USE_TARGET_STATE target, const std::string& name, UseItem::PEOPLE_NUM people,
                       std::string message, eng::Action effect) {
    using HOUSE = EventTextFile::BUILDING_HOUSE_STATE;
    EventCharacterModalController::survivalFlg = true;
    const auto script = target == UseItem::USE_TARGET_STATE::Character ? HOUSE::HOUSE_USECHARACTERITEM
                                                                       : HOUSE::HOUSE_USEPLAYERITEM;
    // The callbacks own the message and the effect, so both stay valid however long after Play
    // they run.
    EventModalController::Load(
        EventTextFile::GetTextPath(script),
        [message = std::move(message), effect = std::move(effect)] {
            DialogBoxController::Load(message, [effect] {
                FadeContorller::Load(
                    [effect] {
                        // The window goes before the effect runs, and an empty effect is skipped.
                        EventCharacterModalController::Unload(true);
                        if (effect) effect();
                    },
                    FadeContorller::Normal);
            });
        },
        name, people);
}
