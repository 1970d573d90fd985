#pragma once
// A tutorial destination on a building: 1 on the city hall, 2 on the bar. The guide arrow
// points at the first live marker whose number is the tutorial's current destination.
#include "engine/core/component.hpp"
#include "engine/core/coro.hpp"

#include <vector>

class Destinations : public eng::Component {
public:
    // Every live marker, in creation order.
    static std::vector<Destinations*> Instance;

    // 1 city hall ("GovernmentOffice"), 2 bar ("Bar"); 0 on any other object (it removes itself).
    int discrimination = 0;

    void awake() override;
    void onDestroy() override;

    // The marker number of a building name, 0 for one that carries no marker.
    static int Discrimination(const std::string& objectName);
    // The first live marker numbered `discrimination`, or nullptr.
    static Destinations* Find(int discrimination);
    // Whether the story manager is up and the tutorial arc is over.
    static bool TutorialEnded();
    // Waits frame by frame until the story manager is up.
    static eng::Routine WaitForStory();

private:
    eng::Routine RetireAfterTutorial();
};
