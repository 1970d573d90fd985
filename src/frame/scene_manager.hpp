#pragma once
// The stack of loaded screens. Every screen is opened and closed through SceneManager::Instance.
#include "engine/base/action.hpp"
#include "engine/core/component.hpp"
#include "engine/core/object.hpp" // screens.hpp needs the complete eng::Object
#include "engine/core/routine.hpp"
#include "engine/ui/screens.hpp"

#include <cstdint>
#include <string>
#include <vector>

// One request to load a screen; kept in the loaded list while the screen is loaded.
struct SceneData {
    // Main: the screen replaces everything loaded except the fade curtain; Add: on top.
    enum class METHOD_STATE { Main = 0, Add = 1 };
    using enum METHOD_STATE;

    std::string Name;
    METHOD_STATE Method = METHOD_STATE::Add;
    // Runs once the screen has loaded and its controller's Loaded() has run.
    eng::Action OnSuccess;

    // Set by the scene manager when the load starts: tells two requests for the same name apart.
    std::uint64_t serial = 0;
};

class SceneManager : public eng::Component {
public:
    static SceneManager* Instance;

    // Screens loaded, in the order their loads completed.
    std::vector<SceneData> sceneList;
    // Loads started and not finished; non-empty means a screen is still loading.
    std::vector<eng::ScreenOperation> LoadingList;

    void awake() override;
    void onDestroy() override;

    // Starts loading and returns at once; the screen's Loaded() runs in a later frame.
    void Load(SceneData data);
    // Closes the first loaded screen of that name; `finishAction` runs once it is gone (at once
    // when no such screen is loaded).
    void Unload(const std::string& sceneName, eng::Action finishAction = {});

    // A main load still closing the other screens counts too: its own load has not begun, but
    // the curtain must not lift before it has.
    bool IsLoading() const { return !LoadingList.empty() || closingForLoad_ > 0; }
    bool IsLoaded(const std::string& sceneName) const;

private:
    eng::Routine LoadRoutine(SceneData data, std::vector<SceneData> closing, eng::ScreenOperation firstUnload,
                             eng::ScreenOperation load);
    eng::Routine UnloadRoutine(eng::ScreenOperation unload, eng::Action finishAction);
    eng::ScreenOperation BeginUnload(const SceneData& entry);
    eng::ScreenOperation BeginLoad(const std::string& name);
    void FinishLoad(const SceneData& data, const eng::ScreenOperation& load);
    bool Contains(std::uint64_t serial) const;

    std::uint64_t nextSerial_ = 0;
    int closingForLoad_ = 0; // main loads whose screens are still being closed
};
