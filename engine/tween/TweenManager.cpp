/*
 * Stores tweens and sequences in numbered slots and moves them from a frame hook. The hook calls
 * Step, which walks the roots, those not nested in a sequence; AdvanceRoot uses up the delay, then
 * ApplyTween or ApplySequence turns elapsed time into a loop and a position, and a sequence drives
 * its children from its own timeline. User code called on the way may kill a tween, so methods
 * keep the generation and test Alive after such calls. Killed slots are only queued, and emptied
 * when the outermost Busy guard ends, which keeps Data references usable until then.
 */
#include "engine/tween/TweenManager.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

#include "engine/core/FrameHooks.hpp"
#include "engine/core/Time.hpp"

namespace Engine {

TweenManager& TweenManager::Get() {
    static TweenManager m;
    return m;
}

TweenManager::Busy::~Busy() {
    // Guards nest, and only the last one to end empties the killed slots. Callers further up the
    // stack may still hold references to them.
    if (--m_.busy_ == 0) m_.FlushFrees();
}

// ---------------------------------------------------------------- settings and storage

void TweenManager::Init(bool safeMode, LogLevel logLevel) {
    safeMode_ = safeMode;
    logLevel_ = logLevel;
    EnsureHook();
}

void TweenManager::SetCapacity(int tweens, int sequences) {
    tweenCapacity_ = std::max(tweens, 0);
    sequenceCapacity_ = std::max(sequences, 0);
    // Storage only grows here; a smaller capacity does not release chunks.
    EnsureSlots(static_cast<uint32_t>(tweenCapacity_ + sequenceCapacity_));
}

void TweenManager::Reset() {
    if (hookId_ != 0) FrameHooks::Remove(hookId_);
    // An id of 0 means not registered, so the next Init or Allocate adds the hook again.
    hookId_ = 0;
    chunks_.clear();
    slotCount_ = 0;
    freeSlots_.clear();
    pendingFree_.clear();
    roots_.clear();
    busy_ = 0;
    stepping_ = false;
    aliveTweens_ = aliveSequences_ = 0;
    tweenCapacity_ = 200;
    sequenceCapacity_ = 50;
    safeMode_ = true;
    logLevel_ = LogLevel::Warning;
}

void TweenManager::EnsureHook() {
    if (hookId_ != 0) return;
    hookId_ = FrameHooks::Add(
        FramePhase::AfterUpdate, [] { TweenManager::Get().Step(Time::deltaTime(), Time::unscaledDeltaTime()); }, 100);
}

// Rounds up to whole chunks. Each chunk is its own array, so growing chunks_ never moves existing
// Data and references to it stay valid.
void TweenManager::EnsureSlots(uint32_t count) {
    while (chunks_.size() * ChunkSize < count) chunks_.push_back(std::make_unique<Data[]>(ChunkSize));
}

uint32_t TweenManager::Allocate(bool sequence) {
    int& alive = sequence ? aliveSequences_ : aliveTweens_;
    int& capacity = sequence ? sequenceCapacity_ : tweenCapacity_;
    if (alive >= capacity) {
        int old = capacity;
        // Grows by half, but by at least 8 so that small capacities get somewhere: 200 becomes
        // 300, 4 becomes 12, 0 becomes 8. The reference writes straight to the member, so the
        // message below shows the new value.
        capacity = std::max(capacity + capacity / 2, capacity + 8);
        if (logLevel_ <= LogLevel::Warning) {
            std::ostringstream s;
            s.imbue(std::locale::classic());
            s << "Tweens: " << (sequence ? "sequence" : "tween") << " capacity exceeded, raised from " << old << " to "
              << capacity << " (tweens/sequences now " << tweenCapacity_ << '/' << sequenceCapacity_
              << "); set it with Tweens::SetCapacity";
            LogWarning(s.str());
        }
        EnsureSlots(static_cast<uint32_t>(tweenCapacity_ + sequenceCapacity_));
    }
    ++alive;
    uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = slotCount_++;
        // Killed slots still waiting in pendingFree_ are neither counted as alive nor free for
        // reuse, so slotCount_ can pass the sum of both capacities.
        EnsureSlots(slotCount_);
    }
    Data& d = At(slot);
    d.alive = true;
    d.isSequence = sequence;
    d.playing = true;
    d.ease = sequence ? Ease::Linear : Ease::OutQuad;
    // Dead and nested entries pile up when many tweens are made between steps. With 20 alive, the
    // 65 entries needed to pass the first test also exceed 40, so the list is compacted. Step
    // walks it by index, so this must not happen while stepping.
    if (!stepping_ && roots_.size() > 64 && roots_.size() > 2 * static_cast<size_t>(aliveTweens_ + aliveSequences_))
        CompactRoots();
    roots_.push_back({slot, d.generation});
    EnsureHook();
    return slot;
}

