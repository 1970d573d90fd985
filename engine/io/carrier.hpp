#pragma once
// How a file of the game's leaves the device and comes back: the platform's own way of handing
// a file to the player (a download folder, a browser download) and of taking one from them (a
// file dropped on the window, a file chooser). The answers may come later than the call; they
// always arrive on the main thread.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

struct Sent {
    bool ok = false;
    // Where the file went, as the player can find it (empty when the platform shows it itself).
    std::string where;
};

struct Received {
    std::optional<std::string> content;
    // Where it came from, for the log.
    std::string from;
};

class Carrier {
public:
    virtual ~Carrier() = default;
    // Hands `content` to the player as a file named `name`.
    virtual void send(const std::string& name, std::string_view content, std::function<void(Sent)> done) = 0;
    // Takes a file ending in `extension` from the player; nothing when none was given.
    virtual void receive(const std::string& extension, std::function<void(Received)> done) = 0;
    // A file the player handed over unasked (dropped on the window); the next receive takes it.
    virtual void dropped(const std::filesystem::path& file);
};

// The process's carrier: the data-folder one unless another was installed. Reset with the statics.
class Carry {
public:
    static Carrier& carrier();
    static void install(std::unique_ptr<Carrier> carrier);
    // Told after every dropped file, so the game can ask whether to take it.
    static void setDropHandler(std::function<void()> handler);
    static void dropped(const std::filesystem::path& file);
};

} // namespace eng
