/*
 * Queues screen load and unload requests and carries them out at the start of a later frame. The
 * public calls append a shared State, stamped with the current frame, to one pending queue.
 * processScreenRequests pops requests in order, builds or destroys the object tree and marks that
 * same State, which is how the caller's ScreenOperation sees the result. Registrations, cached
 * parses, the queue and the loaded list all live in the engine state's screens member, so
 * clearScreens drops them together. Loaded entries refer to their roots through handles, so stale
 * ones are pruned before the list is searched.
 */
#include "engine/ui/screens.hpp"

#include "engine/base/guarded.hpp"
#include "engine/base/log.hpp"
#include "engine/core/detail/engine_state.hpp"
#include "engine/core/world.hpp"
#include "engine/io/assets.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/layout.hpp"

namespace eng {

// Shared by the queue and all copies of the operation. A failed load sets failed and leaves done
// false, so waiting on done alone would never end.
struct ScreenOperation::State {
    std::string name;
    bool load = true;
    bool done = false;
    bool failed = false;
    std::uint64_t requestFrame = 0;
};

bool ScreenOperation::done() const {
    return state_ && state_->done;
}
bool ScreenOperation::failed() const {
    return state_ && state_->failed;
}
const std::string& ScreenOperation::screen() const {
    // The function returns a reference, so an operation without a state needs an empty string that
    // outlives the call.
    static const std::string none;
    return state_ ? state_->name : none;
}
bool ScreenOperation::isLoad() const {
    return state_ && state_->load;
}

// --- registry ----------------------------------------------------------------------------

void ScreenRegistry::registerController(const std::string& name, ControllerFactory factory) {
    detail::state().screens.controllers[name] = std::move(factory);
}

void ScreenRegistry::registerLayout(const std::string& name, std::string json) {
    detail::state().screens.layouts[name] = std::move(json);
}

bool ScreenRegistry::hasController(const std::string& name) {
    return detail::state().screens.controllers.count(name) > 0;
}

std::optional<std::string> ScreenRegistry::layoutText(const std::string& name) {
    auto& layouts = detail::state().screens.layouts;
    if (auto it = layouts.find(name); it != layouts.end()) return it->second;
    // Such names are never turned into a file path, though a layout registered in memory under one
    // is still found above.
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos)
        return std::nullopt;
    return Assets::loadText("Screens/" + name + ".json");
}

bool ScreenRegistry::known(const std::string& name) {
    // Without a controller this reads the whole asset text just to learn that it exists;
    // carryOutLoad fetches the text again.
    return hasController(name) || layoutText(name).has_value();
}

// --- screens -----------------------------------------------------------------------------