void TweenManager::FlushFrees() {
    while (!pendingFree_.empty()) {
        // Works on a private copy of the list: slots killed by destructors during the loop land in
        // the emptied pendingFree_ and are handled by the next round. The raised busy_ keeps
        // guards created there from entering this method again.
        auto list = std::move(pendingFree_);
        pendingFree_.clear();
        // Clearing callbacks destroys what they captured, which may call back in here.
        ++busy_;
        for (uint32_t slot : list) {
            Data& d = At(slot);
            // The generation, already raised by KillNow, must survive the reset, or old handles
            // could match the slot's next tween.
            uint32_t generation = d.generation;
            // The vector is emptied but handed back, so the slot's next sequence can reuse its
            // memory.
            auto items = std::move(d.items);
            items.clear();
            d = Data{};
            d.generation = generation;
            d.items = std::move(items);
            // Offered for reuse only once fully reset, since a destructor above may itself create
            // a tween.
            freeSlots_.push_back(slot);
        }
        --busy_;
    }
}

void TweenManager::CompactRoots() {
    roots_.erase(std::remove_if(roots_.begin(), roots_.end(),
                                [this](const RootRef& r) {
                                    Data* d = Live(r.slot, r.generation);
                                    // A nested tween is driven by its sequence, so as a root it
                                    // would be moved twice. The remaining entries keep their
                                    // order, and with it the order of updates.
                                    return !d || d->parent != NoParent;
                                }),
                 roots_.end());
}

TweenManager::Data* TweenManager::Live(uint32_t slot, uint32_t generation) {
    if (slot >= slotCount_) return nullptr;
    Data& d = At(slot);
    return d.alive && d.generation == generation ? &d : nullptr;
}

// ---------------------------------------------------------------- creation

Tween TweenManager::CreateTween(TweenTarget target, ValueKind kind, Access access, Value end, float duration) {
    uint32_t slot = Allocate(false);
    Data& d = At(slot);
    d.kind = kind;
    d.access = std::move(access);
    // The target's current value is not read here but in Startup, when the tween first plays, so
    // it starts from wherever the target is by then.
    d.end = end;
    d.duration = std::max(duration, 0.0f);
    d.target = std::move(target);
    return Tween(slot, d.generation);
}

Sequence TweenManager::CreateSequence() {
    uint32_t slot = Allocate(true);
    return Sequence(slot, At(slot).generation);
}

// ---------------------------------------------------------------- values

int TweenManager::Components(ValueKind kind) {
    switch (kind) {
        case ValueKind::Float:
        case ValueKind::Alpha: return 1;
        case ValueKind::Vector2: return 2;
        case ValueKind::Vector3: return 3;
        case ValueKind::Color: return 4;
    }
    return 1;
}

TweenManager::Value TweenManager::Read(Data& d) {
    Value v;
    switch (d.kind) {
        case ValueKind::Float: v.v[0] = std::get<FloatAccess>(d.access).get(); break;
        case ValueKind::Vector2: {
            Vector2 x = std::get<Vector2Access>(d.access).get();
            v.v[0] = x.x;
            v.v[1] = x.y;
            break;
        }
        case ValueKind::Vector3: {
            Vector3 x = std::get<Vector3Access>(d.access).get();
            v.v[0] = x.x;
            v.v[1] = x.y;
            v.v[2] = x.z;
            break;
        }
        case ValueKind::Color: {
            Color c = std::get<ColorAccess>(d.access).get();
            v.v[0] = c.r;
            v.v[1] = c.g;
            v.v[2] = c.b;
            v.v[3] = c.a;
            break;
        }
        // Alpha shares the colour accessors and keeps its single component in v[0], not v[3].
        case ValueKind::Alpha: v.v[0] = std::get<ColorAccess>(d.access).get().a; break;
    }
    return v;
}

