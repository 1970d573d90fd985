/*
 * Describes the values a developer may set by hand and turns typed text into a write. A field
 * pairs a label and a range with two closures, which look up their manager when called, so a list
 * built once follows managers that appear later. Apply parses the text, checks the range, calls
 * Write and then Read for its reply. The write closures rely on that check, and answer with an
 * empty string on success or with the reason for failing.
 */
#include "diagnostics/data_editor.hpp"

#include "calendar/day_canvas_manager.hpp"
#include "characters/character_manager.hpp"
#include "characters/player_manager.hpp"
#include "frame/prefs_utility.hpp"
#include "items/item_data.hpp"
#include "items/item_manager.hpp"
#include "persistence/money_utility.hpp"

#include <algorithm>
#include <array>
#include <charconv>

namespace {
constexpr const char* NoCalendar = "カレンダーが表示されていません";
constexpr const char* NoItems = "アイテムが読み込まれていません";
// The largest win count the editor takes; far above any real game.
constexpr int MahjongWinsMax = 99'999;

// Dereferences the instance, so the player manager has to exist before a player or level field is
// read or written.
PlayerManager& player() {
    return *PlayerManager::GetInstance();
}
CharacterData& me() {
    return player().Mystatus.Mydata;
}

// Does nothing while no calendar exists, so player values can still be set then.
void redrawStrip() {
    if (DayCanvasManager::Instance) DayCanvasManager::Instance->DrawText();
}

// Adds to a bare setter what the player values share: a minimum of 0, then the save, then the
// redraw. The save has to follow the write, or the old value would be stored.
DataEditorField playerField(std::string label, int max, std::function<int()> read,
                            std::function<void(int)> write) {
    return {std::move(label), 0, max, std::move(read), [write](int v) {
                write(v);
                player().SavePlayerData();
                redrawStrip();
                return std::string();
            }};
}

bool isMember(const CharacterStatus& c) {
    return c.Mydata.Role != static_cast<int>(RoleState::Non);
}

// One slot of the date, counted from 1 as the strip shows it; set as a save slot's date is.
DataEditorField dateField(std::string label, DayData::DAY_DATA_STATE slot, int count) {
    return {std::move(label), 1, count,
            [slot] {
                // 0 lies below the field's minimum of 1, so it can't be mistaken for a real date
                // value.
                if (!DayCanvasManager::Instance) return 0;
                const DayDate now = DayCanvasManager::Instance->NowTime();
                return std::size_t(slot) < now.size() ? now[std::size_t(slot)].Num + 1 : 0;
            },
            [slot](int v) {
                if (!DayCanvasManager::Instance) return std::string(NoCalendar);
                // The whole date is fetched, one slot replaced and the whole handed back, so the
                // other slots keep their values. An entered 1 is stored as 0.
                DayDate date = DayCanvasManager::Instance->NowTime();
                if (std::size_t(slot) >= date.size()) return std::string(NoCalendar);
                date[std::size_t(slot)].Num = v - 1;
                DayCanvasManager::Instance->SaveDataLoad(date);
                redrawStrip();
                return std::string();
            }};
}

// Shows a level but stores points. A write replaces the points with the fewest for that level, so
// progress towards the next one is dropped: level 4 stores 8 points.
DataEditorField levelField(std::string label, AbilityNumber ability) {
    const auto i = std::size_t(ToIndex(ability));
    return {std::move(label) + "レベル", 1, CharacterStatus::maxLevel,
            [i] { return CharacterStatus::LevelForPoints(me().Ability[i]); },
            [i](int v) {
                me().Ability[i] = DataEditor::PointsForLevel(v);
                player().CheckMyLevel();
                player().SavePlayerData();
                return std::string();
            }};
}

DataEditorField stockField(ItemName::DISPOSABLE_STATE state) {
    const ItemName item(state);
    return {"所持数：" + std::string(ItemData::DisposableItemName[std::size_t(state)]), 0, ItemData::MaxCount,
            [item] { return ItemManager::Instance ? ItemManager::Instance->ItemData.GetItemNum(item) : 0; },
            [item](int v) {
                ItemManager* items = ItemManager::Instance;
                if (!items) return std::string(NoItems);
                // The count is moved through AddItem and SubItem and read again after each call. A
                // loop ends when the count reaches v, so the field's upper limit must be one the
                // manager can reach.
                while (items->ItemData.GetItemNum(item) < v)
                    items->AddItem(item);
                while (items->ItemData.GetItemNum(item) > v)
                    items->SubItem(item);
                items->SaveItem();
                return std::string();
            }};
}
} // namespace

