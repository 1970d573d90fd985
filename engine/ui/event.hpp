#pragma once
// Listener lists for widget events (onClick, onValueChanged ...). Listeners added or removed
// while the event runs take effect on the next invocation; a throwing listener is logged and
// the others still run.
#include "engine/base/guarded.hpp"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace eng {

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;
    using Id = std::uint64_t;

    Id addListener(Listener fn) {
        listeners_.push_back({++lastId_, std::move(fn)});
        return lastId_;
    }
    void removeListener(Id id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void removeAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    void invoke(Args... args) const {
        const auto snapshot = listeners_;
        for (const auto& e : snapshot) {
            guarded("an event listener", [&] { e.fn(args...); });
        }
    }

private:
    struct Entry {
        Id id;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    Id lastId_ = 0;
};

} // namespace eng