void TweenManager::Write(Data& d, int loopIndex, float progress) {
    // Incremental loops shift the whole range by one change per loop: start 0, change 10, loop
    // index 2 and progress 0.5 give f = 2.5 and the value 25. Progress may leave 0 to 1 with eases
    // that overshoot, and is not clamped.
    float base = d.loopType == LoopType::Incremental ? static_cast<float>(loopIndex) : 0.0f;
    float f = base + progress;
    float x[4];
    int n = Components(d.kind);
    for (int i = 0; i < n; ++i) x[i] = d.start.v[i] + d.change.v[i] * f;
    switch (d.kind) {
        case ValueKind::Float: std::get<FloatAccess>(d.access).set(x[0]); break;
        case ValueKind::Vector2: std::get<Vector2Access>(d.access).set({x[0], x[1]}); break;
        case ValueKind::Vector3: std::get<Vector3Access>(d.access).set({x[0], x[1], x[2]}); break;
        case ValueKind::Color: std::get<ColorAccess>(d.access).set({x[0], x[1], x[2], x[3]}); break;
        case ValueKind::Alpha: {
            auto& a = std::get<ColorAccess>(d.access);
            // Reads the colour afresh on each write, so that changes made to red, green and blue
            // by others meanwhile are kept.
            Color c = a.get();
            c.a = x[0];
            a.set(c);
            break;
        }
    }
}

void TweenManager::Startup(Data& d) {
    d.startupDone = true;
    if (d.isSequence) {
        // ApplyTimeline relies on this order. The sort is stable, so parts with the same start
        // time run in the order they were added. It is done once, since Sequencable refuses
        // changes after startup.
        std::stable_sort(d.items.begin(), d.items.end(),
                         [](const Item& a, const Item& b) { return a.start < b.start; });
        return;
    }
    int n = Components(d.kind);
    // MakeFrom has already fixed both ends, so only the change is left to compute. Otherwise, for
    // a relative tween, a start of 5 and an end of 3 give the end 8 and the change 3.
    if (!d.isFrom) {
        d.start = Read(d);
        if (d.relative)
            for (int i = 0; i < n; ++i) d.end.v[i] += d.start.v[i];
    }
    for (int i = 0; i < n; ++i) d.change.v[i] = d.end.v[i] - d.start.v[i];
}

void TweenManager::MakeFrom(uint32_t slot, bool relative) {
    Data& d = At(slot);
    if (d.isSequence || d.startupDone || d.isFrom || TargetLost(d)) return;
    Busy busy(*this);
    uint32_t generation = d.generation;
    Value now = Read(d);
    // The getter is user code and may have killed the tween.
    if (!Alive(slot, generation)) return;
    Value from = d.end;
    if (relative)
        for (int i = 0; i < 4; ++i) from.v[i] += now.v[i];
    // With a given value of 10 and a target now at 4, the tween runs from 10 to 4; if relative,
    // from 14 to 4.
    d.start = from;
    d.end = now;
    d.isFrom = true;
    // Shows the start value at once, before any delay. The change is not computed yet, but a
    // progress of 0 cancels it out.
    Write(d, 0, 0.0f);
}

// ---------------------------------------------------------------- time

TweenManager::Where TweenManager::Locate(const Data& d, double elapsed) {
    // A zero duration cannot be divided by, so all loops count as done at once; endless ones count
    // as a single loop.
    if (d.duration <= 0.0) {
        int loops = d.loops < 0 ? 1 : d.loops;
        return {loops, loops - 1, 0.0, true};
    }
    // The end belongs to the last loop instead of opening another. Three loops of 2 seconds give,
    // at 6 seconds, 3 loops done, index 2 and position 2; at 5 seconds, 2 done, index 2 and
    // position 1.
    if (d.loops >= 0 && elapsed >= d.duration * d.loops) return {d.loops, d.loops - 1, d.duration, true};
    if (elapsed < 0.0) elapsed = 0.0;
    int done = static_cast<int>(std::floor(elapsed / d.duration));
    double position = elapsed - done * d.duration;
    // Rounding in the division can leave a position of a full duration, which belongs to the start
    // of the next loop.
    if (position >= d.duration) {
        position -= d.duration;
        ++done;
    }
    return {done, done, std::max(position, 0.0), false};
}