// Adds up the cost of each step from level 1: i points plus 2 for every full three in i. Level 4
// needs 1 + 2 + (3 + 2) = 8; level 1 needs 0.
int DataEditor::PointsForLevel(int level) {
    int points = 0;
    // The clamp makes a level below 1 count as 1 and one above the maximum count as the maximum.
    for (int i = 1; i < std::clamp(level, 1, CharacterStatus::maxLevel); ++i)
        points += i + 2 * (i / 3);
    return points;
}

// WalletUpdate and UpdateState take a difference, so their setters pass the wanted value minus the
// current one: 300 wanted with 1000 held passes -700.
std::vector<DataEditorField> DataEditor::Fields() {
    using A = AbilityNumber;
    std::vector<DataEditorField> fields{
        playerField(
            "所持金", CharacterData::MoneyMax, [] { return me().Money; },
            [](int v) { player().Mystatus.WalletUpdate(v - me().Money); }),
        // Stored below zero; entered as the amount owed.
        playerField(
            "借金", CharacterData::MoneyMax, [] { return -me().Debt; }, [](int v) { me().Debt = -v; }),
        playerField(
            "疲労", CharacterData::HealthMax, [] { return me().Physicalhelth; },
            [](int v) { player().UpdateState(v - me().Physicalhelth, 0); }),
        playerField(
            "心労", CharacterData::HealthMax, [] { return me().Mentalhelth; },
            [](int v) { player().UpdateState(0, v - me().Mentalhelth); }),
        {"社員の不満", 0, CharacterData::DissatisfactionMax,
         [] {
             // One number stands for the whole staff: the highest among the members, or 0 without
             // members. A write gives all members the same value.
             int most = 0;
             for (const CharacterStatus& c : CharacterManager::GetInstance()->CharacterStatuses)
                 if (isMember(c)) most = std::max(most, c.Mydata.Dissatisfaction);
             return most;
         },
         [](int v) {
             CharacterManager* roster = CharacterManager::GetInstance();
             bool any = false;
             for (CharacterStatus& c : roster->CharacterStatuses)
                 if (isMember(c)) {
                     c.Mydata.Dissatisfaction = v;
                     any = true;
                 }
             // Without a member nothing was changed, so nothing is saved.
             if (!any) return std::string("社員がいません");
             roster->Save();
             return std::string();
         }},
        {"麻雀の勝ち数", 0, MahjongWinsMax, [] { return PrefsUtility::GetInt(PrefsKey::Mahjong, 0); },
         [](int v) {
             PrefsUtility::SetInt(PrefsKey::Mahjong, v);
             return std::string();
         }},
        dateField("年", DayData::Year, DayYearMax + 1),
        dateField("月", DayData::Month, DayData::MonthStateNum),
        dateField("週", DayData::Weekly, DayData::WeeklyStateNum),
        dateField("曜日（1=月〜5=金）", DayData::DayOfWeek, DayData::WeekStateNum),
        dateField("時間帯（1=午前 2=午後）", DayData::Time, DayData::TimeTwoStateNum),
        levelField("技術力", A::Technique),
        levelField("魅力", A::Charisma),
        levelField("営業力", A::Sales),
        levelField("統率力", A::Leadership),
        levelField("好感度", A::Favorite),
        levelField("麻雀力", A::MahjongPower),
        levelField("酒の強さ", A::LiquorPower),
        {std::string("上司（") + PlayerManager::BossName + "）の好感度", 0, CharacterData::AbilityMax,
         [] {
             // Reading doesn't create the boss; until he is met the value shows as 0.
             const CharacterStatus* boss = CharacterManager::GetInstance()->Find(PlayerManager::BossName);
             return boss ? boss->AbilityPoints(A::Favorite) : 0;
         },
         [](int v) {
             CharacterManager* roster = CharacterManager::GetInstance();
             // Not met yet: created as a script's first change of the boss creates him.
             if (!roster->Find(PlayerManager::BossName))
                 roster->CreateNewCharacter(std::string(PlayerManager::BossName));
             CharacterStatus* boss = roster->Find(PlayerManager::BossName);
             if (!boss) return std::string(PlayerManager::BossName) + "がいません";
             // These are raw points, not a level, hence the range up to AbilityMax. The level
             // check runs on the new points before the save.
             boss->Mydata.Ability[std::size_t(ToIndex(A::Favorite))] = v;
             boss->CheckLevel(A::Favorite, false);
             roster->Save();
             return std::string();
         }},
    };
    // The number of a state is also its index in the table of names, so each state gets its own
    // stock field.
    for (int s = 0; s < static_cast<int>(ItemName::DISPOSABLE_STATE::DisposableStateNum); ++s)
        fields.push_back(stockField(static_cast<ItemName::DISPOSABLE_STATE>(s)));
    return fields;
}