namespace {

std::shared_ptr<ScreenOperation::State> newRequest(const std::string& name, bool load) {
    auto st = std::make_shared<ScreenOperation::State>();
    st->name = name;
    st->load = load;
    st->requestFrame = detail::state().frame;
    return st;
}

ScreenOperation wrap(std::shared_ptr<ScreenOperation::State> st) {
    ScreenOperation op;
    EngineAccess::state(op) = std::move(st);
    return op;
}

void prune(detail::ScreenState& s) {
    // A root can be destroyed without an unload request; its entry then drops out here.
    std::erase_if(s.loaded, [](const detail::ScreenInstance& i) { return !i.root; });
}

// Ensures the root has a direct child "Canvas" carrying a Canvas component.
Canvas& ensureCanvas(Object& root) {
    Object* canvasObj = nullptr;
    for (Object* c : root.children())
        if (!c->destroyed() && c->name() == "Canvas") {
            canvasObj = c;
            break;
        }
    // A Canvas child supplied by the layout keeps its own rect; only one created here is
    // stretched.
    if (!canvasObj) {
        canvasObj = &World::create("Canvas", &root);
        canvasObj->rect().stretch();
    }
    if (Canvas* c = canvasObj->getComponent<Canvas>()) return *c;
    return *canvasObj->addComponent<Canvas>();
}

// The layout `text` of screen `name`, read into what building it needs; parsed only when the
// text differs from the last time.
const detail::ParsedLayout& parsedLayout(Engine::Impl& e, const std::string& name, const std::string& text) {
    auto& parsed = e.screens.parsed;
    // The text is compared as well as the name, so a layout that was registered again or edited on
    // disk is parsed afresh at the next load.
    if (auto it = parsed.find(name); it != parsed.end() && it->second.text == text) return it->second;
    // Built in a local and stored only at the end: when parsing or a check throws, the cache keeps
    // its previous entry.
    detail::ParsedLayout layout{text, Json::parse(text), std::nullopt, {}};
    Json& body = layout.body;
    if (!body.is_object()) throw std::runtime_error("the layout is not a JSON object");
    if (auto it = body.find("name"); it != body.end()) {
        if (it->is_string()) layout.rootName = it->get<std::string>();
        // Removed from the body so that Layout::build cannot rename the root, which must carry the
        // screen's name. A name that is not a string is dropped silently.
        body.erase(it);
    }
    if (auto so = body.find("sortOrder"); so != body.end()) {
        if (!so->is_number_integer()) throw std::runtime_error("'sortOrder' must be a whole number");
        layout.sortOrder = so->get<int>();
        // The sort order belongs to the Canvas component, so carryOutLoad applies it after the
        // build, once a canvas is sure to exist.
        body.erase(so);
    }
    return parsed[name] = std::move(layout);
}

void carryOutLoad(Engine::Impl& e, ScreenOperation::State& st) {
    const auto text = ScreenRegistry::layoutText(st.name);
    const detail::ParsedLayout* layout = nullptr;
    if (text) {
        try {
            layout = &parsedLayout(e, st.name, *text);
        } catch (const std::exception& ex) {
            Log::error("screen '" + st.name + "': bad layout: " + ex.what());
            // Nothing has been created yet, so there is no root to destroy, unlike in the failure
            // path further down.
            st.failed = true;
            return;
        }
        if (!layout->rootName.empty() && layout->rootName != st.name)
            Log::warning("screen '" + st.name + "': layout root named '" + layout->rootName +
                         "' is renamed to the screen's name");
    }
    Object& root = World::create(st.name);
    // Objects created below the root belong to this screen.
    EngineAccess::screen(root) = st.name;
    root.rect().stretch();
    try {
        if (layout) Layout::build(root, layout->body);
        Canvas& canvas = ensureCanvas(root);
        if (layout && layout->sortOrder) canvas.setSortOrder(*layout->sortOrder);
    } catch (const std::exception& ex) {
        Log::error("screen '" + st.name + "': bad layout: " + ex.what());
        // The build may have stopped halfway, so the partial tree goes with its root.
        root.destroy();
        st.failed = true;
        return;
    }
    // Runs after the build, so the factory receives a root whose layout objects and Canvas child
    // exist. A null factory is skipped, which leaves a screen without a controller.
    if (auto it = e.screens.controllers.find(st.name); it != e.screens.controllers.end() && it->second) {
        auto factory = it->second; // the factory may register more screens
        guarded("screen '" + st.name + "': controller", [&] { factory(root); });
    }
    // Added last: while the factory runs, Screens::root and isLoaded do not yet report this
    // instance. The same name may be loaded several times, giving one entry per load.
    e.screens.loaded.push_back({st.name, Handle<Object>(&root)});
    st.done = true;
}

void carryOutUnload(Engine::Impl& e, ScreenOperation::State& st) {
    prune(e.screens);
    auto& loaded = e.screens.loaded;
    for (auto it = loaded.begin(); it != loaded.end(); ++it)
        if (it->name == st.name) {
            Object* root = it->root.get();
            // The entry leaves the list before its root is destroyed. The erase invalidates the
            // iterator, hence the return inside the loop.
            loaded.erase(it);
            if (root) root->destroy();
            st.done = true;
            return;
        }
    Log::warning("unload of a screen that is not loaded: " + st.name);
    st.done = true;
}

} // namespace

ScreenOperation Screens::loadAsync(const std::string& name) {
    auto st = newRequest(name, true);
    if (!ScreenRegistry::known(name)) {
        Log::error("screen not found (no controller, no layout): " + name);
        // Decided at request time: the operation comes back already failed and never enters the
        // queue.
        st->failed = true;
        return wrap(st);
    }
    detail::state().screens.pending.push_back(st);
    return wrap(st);
}

ScreenOperation Screens::unloadAsync(const std::string& name) {
    // The name is not checked here because a load queued earlier may still be waiting; with both
    // in the queue, the load is carried out first.
    auto st = newRequest(name, false);
    detail::state().screens.pending.push_back(st);
    return wrap(st);
}

void Screens::unloadUnusedAssets() {}

std::vector<std::string> Screens::loaded() {
    auto& s = detail::state().screens;
    prune(s);
    std::vector<std::string> out;
    for (const auto& i : s.loaded)
        out.push_back(i.name);
    return out;
}

bool Screens::isLoaded(const std::string& name) {
    return root(name) != nullptr;
}

Object* Screens::root(const std::string& name) {
    auto& s = detail::state().screens;
    prune(s);
    for (const auto& i : s.loaded)
        if (i.name == name) return i.root.get();
    return nullptr;
}

std::size_t Screens::pendingCount() {
    return detail::state().screens.pending.size();
}

namespace detail {

void processScreenRequests(Engine::Impl& e) {
    auto& pending = e.screens.pending;
    // Requests made while these run carry the current frame number and wait for the next one.
    while (!pending.empty() && pending.front()->requestFrame < e.frame) {
        // This copy of the pointer keeps the State alive after the pop, even if the caller dropped
        // its operation.
        auto st = pending.front();
        pending.pop_front();
        if (st->load)
            carryOutLoad(e, *st);
        else
            carryOutUnload(e, *st);
    }
}

void clearScreens(Engine::Impl& e) {
    // Requests still pending are discarded unmarked, so operations held by callers stay neither
    // done nor failed.
    e.screens = ScreenState{};
}

} // namespace detail
} // namespace eng