float TweenManager::Progress(const Data& d, int loopIndex, double position) {
    float t = d.duration > 0.0 ? static_cast<float>(position / d.duration) : 1.0f;
    // Time is mirrored before easing, so odd loops retrace the same curve backwards: 0.25 is
    // evaluated as 0.75.
    if (d.loopType == LoopType::Yoyo && (loopIndex & 1)) t = 1.0f - t;
    return d.customEase ? d.customEase(t) : EvaluateEase(d.ease, t, d.overshoot, d.period);
}

double TweenManager::TimelineAt(const Data& d, int loopIndex, double position) {
    // The sequence's own ease bends its timeline. For a linear 4 second Yoyo sequence, position 1
    // in loop index 1 maps to 3, and as the position grows the timeline runs backwards.
    return static_cast<double>(Progress(d, loopIndex, position)) * d.duration;
}

// ---------------------------------------------------------------- stepping

void TweenManager::Step(float deltaTime, float unscaledDeltaTime) {
    // A callback that ends up here again must not advance everything twice.
    if (stepping_) return;
    Busy busy(*this);
    stepping_ = true;
    // Tweens made by callbacks during this step wait for the next one.
    for (size_t i = 0, n = roots_.size(); i < n; ++i) {
        // Copied, because a callback that creates a tween can make roots_ reallocate.
        RootRef r = roots_[i];
        Data* d = Live(r.slot, r.generation);
        if (!d || d->parent != NoParent || !d->playing) continue;
        AdvanceRoot(r.slot, d->unscaled ? unscaledDeltaTime : deltaTime);
    }
    stepping_ = false;
    CompactRoots();
}

void TweenManager::AdvanceRoot(uint32_t slot, float dt) {
    Data& d = At(slot);
    uint32_t generation = d.generation;
    if (TargetLost(d)) {
        KillQuietly(slot);
        return;
    }
    if (!d.delayComplete) {
        d.elapsedDelay += dt;
        // Time beyond the delay is played in the same step: with a delay of 0.5, 0.45 already
        // waited and a dt of 0.1, the tween advances by about 0.05.
        if (d.elapsedDelay < d.delay) return;
        dt = d.elapsedDelay - d.delay;
        d.elapsedDelay = d.delay;
        d.delayComplete = true;
    }
    double to = d.elapsed + dt;
    bool ok = d.isSequence ? ApplySequence(slot, to, true) : ApplyTween(slot, to, true);
    // Tested after the callbacks have run: an OnComplete that restarts the tween has cleared
    // complete, so it plays on and is not killed.
    if (!ok || !Alive(slot, generation) || !d.complete) return;
    d.playing = false;
    if (d.autoKill) KillNow(slot);
}

bool TweenManager::StepCallbacks(uint32_t slot, uint32_t generation, Data& d, int steps, bool completedNow) {
    // Returns false once a callback has killed the tween, and the caller must then stop using it.
    // The state is stored before this is called, so callbacks see the new elapsed time.
    if (d.onUpdate) {
        d.onUpdate();
        if (!Alive(slot, generation)) return false;
    }
    // A long step fires once for each loop it finished. When moving backwards steps is negative
    // and nothing fires.
    for (int i = 0; i < steps && d.onStepComplete; ++i) {
        d.onStepComplete();
        if (!Alive(slot, generation)) return false;
    }
    if (completedNow && d.onComplete) {
        d.onComplete();
        if (!Alive(slot, generation)) return false;
    }
    return true;
}