// The result points into the passed vector, so it is valid as long as that vector lives unchanged.
// With equal labels the first wins.
const DataEditorField* DataEditor::Find(const std::vector<DataEditorField>& fields, std::string_view label) {
    const auto it = std::find_if(fields.begin(), fields.end(),
                                 [&](const DataEditorField& f) { return f.Label == label; });
    return it == fields.end() ? nullptr : &*it;
}

std::string DataEditor::Apply(const DataEditorField& field, std::string_view text) {
    // Digits grouped by "," are read as one number, as the game shows amounts; full-width
    // digits and commas (what a Japanese input method types) count as the plain ones.
    std::string digits;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // A full-width digit or comma is three bytes in UTF-8, the first two being EF BC. A third
        // byte of 0x93 becomes '3'.
        if (text.compare(i, 2, "\xEF\xBC") == 0 && i + 2 < text.size()) {
            const auto low = static_cast<unsigned char>(text[i + 2]);
            if (low >= 0x90 && low <= 0x99) c = char('0' + (low - 0x90));
            if (low == 0x8C) c = ',';
            // Skips the other two bytes after a match. An unmatched character stays in the text
            // and makes the parse fail.
            if (c != text[i]) i += 2;
        }
        if (c != ',' && c != ' ') digits += c;
    }
    int value = 0;
    // The number must use up the whole text: "12a" stops early and is refused, as are an empty
    // text and a value too large for int.
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || value < field.Min ||
        value > field.Max)
        return field.Label + "は" + MoneyUtility::SplitMoney(field.Min) + "〜" +
               MoneyUtility::SplitMoney(field.Max) + "の整数で入力してください";
    if (std::string why = field.Write(value); !why.empty()) return why;
    // The value is read back instead of repeating the input, so the reply shows what the owner now
    // holds.
    return field.Label + "を" + MoneyUtility::SplitMoney(field.Read()) + "にした";
}

std::string DataEditor::AddEmployee() {
    CharacterManager* roster = CharacterManager::GetInstance();
    // The name is kept as a copy because the new person joins the company by name in a second
    // step; AddAcquaintance leaves that step out.
    const std::string name = roster->CreateNewCharacter().Mydata.Name;
    roster->AddCharacterToCompany(name);
    return "社員「" + name + "」を追加した";
}

std::string DataEditor::AddAcquaintance() {
    return "知り合い「" + CharacterManager::GetInstance()->CreateNewCharacter().Mydata.Name + "」を追加した";
}
