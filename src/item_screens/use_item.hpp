#pragma once
// Using items, on the player at home or on an employee from the character panel: medicines
// and gifts work at once, study books and lasting books play a short scene and take a half-day.
#include "characters/character_data.hpp"
#include "dialogue/event_character_modal_controller.hpp"
#include "item_screens/item_scroll_base.hpp"

#include <array>
#include <optional>

class UseItem : public ItemScrollBase {
public:
    enum class USE_TARGET_STATE { Player = 0, Character = 1 };
    using PEOPLE_NUM = EventCharacterModalController::PEOPLE_NUM;

    static constexpr std::array<const char*, 10> UseDisposableItemText{
        "疲労が回復した！",
        "心労が回復した！",
        "技術について学んだ！\n技術力が上昇した！",
        "魅力について学んだ！\n魅力が上昇した！",
        "営業について学んだ！\n営業力が上昇した！",
        "統率について学んだ！\n統率力が上昇した！",
        "麻雀について学んだ！\n麻雀力が上昇した！",
        "技術力と営業力が上昇した！",
        "統率力が大きく上昇した！\n魅力が少し上昇した！",
        "技術力と統率力が上昇した！"};
    static constexpr std::array<const char*, 6> UsePersistenceItemText{
        "技術力について理解した！\n技術力に磨きがかかった！",
        "魅力について理解した！\n魅力に磨きがかかった！",
        "営業について理解した！\n営業力に磨きがかかった！",
        "統率について理解した！\n統率力に磨きがかかった！",
        "麻雀について理解した！\n麻雀力に磨きがかかった！",
        "友好関係について理解した！\n社員から不満が発生しにくくなった！"};
    static constexpr const char* NoRecoveryText = "これ以上回復しません！";
    static constexpr const char* NotNeededText = "には\n必要なさそうだ。";
    static constexpr const char* RemainFormat = "残り：{0}個";

    USE_TARGET_STATE targetState;
    CharacterData characterData;
    // Closes the item screen without its finish action.
    eng::Action unloadAction;
    PEOPLE_NUM eventPeople;

    UseItem(USE_TARGET_STATE target, CharacterData chara);

    std::vector<Entry> CreateItem(const eng::Json& buttonTemplate, eng::Object& container) override;

    // Whether the list offers `item` to a target: an employee can only read the study books.
    static bool Listed(const ItemName& item, USE_TARGET_STATE target);
    // The ability a disposable study book trains, if it is one.
    static std::optional<AbilityNumber> StudyAbility(const ItemName& item);

private:
    void UseMedicine(const ItemName& item, eng::Object* button);
    void UseGift(const ItemName& item, eng::Object* button);
    void UseStudyBook(const ItemName& item);
    void UsePersistence(const ItemName& item);
    // After a use that takes no time: the count left, or the button goes.
    void UpdateButton(const ItemName& item, eng::Object* button);
    // The target's raw points of an ability (the employee's live record when it exists).
    int TargetAbility(AbilityNumber ability) const;
    std::string TargetName() const;
};