bool TweenManager::ApplyTween(uint32_t slot, double elapsed, bool callbacks) {
    Data& d = At(slot);
    const uint32_t generation = d.generation;
    if (TargetLost(d)) {
        KillQuietly(slot);
        return false;
    }
    if (!d.startupDone) {
        Startup(d);
        if (!Alive(slot, generation)) return false;
    }
    if (!d.playedOnce) {
        // Set even when callbacks are off, and not cleared by Rewind, so OnStart fires at most
        // once, also across restarts.
        d.playedOnce = true;
        if (callbacks && d.onStart) {
            d.onStart();
            if (!Alive(slot, generation)) return false;
        }
    }
    Where w = Locate(d, elapsed);
    // The time given is absolute, so the same code moves a nested tween forwards or backwards.
    Write(d, w.loopIndex, Progress(d, w.loopIndex, w.position));
    if (!Alive(slot, generation)) return false;
    int steps = w.completedLoops - d.completedLoops;
    bool completedNow = w.complete && !d.complete;
    // Time past the end is dropped, so elapsed never exceeds the total of a finite tween.
    d.elapsed = w.complete ? d.duration * w.completedLoops : elapsed;
    d.completedLoops = w.completedLoops;
    d.complete = w.complete;
    return !callbacks || StepCallbacks(slot, generation, d, steps, completedNow);
}

bool TweenManager::ApplySequence(uint32_t slot, double elapsed, bool callbacks) {
    Data& s = At(slot);
    const uint32_t generation = s.generation;
    if (TargetLost(s)) {
        KillQuietly(slot);
        return false;
    }
    if (!s.startupDone) Startup(s);
    if (!s.playedOnce) {
        s.playedOnce = true;
        if (callbacks && s.onStart) {
            s.onStart();
            if (!Alive(slot, generation)) return false;
        }
    }
    Where w = Locate(s, elapsed);
    // Once complete, the last loop is counted as done although the timeline still stands at its
    // end, hence the minus one.
    int current = s.complete ? s.completedLoops - 1 : s.completedLoops;
    // Only an enclosing sequence going backwards moves a sequence back across its loops:
    // start over and play forwards to the new place.
    if (w.loopIndex < current) {
        if (!Rewind(slot)) return false;
        current = 0;
    }
    // Taken before the loop below, whose Rewind sets completedLoops to 0 and clears complete.
    int steps = w.completedLoops - s.completedLoops;
    bool completedNow = w.complete && !s.complete;
    // Plays each crossed loop to its end. With a linear 2 second Restart loop going from 1.5 to
    // 4.5 seconds, the timeline runs 1.5 to 2, then -1 to 2, then -1 to 0.5. Yoyo skips the
    // rewind, since its next loop runs back from where this one ended.
    for (; current < w.loopIndex; ++current) {
        double loopEnd = TimelineAt(s, current, s.duration);
        if (!ApplyTimeline(slot, generation, s.lastLocal, loopEnd, callbacks)) return false;
        s.lastLocal = loopEnd;
        if (s.loopType != LoopType::Yoyo && !Rewind(slot)) return false;
    }
    double to = TimelineAt(s, w.loopIndex, w.position);
    if (!ApplyTimeline(slot, generation, s.lastLocal, to, callbacks)) return false;
    s.lastLocal = to;
    s.elapsed = w.complete ? s.duration * w.completedLoops : elapsed;
    s.completedLoops = w.completedLoops;
    s.complete = w.complete;
    return !callbacks || StepCallbacks(slot, generation, s, steps, completedNow);
}

