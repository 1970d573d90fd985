#include "frame/scene_manager.hpp"

#include "engine/base/guarded.hpp"
#include "engine/base/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/statics.hpp"
#include "engine/core/world.hpp"
#include "frame/scene_controller.hpp"

#include <algorithm>
#include <exception>

SceneManager* SceneManager::Instance = nullptr;

namespace {
eng::OnReset reset{[] { SceneManager::Instance = nullptr; }};

// A throwing callback must not leave its load in LoadingList, which would keep the curtain
// closed for good; it is logged and the load completes.
void runGuarded(const char* what, const std::string& screen, const eng::Action& fn) {
    if (fn) eng::guarded(std::string(what) + " of screen " + screen, fn);
}
} // namespace

void SceneManager::awake() {
    Instance = this;
    sceneList.clear();
    LoadingList.clear();
}

void SceneManager::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void SceneManager::Load(SceneData data) {
    data.serial = ++nextSerial_;
    std::vector<SceneData> closing;
    if (data.Method == SceneData::Main)
        for (const auto& entry : sceneList)
            if (entry.Name != "Fade") closing.push_back(entry);
    // The routine's first step would only run next frame; the first request goes out now so
    // that a load is under way (and counted in LoadingList) as soon as Load returns.
    eng::ScreenOperation firstUnload, load;
    if (!closing.empty()) {
        firstUnload = BeginUnload(closing.front());
        ++closingForLoad_;
    } else
        load = BeginLoad(data.Name);
    startRoutine(LoadRoutine(std::move(data), std::move(closing), firstUnload, load), "SceneManager.Load");
}

void SceneManager::Unload(const std::string& sceneName, eng::Action finishAction) {
    auto it = std::find_if(sceneList.begin(), sceneList.end(),
                           [&](const SceneData& s) { return s.Name == sceneName; });
    if (it == sceneList.end()) {
        if (finishAction) finishAction();
        eng::Log::info("指定したシーン情報は存在しませんでした。\nシーン名 ： " + sceneName);
        return;
    }
    const SceneData entry = *it;
    startRoutine(UnloadRoutine(BeginUnload(entry), std::move(finishAction)), "SceneManager.Unload");
}

bool SceneManager::IsLoaded(const std::string& sceneName) const {
    return std::any_of(sceneList.begin(), sceneList.end(),
                       [&](const SceneData& s) { return s.Name == sceneName; });
}

eng::Routine SceneManager::LoadRoutine(SceneData data, std::vector<SceneData> closing,
                                       eng::ScreenOperation firstUnload, eng::ScreenOperation load) {
    // Main: every other screen is closed one after another; the curtain stays.
    for (std::size_t i = 0; i < closing.size(); ++i) {
        eng::ScreenOperation unload = firstUnload;
        if (i > 0) {
            if (!Contains(closing[i].serial)) continue;
            unload = BeginUnload(closing[i]);
        }
        co_await UnloadRoutine(unload, {});
    }
    if (!load) {
        load = BeginLoad(data.Name);
        --closingForLoad_;
    }
    // Polled here rather than through a predicate: the done flag is checked at once, then once a frame.
    while (!load.done())
        co_await eng::nextFrame();
    FinishLoad(data, load);
}

eng::Routine SceneManager::UnloadRoutine(eng::ScreenOperation unload, eng::Action finishAction) {
    while (!unload.done())
        co_await eng::nextFrame();
    runGuarded("the unload callback", unload.screen(), finishAction);
}

eng::ScreenOperation SceneManager::BeginUnload(const SceneData& entry) {
    std::erase_if(sceneList, [&](const SceneData& s) { return s.serial == entry.serial; });
    return eng::Screens::unloadAsync(entry.Name);
}

eng::ScreenOperation SceneManager::BeginLoad(const std::string& name) {
    eng::ScreenOperation op = eng::Screens::loadAsync(name);
    LoadingList.push_back(op);
    return op;
}

void SceneManager::FinishLoad(const SceneData& data, const eng::ScreenOperation& load) {
    sceneList.push_back(data);
    if (eng::Object* root = eng::World::find(data.Name))
        if (auto* controller = root->getComponent<SceneController>())
            runGuarded("Loaded()", data.Name, [controller] { controller->Loaded(); });
    runGuarded("the load callback", data.Name, data.OnSuccess);
    std::erase(LoadingList, load);
}

bool SceneManager::Contains(std::uint64_t serial) const {
    return std::any_of(sceneList.begin(), sceneList.end(),
                       [&](const SceneData& s) { return s.serial == serial; });
}
