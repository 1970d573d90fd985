#pragma once
// The item screen "ItemScroll": one button per item for using (at home or on an employee),
// buying at the shop, or returning what was bought in this half-day. The first press on a
// button selects it and shows its description; a press on the selected button acts.
#include "characters/character_data.hpp"
#include "engine/base/action.hpp"
#include "frame/scene_controller.hpp"
#include "item_screens/item_scroll_base.hpp"
#include "item_screens/use_item.hpp"

#include <array>
#include <memory>
#include <vector>

namespace eng {
class Button;
class Object;
class Text;
} // namespace eng

class ItemScrollController : public SceneController {
public:
    enum ITEM_SCROLL_STATE { House = 0, Shop = 1, CoolingOff = 2 };
    using USE_TARGET_STATE = UseItem::USE_TARGET_STATE;

    static constexpr const char* SceneName = "ItemScroll";
    static constexpr const char* ItemButtonTemplate = "Prefab/ItemButton";
    static constexpr std::array<const char*, 3> NonItemDialogText{"使用できるアイテムを\n所持していません！",
                                                                  "全て売り切れています。",
                                                                  "本日購入したアイテムは\nありません！"};
    static constexpr const char* WrongCallText = "ItemScrollSceneの呼び出し方が不適切です。";
    static constexpr eng::Color SelectedColor{1, 0.92f, 0.23f, 1};
    // The heading of each state: the label the player chose to open it.
    static constexpr std::array<const char*, 3> Titles{"アイテムを使用する", "アイテムを買う",
                                                       "アイテムを返品する"};

    // Set by Load for the screen being opened.
    static ITEM_SCROLL_STATE itemScrollState;
    static eng::Action finishAction;
    static USE_TARGET_STATE useItemTarget;
    static CharacterData useCharacterData;

    eng::Object* content = nullptr;
    eng::Text* infomationText = nullptr;
    eng::Text* moneyText = nullptr;
    eng::Button* endButton = nullptr;
    // The selected button (−1 none) and the buttons in list order.
    int buttonNumber = -1;
    std::vector<eng::Object*> buttonList;

    // Opens the screen; `onLoaded` runs once it is up. `chara` is the employee of a
    // Character target.
    static void Load(ITEM_SCROLL_STATE state, eng::Action finish, USE_TARGET_STATE target,
                     eng::Action onLoaded = {}, const CharacterData* chara = nullptr);

    void Loaded() override;
    void onDestroy() override;

    void OnPushButton(int index);
    // Closes the screen and runs the caller's finish action.
    void Finish();
    // Closes the screen without the finish action (a book's scene takes over).
    void Close();
    // The selected button's description and extra text; emptied by ClearInfomation.
    void ShowInfomation();
    void ClearInfomation();

    ItemScrollBase* Builder() const { return builder_.get(); }
    // The open item screen (driver and tests).
    static ItemScrollController* Current();

private:
    std::unique_ptr<ItemScrollBase> MakeBuilder(ITEM_SCROLL_STATE state);
    eng::Action finish_;
    std::unique_ptr<ItemScrollBase> builder_;
    std::vector<ItemScrollBase::Entry> entries_;
    bool closed_ = false;
};