// Moves the parts of a sequence from one timeline position to another. Going forwards the
// parts are visited in timeline order, backwards in reverse; each callback fires once per
// pass over its time.
bool TweenManager::ApplyTimeline(uint32_t slot, uint32_t generation, double from, double to, bool callbacks) {
    if (from == to) return true;
    Data& s = At(slot);
    const size_t n = s.items.size();
    if (to > from) {
        for (size_t i = 0; i < n; ++i) {
            // The reference outlives the callback: items cannot change after startup, and a killed
            // sequence keeps them until the outermost Busy ends.
            const Item& it = s.items[i];
            if (it.isCallback) {
                // The range leaves out from and includes to, so adjoining steps neither miss nor
                // repeat a callback: one at 1.0 fires going from 0.9 to 1.0, but not from 1.0 to
                // 1.1. Backwards the bounds swap roles.
                if (callbacks && it.callback && from < it.start && it.start <= to) {
                    it.callback();
                    if (!Alive(slot, generation)) return false;
                }
                continue;
            }
            if (it.start > to || it.end <= from) continue;
            // A child passed over in one step is still brought exactly to its end: for one from 1
            // to 3, a move to 5 gives the local time 2.
            ApplyChild(it, std::clamp(to - it.start, 0.0, it.end - it.start), callbacks);
            if (!Alive(slot, generation)) return false;
        }
        return true;
    }
    for (size_t i = n; i-- > 0;) {
        const Item& it = s.items[i];
        if (it.isCallback) {
            if (callbacks && it.callback && to <= it.start && it.start < from) {
                it.callback();
                if (!Alive(slot, generation)) return false;
            }
            continue;
        }
        if (it.start >= from || it.end <= to) continue;
        Data* child = Live(it.slot, it.generation);
        if (!child || !child->startupDone) continue;
        // Moving back to or before the child's start resets it fully and fires none of its
        // callbacks.
        if (to <= it.start) {
            Rewind(it.slot);
        } else {
            ApplyChild(it, std::min(to - it.start, it.end - it.start), callbacks);
        }
        if (!Alive(slot, generation)) return false;
    }
    return true;
}

bool TweenManager::ApplyChild(const Item& item, double local, bool callbacks) {
    Data* c = Live(item.slot, item.generation);
    // A missing child is skipped so that the rest of the sequence goes on.
    if (!c) return true;
    return c->isSequence ? ApplySequence(item.slot, local, callbacks) : ApplyTween(item.slot, local, callbacks);
}

// Back to the start without callbacks; parts that never started stay untouched.
bool TweenManager::Rewind(uint32_t slot) {
    Data& d = At(slot);
    const uint32_t generation = d.generation;
    if (d.startupDone) {
        if (d.isSequence) {
            // In reverse, so that when several children move the same target, the earliest writes
            // last and leaves its start value in place.
            for (size_t i = d.items.size(); i-- > 0;) {
                const Item& it = d.items[i];
                if (it.isCallback) continue;
                Data* c = Live(it.slot, it.generation);
                if (!c || !c->startupDone) continue;
                Rewind(it.slot);
                if (!Alive(slot, generation)) return false;
            }
        } else {
            if (TargetLost(d)) {
                KillQuietly(slot);
                return false;
            }
            Write(d, 0, Progress(d, 0, 0.0));
            if (!Alive(slot, generation)) return false;
        }
    }
    d.elapsed = 0.0;
    d.completedLoops = 0;
    d.complete = false;
    // Lies below every part's start, which is at least 0, so a callback or zero-length tween at
    // time 0 counts as crossed on the next pass.
    d.lastLocal = -1.0;
    return true;
}

// ---------------------------------------------------------------- control

bool TweenManager::IsPlaying(uint32_t slot) {
    while (At(slot).parent != NoParent) slot = At(slot).parent;
    // Only the outermost sequence's flag counts, as nothing below it is stepped directly.
    return At(slot).playing;
}

void TweenManager::Pause(uint32_t slot) {
    Data& d = At(slot);
    if (d.parent == NoParent) d.playing = false;
}

void TweenManager::Play(uint32_t slot) {
    Data& d = At(slot);
    // A completed tween has nowhere to go and needs Restart.
    if (d.parent == NoParent && !d.complete) d.playing = true;
}

void TweenManager::Restart(uint32_t slot, bool includeDelay) {
    Data& d = At(slot);
    if (d.parent != NoParent) return;
    Busy busy(*this);
    uint32_t generation = d.generation;
    if (!Rewind(slot) || !Alive(slot, generation)) return;
    d.playing = true;
    d.delayComplete = !includeDelay;
    d.elapsedDelay = includeDelay ? 0.0f : d.delay;
}

