#pragma once
// The browser's carrier: a file goes to the player as a download (a Blob and an <a download>)
// and comes back through the page's file chooser (<input type=file>).
#include "engine/io/carrier.hpp"

namespace eng::web {

class PageCarrier : public Carrier {
public:
    // Larger files are not read into the page at all.
    static constexpr std::size_t kMaxBytes = 64u << 20;

    PageCarrier();
    ~PageCarrier() override;

    void send(const std::string& name, std::string_view content, std::function<void(Sent)> done) override;
    void receive(const std::string& extension, std::function<void(Received)> done) override;

    // The chooser's answer (the page calls it): the file's bytes, or nothing when none was taken.
    static void chosen(std::optional<std::string> content, std::string from);

private:
    std::function<void(Received)> waiting_;
};

} // namespace eng::web
