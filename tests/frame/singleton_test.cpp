// The shared singleton templates.
#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/screens.hpp"
#include "frame/singleton.hpp"
#include "support/game_test.hpp"

namespace {

// Tries the singleton templates on tiny types: plain objects made on first use, objects disposed
// before they are dropped, and components that sit on world objects. The hooks of Resource and
// Advert raise these counters, which SetUp sets back to zero because globals outlive a test. The
// component cases also step the engine, as screens and objects come and go over frames.
int disposed = 0;
int initialized = 0;
int destroyedEvents = 0;

struct Counter {
    int value = 0;
};
struct Resource {
    void Dispose() { ++disposed; }
};
struct Config : SingletonBase<Config> {
    int speed = 3;
};
// Does not override ShouldDontDestroy, so it shows the default: the component outlives its screen.
struct Advert : SingletonMonoBehaviour<Advert> {
    void Initialize() override { ++initialized; }
    void DestroyEvent() override { ++destroyedEvents; }
};
struct Local : SingletonMonoBehaviour<Local> {
    bool ShouldDontDestroy() const override { return false; }
};

class SingletonTest : public kigyo::test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        disposed = initialized = destroyedEvents = 0;
    }
    static void step(int frames = 1) { eng::Engine::current().run(frames); }
};

TEST_F(SingletonTest, PlainSingletonsAreCreatedOnFirstUseAndForgotten) {
    EXPECT_FALSE(Singleton<Counter>::HasInstance());
    Singleton<Counter>::Instance().value = 5;
    EXPECT_TRUE(Singleton<Counter>::HasInstance());
    EXPECT_EQ(Singleton<Counter>::Instance().value, 5);
    Singleton<Counter>::InstanceDispose();
    EXPECT_FALSE(Singleton<Counter>::HasInstance());
    EXPECT_EQ(Singleton<Counter>::Instance().value, 0) << "a new one after disposal";

    Config::Instance().speed = 9;
    EXPECT_EQ(Singleton<Config>::Instance().speed, 9) << "the base forwards to the same instance";
    eng::resetAll();
    EXPECT_FALSE(Config::HasInstance()) << "reset with the class-wide state";
}

TEST_F(SingletonTest, DisposableSingletonsDisposeBeforeForgetting) {
    DisposableSingleton<Resource>::Instance();
    DisposableSingleton<Resource>::InstanceDispose();
    // No instance is left by now, so this call must not reach Dispose() and the count stays at 1.
    DisposableSingleton<Resource>::InstanceDispose();
    EXPECT_EQ(disposed, 1);
    DisposableSingletonBase<Resource>::Instance();
    DisposableSingletonBase<Resource>::InstanceDispose();
    EXPECT_EQ(disposed, 2);
}

TEST_F(SingletonTest, TheFirstComponentWinsAndALaterOneRemovesItsObject) {
    eng::ScreenRegistry::registerLayout("Shop", "{}");
    eng::Screens::loadAsync("Shop");
    step();
    // Placed under the root of Shop, so unloading Shop would take it along if the singleton did
    // not keep it.
    eng::Object& first = eng::World::create("First", eng::Screens::root("Shop"));
    auto* a = first.addComponent<Advert>();
    eng::Object& second = eng::World::create("Second");
    // The object is gone when this call returns, without a step, so second must not be used
    // afterwards. Initialize() is not run for the loser, which leaves the count at 1.
    second.addComponent<Advert>();
    EXPECT_EQ(Advert::Instance(), a);
    EXPECT_EQ(initialized, 1);
    EXPECT_EQ(eng::World::find("Second"), nullptr);

    // Kept across screen changes: unloading the screen it was made in leaves it alive.
    eng::Screens::unloadAsync("Shop");
    step(2);
    ASSERT_NE(eng::World::find("First"), nullptr);
    first.destroy();
    // DestroyEvent is checked after a frame has passed since destroy().
    step();
    EXPECT_EQ(Advert::Instance(), nullptr);
    EXPECT_EQ(destroyedEvents, 1);
}

TEST_F(SingletonTest, AComponentThatMayNotOutliveItsScreenGoesWithIt) {
    eng::ScreenRegistry::registerLayout("Shop", "{}");
    eng::Screens::loadAsync("Shop");
    step();
    eng::World::create("Clerk", eng::Screens::root("Shop")).addComponent<Local>();
    eng::Screens::unloadAsync("Shop");
    step(2);
    // Instance() must give null here, not a pointer to the component that went with Shop.
    EXPECT_EQ(Local::Instance(), nullptr);
}

} // namespace
