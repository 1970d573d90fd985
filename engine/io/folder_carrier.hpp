#pragma once
// The desktop's carrier: files go to the player's download folder (the system's, else the data
// folder) and come back as a file dropped on the window, else the newest one in that folder.
#include "engine/io/carrier.hpp"

namespace eng {

class FolderCarrier : public Carrier {
public:
    static constexpr std::size_t kMaxBytes = 64u << 20;

    void send(const std::string& name, std::string_view content, std::function<void(Sent)> done) override;
    void receive(const std::string& extension, std::function<void(Received)> done) override;
    void dropped(const std::filesystem::path& file) override;

    // The download folder, else the data folder.
    static std::filesystem::path folder();

private:
    std::optional<std::filesystem::path> dropped_;
};

} // namespace eng
