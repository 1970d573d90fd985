/*
 * Runs the player's export and import of a game as a chain of dialogs and callbacks. The question
 * comes first, then the carrier sends or receives the file, and its callback shows the outcome. A
 * received file goes through GameCarry::Apply, and success ends in a fade that calls the title's
 * LoadGame.
 */
#include "saves/game_carry_dialogs.hpp"

#include "dialogue/button_modal_controller.hpp"
#include "dialogue/dialog_box_controller.hpp"
#include "engine/io/carrier.hpp"
#include "frame/fade_contorller.hpp"
#include "saves/game_carry.hpp"
#include "start/title_controller.hpp"

#include <string>

namespace {

void Export() {
    // The name and the bundle are made here, after the question, so they reflect the game at the
    // moment of sending.
    eng::Carry::carrier().send(GameCarry::FileName(), GameCarry::Pack(), [](eng::Sent sent) {
        if (!sent.ok) {
            DialogBoxController::Load(GameCarryDialogs::ExportFailedText);
            return;
        }
        std::string text = GameCarryDialogs::ExportedText;
        if (!sent.where.empty()) text += "\n" + sent.where;
        DialogBoxController::Load(text);
    });
}

void Import(std::function<void()> beforeWrite) {
    // The lambda keeps its own copy of beforeWrite because it may run after Import has returned.
    // An empty one is fine, as Apply tests it before calling.
    eng::Carry::carrier().receive(GameCarry::Extension, [beforeWrite](eng::Received got) {
        if (!got.content) {
            DialogBoxController::Load(GameCarryDialogs::NoFileText);
            return;
        }
        if (const auto fault = GameCarry::Apply(*got.content, beforeWrite);
            fault != eng::bundle::Fault::None) {
            DialogBoxController::Load(GameCarry::FaultText(fault));
            return;
        }
        // The imported game comes up as after loading a slot.
        DialogBoxController::Load(GameCarryDialogs::ImportedText, [] {
            FadeContorller::Load(
                [] {
                    // LoadGame is looked up when the fade calls back, not when the dialog opens,
                    // and may be unset by then.
                    if (TitleController::LoadGame) TitleController::LoadGame();
                },
                FadeContorller::Normal);
        });
    });
}

} // namespace

void GameCarryDialogs::RequestExport() {
    ButtonModalController::Load(ExportQuestion, [] { Export(); });
}

void GameCarryDialogs::RequestImport(std::function<void()> beforeWrite) {
    ButtonModalController::Load(ImportQuestion,
                                [beforeWrite = std::move(beforeWrite)] { Import(beforeWrite); });
}

void GameCarryDialogs::Register() {
    // A drop passes no beforeWrite, so nothing extra runs before the files change.
    eng::Carry::setDropHandler([] { RequestImport(); });
}
