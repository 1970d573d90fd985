/*
 * Steps coroutines on behalf of the components that own them, one scheduler pass per frame.
 * startRoutine moves the coroutine frame into a RoutineRecord held by the scheduler; an await then
 * writes its wait and the innermost coroutine into that record, and runRoutines resumes the
 * coroutine once the wait has ended. Handles carry just an id that is looked up in byId, so they
 * may outlive the record. Stopping and finishing merely change the record's state; compactRoutines
 * later removes the Done records and destroys their frames.
 */
#include "engine/core/routine.hpp"

#include "engine/base/guarded.hpp"
#include "engine/base/log.hpp"
#include "engine/core/detail/engine_state.hpp"
#include "engine/core/object.hpp"

#include <algorithm>

namespace eng {
using A = EngineAccess;
using detail::RoutineRecord;
using State = RoutineRecord::State;

namespace {

// Waits measured in seconds may accumulate float error over many frames; a microsecond of
// slack keeps "1 s at 1/30 s per frame" at exactly 30 frames.
constexpr double kTimeSlack = 1e-6;

RoutineRecord* find(std::uint64_t id) {
    auto& s = detail::state().scheduler;
    auto it = s.byId.find(id);
    return it == s.byId.end() ? nullptr : it->second;
}

// Gives null for another component's routine, which keeps a component from stopping, restarting or
// cancelling routines it does not own.
RoutineRecord* findOwned(const Component& owner, RoutineHandle h) {
    RoutineRecord* r = find(h.id());
    return r && r->owner == &owner ? r : nullptr;
}

std::string describe(const RoutineRecord& r) {
    return r.name.empty() ? "routine #" + std::to_string(r.id) : "routine '" + r.name + "'";
}

// Marks without freeing, because the caller may be running inside this very routine; its frame has
// to survive until compactRoutines.
void finish(RoutineRecord& r) {
    r.state = State::Done;
    detail::state().scheduler.needsCompaction = true;
}

bool waitEnded(Engine::Impl& e, RoutineRecord& r) {
    using Kind = detail::Wait::Kind;
    switch (r.wait.kind) {
    case Kind::Frame:
        return true;
    case Kind::GameTime:
        return e.time - r.waitStartGame >= r.wait.seconds - kTimeSlack;
    case Kind::RealTime:
        return e.unscaledTime - r.waitStartReal >= r.wait.seconds - kTimeSlack;
    case Kind::Predicate:
        return r.wait.predicate();
    case Kind::Routine:
        // A stopped routine does not count as finished, so the waiting one stays suspended until
        // it is restarted and ends, or is cancelled.
        return RoutineHandle(r.wait.routine).finished();
    }
    return true;
}

// Clocks are read here, so the duration counts from the await. Setting notBefore to the following
// frame makes even a zero wait cost a frame: seconds(0) awaited in frame 10 is skipped by
// runRoutines until frame 11.
void suspendWith(Routine::Handle h, detail::Wait wait) {
    RoutineRecord* r = h.promise().record;
    if (!r) return; // not scheduled: nothing will resume it
    Engine::Impl& e = detail::state();
    r->leaf = h;
    r->wait = std::move(wait);
    r->waitStartGame = e.time;
    r->waitStartReal = e.unscaledTime;
    r->notBefore = e.frame + 1;
}

} // namespace

// --- Routine -----------------------------------------------------------------------------

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

// At the end of a sub-routine control jumps straight into the awaiting coroutine, in the same
// frame, after the record's leaf is set back to it. A root has no continuation, so control returns
// to the resume() call in runRoutines.
coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    if (p.continuation) {
        if (p.record) p.record->leaf = p.continuation;
        return p.continuation;
    }
    return noop_coroutine();
}

// The child shares the parent's record, so its own awaits land where the scheduler looks. If A
// awaits B and B awaits seconds(1), leaf is B: the next resume enters B, and A continues when B
// ends.
coroutine_handle<> Routine::SubAwaiter::await_suspend(Handle parent) noexcept {
    auto& cp = child.promise();
    cp.record = parent.promise().record;
    cp.continuation = parent;
    if (cp.record) cp.record->leaf = child;
    return child;
}

void Routine::SubAwaiter::await_resume() const {
    if (child && child.promise().error) {
        auto e = child.promise().error;
        child.promise().error = nullptr;
        std::rethrow_exception(e);
    }
}