bool TweenManager::CompleteNoKill(uint32_t slot, bool withCallbacks) {
    Data& d = At(slot);
    // An endless tween has no end to jump to. True is returned only if the tween was completed by
    // this call and is still alive.
    if (d.parent != NoParent || d.complete || d.loops < 0) return false;
    const uint32_t generation = d.generation;
    if (TargetLost(d)) {
        KillQuietly(slot);
        return false;
    }
    d.delayComplete = true;
    d.elapsedDelay = d.delay;
    double end = d.duration * d.loops;
    bool ok = d.isSequence ? ApplySequence(slot, end, withCallbacks) : ApplyTween(slot, end, withCallbacks);
    if (!ok || !Alive(slot, generation)) return false;
    d.playing = false;
    // With callbacks on, StepCallbacks has already fired OnComplete. Otherwise the jump was silent
    // and it is fired here, the only callback of a plain Complete().
    if (!withCallbacks && d.onComplete) {
        d.onComplete();
        if (!Alive(slot, generation)) return false;
    }
    return true;
}

void TweenManager::Complete(uint32_t slot, bool withCallbacks) {
    Busy busy(*this);
    uint32_t generation = At(slot).generation;
    if (CompleteNoKill(slot, withCallbacks) && Alive(slot, generation) && At(slot).autoKill) KillNow(slot);
}

void TweenManager::Kill(uint32_t slot, bool complete) {
    Data& d = At(slot);
    if (d.parent != NoParent) return;
    Busy busy(*this);
    uint32_t generation = d.generation;
    if (complete) CompleteNoKill(slot, false);
    // The completion may already have killed the tween, through a callback or a lost target.
    if (Alive(slot, generation)) KillNow(slot);
}

void TweenManager::KillNow(uint32_t slot) {
    Data& d = At(slot);
    if (!d.alive) return;
    Busy busy(*this);
    // Marked dead with a new generation before any callback runs, so a kill from inside OnKill
    // finds no live tween and OnKill fires once. The generation skips 0, which handles use for no
    // tween.
    d.alive = false;
    if (++d.generation == 0) d.generation = 1;
    --(d.isSequence ? aliveSequences_ : aliveTweens_);
    pendingFree_.push_back(slot);
    // Children go first, so their OnKill runs before that of the sequence.
    for (const Item& it : d.items)
        if (!it.isCallback && Alive(it.slot, it.generation)) KillNow(it.slot);
    if (d.onKill) d.onKill();
}

// Climbs to the outermost sequence, so one lost target inside it ends the whole sequence. OnKill
// still fires, OnComplete does not.
void TweenManager::KillQuietly(uint32_t slot) {
    while (At(slot).parent != NoParent) slot = At(slot).parent;
    if (logLevel_ <= LogLevel::Info) Log("Tweens: a tween's target was destroyed; the tween was killed");
    KillNow(slot);
}

// ---------------------------------------------------------------- sequences

TweenManager::Data* TweenManager::Sequencable(uint32_t sequenceSlot) {
    // Its place inside an enclosing sequence was fixed when it was added there.
    Data& s = At(sequenceSlot);
    if (!s.startupDone && s.parent == NoParent) return &s;
    if (logLevel_ <= LogLevel::Warning)
        LogWarning("Tweens: a sequence cannot change once it has started or is inside another sequence");
    return nullptr;
}

void TweenManager::Insert(uint32_t sequenceSlot, double atTime, const Tween& child, bool join) {
    Data* s = Sequencable(sequenceSlot);
    Data* c = Live(child);
    if (!s || !c) return;
    uint32_t childSlot = SlotOf(child);
    bool cycle = false;
    for (uint32_t p = sequenceSlot; p != NoParent; p = At(p).parent) cycle |= p == childSlot;
    if (cycle || c->parent != NoParent || c->playedOnce || c->startupDone) {
        if (logLevel_ <= LogLevel::Warning)
            LogWarning("Tweens: only a tween that has not started and is not in a sequence can be added to one");
        return;
    }
    // The item's end is computed from the loop count, so it must be finite.
    if (c->loops < 0) {
        c->loops = 1;
        if (logLevel_ <= LogLevel::Warning)
            LogWarning("Tweens: infinite loops are not allowed inside a sequence; the tween plays once");
    }
    if (join) atTime = s->lastInsert;
    atTime = std::max(atTime, 0.0);
    c->parent = sequenceSlot;
    // The delay becomes part of the item's start. At time 2, a delay of 0.5 and 3 loops of 1
    // second give the range 2.5 to 5.5. lastInsert stays 2, so a joined tween lines up with the
    // time before the delay.
    c->delayComplete = true;
    Item it;
    it.slot = childSlot;
    it.generation = GenerationOf(child);
    it.start = atTime + c->delay;
    it.end = it.start + c->duration * c->loops;
    s->items.push_back(std::move(it));
    s->lastInsert = atTime;
    s->duration = std::max(s->duration, s->items.back().end);
}

