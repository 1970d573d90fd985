/*
 * Connects the settings widgets to the sound manager, the settings store and the turn checks.
 * Shown runs Setup, which does its work once, and refreshes the morning toggle; Store writes the
 * sliders' values back when the panel is hidden. Volume changes are heard at once but stored only
 * then, whereas the morning flag is stored on each change. Widgets may be null, and their part is
 * then skipped.
 */
#include "menus/config_events.hpp"

#include "characters/player_manager.hpp"
#include "dialogue/button_modal_controller.hpp"
#include "engine/core/object.hpp"
#include "engine/io/prefs.hpp"
#include "engine/ui/widgets/slider.hpp"
#include "engine/ui/widgets/toggle.hpp"
#include "events/confirm_event_manager.hpp"
#include "frame/prefs_utility.hpp"
#include "frame/sound_manager.hpp"
#include "saves/save_data_controller.hpp"

namespace {
constexpr float kDefaultReadSpeed = 0.05f;
}

void ConfigEvents::Setup() {
    // Shown calls this each time; a second pass would add every listener again.
    if (setUp_) return;
    setUp_ = true;
    if (bgmSlider) {
        bgmSlider->setRange(0, 1);
        bgmSlider->setValue(eng::Prefs::getFloat(PrefsKey::BgmVolume, 1), false);
        bgmSlider->onValueChanged.addListener([](float v) {
            if (SoundManager::Instance) SoundManager::Instance->SetBgmVolume(v);
        });
    }
    if (seSlider) {
        seSlider->setRange(0, 1);
        // The stored value is set before the listener is attached, so opening the panel does not
        // play the sample sound.
        seSlider->setValue(eng::Prefs::getFloat(PrefsKey::SeVolume, 1), false);
        seSlider->onValueChanged.addListener([](float v) {
            if (!SoundManager::Instance) return;
            SoundManager::Instance->SeVolume = v;
            SoundManager::Instance->RequestSE(SoundManager::SE::TextRead);
        });
    }
    // The slider runs opposite to the stored value: a stored 0.02 shows as 0.08, and Store turns
    // 0.08 back into 0.02.
    readSpeedValue = ReadSpeedMax - eng::Prefs::getFloat(PrefsKey::ReadSpeed, kDefaultReadSpeed);
    if (textReadSpeedSlider) {
        textReadSpeedSlider->setRange(0, ReadSpeedMax);
        textReadSpeedSlider->setValue(readSpeedValue, false);
        // Reading the value back keeps the field equal to what the slider really holds after
        // applying its range.
        readSpeedValue = textReadSpeedSlider->value();
        textReadSpeedSlider->onValueChanged.addListener([this](float v) { readSpeedValue = v; });
    }
    if (morning)
        morning->onValueChanged.addListener([](bool on) {
            if (ConfirmEventManager::Instance) ConfirmEventManager::Instance->MorningWorkSkipFlg = on;
            eng::Prefs::setInt(PrefsKey::Morning, on ? 1 : 0);
        });
}

void ConfigEvents::Shown() {
    Setup();
    const bool employee = PlayerManager::GetInstance()->Mystatus.Mydata.Role == 1;
    if (morningRow) morningRow->setActive(employee);
    if (employee && morning) {
        // The live flag takes precedence; the stored one serves only while no ConfirmEventManager
        // exists.
        const bool flag = ConfirmEventManager::Instance ? ConfirmEventManager::Instance->MorningWorkSkipFlg
                                                        : eng::Prefs::getInt(PrefsKey::Morning, 0) != 0;
        morning->setIsOn(flag, false);
    }
}

void ConfigEvents::Store() {
    // Before Setup readSpeedValue is still 0, and storing it would overwrite the player's text
    // speed with 0.1.
    if (!setUp_) return;
    if (bgmSlider) eng::Prefs::setFloat(PrefsKey::BgmVolume, bgmSlider->value());
    if (seSlider) eng::Prefs::setFloat(PrefsKey::SeVolume, seSlider->value());
    eng::Prefs::setFloat(PrefsKey::ReadSpeed, ReadSpeedMax - readSpeedValue);
}

void ConfigEvents::RequestDelete() {
    // Further presses are ignored until one of the two answers clears the flag.
    if (asking_) return;
    asking_ = true;
    // The panel may be gone when the answer comes, so the callbacks check a handle; the static
    // DeleteMyData runs either way.
    const eng::Handle<ConfigEvents> self(this);
    ButtonModalController::Load(
        DeleteQuestion,
        [self] {
            if (ConfigEvents* me = self.get()) me->asking_ = false;
            DeleteMyData();
        },
        [self] {
            if (ConfigEvents* me = self.get()) me->asking_ = false;
        });
}

void ConfigEvents::DeleteMyData() {
    SaveDataController::StartOver();
}
