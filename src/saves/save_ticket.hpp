#pragma once
// The free save ticket: once a local day the player may watch a video advert for one more save.
#include "engine/base/action.hpp"
#include "engine/core/handle.hpp"

#include <memory>
#include <string>

namespace eng {
class Object;
class Text;
} // namespace eng

class SaveTicket {
public:
    static constexpr const char* OncePerDayText = "無料チケットは１日に\n１枚しか取得出来ません。";
    static constexpr const char* WatchQuestion =
        "１日１枚、動画広告を見ることで\n無料チケットを取得出来ます。\n"
        "動画広告を見ますか？\n\n※毎日０時に更新されます。";
    static constexpr const char* NoAdvertText = "広告が取得出来ませんでした。\n通信環境を整えて下さい。";
    static constexpr const char* GotTicketText = "無料チケットを取得しました。";
    static constexpr const char* LoadErrorText = "広告の読み込みに失敗しました。";
    static constexpr const char* ShowErrorText = "広告の再生に失敗しました。";

    int nowTime = 0;
    bool saveTicketButtonFlg = false;
    eng::Text* saveRemaining = nullptr;
    // Shown from the player's yes until the advert opens or fails (may be none).
    eng::Handle<eng::Object> waitingPanel;

    explicit SaveTicket(eng::Text* remaining);
    ~SaveTicket();
    SaveTicket(const SaveTicket&) = delete;
    SaveTicket& operator=(const SaveTicket&) = delete;

    // Today's local date as year × 10000 + month × 100 + day.
    static int Today();

    void GetSaveTicket();
    void AddCallBack();
    void ResetCallBack();
    void RequestDialog(const std::string& text);

private:
    void SuccessGetTicket();
    void TicketLoadError();
    void TicketShowError();
    void ShowWaiting(bool on);
    // `fn` wrapped so that it does nothing once this ticket is gone.
    eng::Action Guarded(void (SaveTicket::*fn)());

    int tokens_[4] = {0, 0, 0, 0};
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