// --- handles and awaitables --------------------------------------------------------------

bool RoutineHandle::running() const {
    RoutineRecord* r = find(id_);
    return r && r->state == State::Running;
}
bool RoutineHandle::stopped() const {
    RoutineRecord* r = find(id_);
    return r && r->state == State::Stopped;
}
// A missing record counts as finished, since compaction drops a record only once it is Done.
bool RoutineHandle::finished() const {
    RoutineRecord* r = find(id_);
    return !r || r->state == State::Done;
}

bool RoutineHandle::Awaiter::await_ready() const noexcept {
    return RoutineHandle(id).finished();
}
void RoutineHandle::Awaiter::await_suspend(coroutine_handle<Routine::promise_type> h) {
    detail::Wait w;
    w.kind = detail::Wait::Kind::Routine;
    w.routine = id;
    suspendWith(h, std::move(w));
}

bool WaitAwaiter::await_ready() const {
    if (wait.forTheEye && detail::state().fast) return true;
    // This first check runs inside the coroutine, so an exception from the predicate can be caught
    // there; in later checks it reaches runRoutines, which ends the routine.
    return wait.kind == detail::Wait::Kind::Predicate && wait.predicate && wait.predicate();
}
void WaitAwaiter::await_suspend(Routine::Handle h) {
    suspendWith(h, std::move(wait));
}

WaitAwaiter nextFrame() {
    return {detail::Wait{detail::Wait::Kind::Frame}};
}
WaitAwaiter seconds(float s) {
    return {detail::Wait{detail::Wait::Kind::GameTime, double(s)}};
}
WaitAwaiter realSeconds(float s) {
    return {detail::Wait{detail::Wait::Kind::RealTime, double(s)}};
}
WaitAwaiter eyeSeconds(float s) {
    WaitAwaiter w = seconds(s);
    w.wait.forTheEye = true;
    return w;
}
WaitAwaiter eyeFrame() {
    WaitAwaiter w = nextFrame();
    w.wait.forTheEye = true;
    return w;
}
Routine eyeReveal(float s, std::function<bool()> step, std::function<void()> toEnd) {
    // The body starts when first awaited or scheduled, so fast play is tested then. If it is
    // switched on midway, toEnd is not called and the remaining steps run without further waits.
    if (detail::state().fast && toEnd) toEnd();
    while (step())
        co_await eyeSeconds(s);
}
WaitAwaiter detail::untilPredicate(std::function<bool()> pred) {
    // An empty std::function would throw std::bad_function_call when waitEnded calls it; this
    // makes it a condition already met.
    if (!pred) pred = [] { return true; };
    return {detail::Wait{detail::Wait::Kind::Predicate, 0, std::move(pred)}};
}

// --- Component's routine operations ------------------------------------------------------

RoutineHandle Component::startRoutine(Routine routine, std::string name) {
    if (!routine.valid() || routine.done()) return {};
    if (!object_) {
        Log::error("startRoutine called before the component was added to an object");
        return {};
    }
    Engine::Impl& e = detail::state();
    auto& s = e.scheduler;
    auto rec = std::make_unique<RoutineRecord>();
    rec->id = s.nextId++;
    rec->owner = this;
    // From here the record is responsible for the frame; the early returns above leave it to the
    // Routine parameter's destructor.
    rec->root = routine.release();
    rec->leaf = rec->root;
    rec->root.promise().record = rec.get();
    rec->name = std::move(name);
    rec->notBefore = e.eligibleFrame();
    // The record is still registered although it will not run, so that compaction frees its frame.
    if (destroyed()) {
        rec->state = State::Done;
        s.needsCompaction = true;
    } else if (!object_->activeInHierarchy()) {
        rec->state = State::Stopped;
        Log::warning("routine started on inactive object '" + object_->name() + "' stays stopped");
    }
    RoutineHandle h(rec->id);
    routineIds_.push_back(rec->id);
    // The raw pointer stays valid while records grows, because only the unique_ptr moves, not the
    // record.
    s.byId[rec->id] = rec.get();
    s.records.push_back(std::move(rec));
    return h;
}