void TweenManager::AppendInterval(uint32_t sequenceSlot, double seconds) {
    Data* s = Sequencable(sequenceSlot);
    if (!s) return;
    // The interval is no item, just added length. After a duration of 3 and an interval of 1,
    // Append places at 4, while Join places at 3, where the interval begins.
    s->lastInsert = s->duration;
    s->duration += std::max(seconds, 0.0);
}

void TweenManager::PrependInterval(uint32_t sequenceSlot, double seconds) {
    Data* s = Sequencable(sequenceSlot);
    if (!s) return;
    seconds = std::max(seconds, 0.0);
    for (Item& it : s->items) {
        it.start += seconds;
        it.end += seconds;
    }
    // A following Join lands at the start of the new interval, not beside the shifted parts.
    s->lastInsert = 0.0;
    s->duration += seconds;
}

void TweenManager::InsertCallback(uint32_t sequenceSlot, double atTime, TweenCallback callback) {
    Data* s = Sequencable(sequenceSlot);
    if (!s) return;
    Item it;
    it.isCallback = true;
    it.start = it.end = std::max(atTime, 0.0);
    it.callback = std::move(callback);
    s->items.push_back(std::move(it));
    s->lastInsert = s->items.back().start;
    // A callback placed past the end lengthens the sequence, or the timeline would never reach it.
    s->duration = std::max(s->duration, s->items.back().start);
}

// ---------------------------------------------------------------- by target

int TweenManager::Kill(const void* targetKey, bool complete) {
    if (!targetKey) return 0;
    Busy busy(*this);
    int count = 0;
    // Tweens made by callbacks on the way are left alone.
    for (size_t i = 0, n = roots_.size(); i < n; ++i) {
        RootRef r = roots_[i];
        Data* d = Live(r.slot, r.generation);
        // Only a root's own target is compared, so a tween nested in a sequence is not found by
        // its key.
        if (!d || d->parent != NoParent || d->target.key != targetKey) continue;
        Kill(r.slot, complete);
        ++count;
    }
    return count;
}

int TweenManager::KillAll(bool complete) {
    Busy busy(*this);
    int count = 0;
    for (size_t i = 0, n = roots_.size(); i < n; ++i) {
        RootRef r = roots_[i];
        Data* d = Live(r.slot, r.generation);
        if (!d || d->parent != NoParent) continue;
        Kill(r.slot, complete);
        // A sequence counts as one, whatever it contains.
        ++count;
    }
    return count;
}

int TweenManager::CompleteAll() {
    Busy busy(*this);
    int count = 0;
    for (size_t i = 0, n = roots_.size(); i < n; ++i) {
        RootRef r = roots_[i];
        Data* d = Live(r.slot, r.generation);
        if (!d || d->parent != NoParent) continue;
        // Endless and already completed tweens are refused and not counted.
        if (CompleteNoKill(r.slot, false)) {
            ++count;
            if (Alive(r.slot, r.generation) && At(r.slot).autoKill) KillNow(r.slot);
        }
    }
    return count;
}

bool TweenManager::IsTweening(const void* targetKey) {
    if (!targetKey) return false;
    for (const RootRef& r : roots_) {
        Data* d = Live(r.slot, r.generation);
        // Paused tweens, and completed ones kept with auto kill off, count as well.
        if (d && d->parent == NoParent && d->target.key == targetKey) return true;
    }
    return false;
}

int TweenManager::TotalPlaying() {
    int count = 0;
    for (const RootRef& r : roots_) {
        Data* d = Live(r.slot, r.generation);
        // Tweens still waiting out their delay count as playing.
        count += d && d->parent == NoParent && d->playing;
    }
    return count;
}

}  // namespace Engine
