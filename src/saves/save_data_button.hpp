#pragma once
// The save and load buttons under the slots: each asks first and ignores taps while one of its
// questions or dialogs is open.
#include "engine/core/component.hpp"

class SaveDataController;

class SaveDataButton : public eng::Component {
public:
    static constexpr const char* NoAllowanceText = "残りセーブ回数がありません。";
    static constexpr const char* SaveQuestion = "セーブデータを\n保存しますか？";
    static constexpr const char* SavedText = "セーブデータを\n保存しました。";
    static constexpr const char* LoadQuestion = "セーブデータを\n読み込みますか？";

    SaveDataController* save = nullptr;
    bool buttonFlg = false;

    void SaveButtonAction();
    void LoadButtonAction();
};