RoutineHandle Component::startRoutine(RoutineHandle stopped) {
    RoutineRecord* r = findOwned(*this, stopped);
    if (!r || r->state != State::Stopped) return stopped;
    if (destroyed() || !object_->activeInHierarchy()) {
        Log::warning("routine restarted on inactive object '" + object_->name() + "' stays stopped");
        return stopped;
    }
    r->state = State::Running;
    // The pending wait keeps its start time, so time spent stopped counts: seconds(2) awaited at 5
    // and restarted at 10 is already over. Taking the later frame preserves the one-frame minimum
    // of a fresh await.
    r->notBefore = std::max(r->notBefore, detail::state().eligibleFrame());
    return stopped;
}

// A routine that stops itself runs on to its next suspending await, and is skipped from then on.
void Component::stopRoutine(RoutineHandle handle) {
    if (RoutineRecord* r = findOwned(*this, handle); r && r->state == State::Running)
        r->state = State::Stopped;
}

void Component::stopAllRoutines() {
    for (auto id : routineIds_)
        if (RoutineRecord* r = find(id); r && r->state == State::Running) r->state = State::Stopped;
}

void Component::cancelRoutine(RoutineHandle handle) {
    if (RoutineRecord* r = findOwned(*this, handle); r && r->state != State::Done) finish(*r);
}

std::vector<RoutineHandle> Component::routines() const {
    std::vector<RoutineHandle> out;
    for (auto id : routineIds_)
        if (RoutineRecord* r = find(id); r && r->state != State::Done) out.emplace_back(id);
    return out;
}

// --- scheduler ---------------------------------------------------------------------------

namespace detail {

void killRoutinesOf(Component& c) {
    for (auto id : A::routineIds(c))
        if (RoutineRecord* r = find(id); r && r->state != State::Done) finish(*r);
}

void runRoutines(Engine::Impl& e) {
    auto& s = e.scheduler;
    // Routines started during this phase are not due before the next frame, so a growing list
    // is safe to walk by index.
    for (std::size_t i = 0; i < s.records.size(); ++i) {
        RoutineRecord* r = s.records[i].get();
        if (r->state != State::Running || r->notBefore > e.frame) continue;
        bool ready = false;
        try {
            ready = waitEnded(e, *r);
        } catch (const std::exception& ex) {
            Log::error(describe(*r) + " of '" + r->owner->object().name() + "' failed: " + ex.what());
            finish(*r);
            continue;
        } catch (...) {
            Log::error(describe(*r) + " of '" + r->owner->object().name() + "' failed");
            finish(*r);
            continue;
        }
        if (!ready) continue;
        // While this is set compactRoutines refuses to work, so the executing frame cannot be
        // destroyed beneath itself.
        s.running = r;
        r->leaf.resume();
        s.running = nullptr;
        // Exceptions do not come out of resume(); the promise stores them, and a sub-routine's
        // error has by now passed up through its awaiting coroutine.
        if (r->root.done()) {
            if (auto err = r->root.promise().error) {
                r->root.promise().error = nullptr;
                eng::guarded(describe(*r) + " of '" + r->owner->object().name() + "'",
                             [&err] { std::rethrow_exception(err); });
            }
            finish(*r);
        }
    }
}

void compactRoutines(Engine::Impl& e) {
    auto& s = e.scheduler;
    // Returning before the flag is cleared leaves the request pending for a later call.
    if (!s.needsCompaction || s.running) return;
    s.needsCompaction = false;
    std::vector<std::unique_ptr<RoutineRecord>> keep;
    keep.reserve(s.records.size());
    std::vector<std::unique_ptr<RoutineRecord>> drop;
    for (auto& r : s.records)
        (r->state == State::Done ? drop : keep).push_back(std::move(r));
    // Both lists keep their order, so the surviving routines still run in the order they were
    // started.
    s.records = std::move(keep);
    for (auto& r : drop) {
        s.byId.erase(r->id);
        if (A::token(*r->owner)->alive) std::erase(A::routineIds(*r->owner), r->id);
    }
    // Destroying a frame runs destructors of its locals, which may reach the scheduler.
    for (auto& r : drop)
        if (r->root) r->root.destroy();
}

void clearRoutines(Engine::Impl& e) {
    auto& s = e.scheduler;
    // The lists are emptied before frames are destroyed, so destructors that query a handle find
    // no record and see it as finished. nextId is left alone, which keeps old handles from
    // matching later routines.
    auto records = std::move(s.records);
    s.records.clear();
    s.byId.clear();
    s.running = nullptr;
    s.needsCompaction = false;
    for (auto& r : records)
        if (r->root) r->root.destroy();
}

} // namespace detail
} // namespace eng
