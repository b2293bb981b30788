#pragma once
// Internals of the tween module: the pooled storage of tweens and sequences and their
// stepping. Handles (Tween, Sequence) and the Tweens facade are its only users.
//
// Storage is a list of fixed-size chunks, so a slot never moves: a callback may create tweens
// (growing the pool) while a caller further up the stack still holds a slot. A killed tween's
// generation changes at once, but its slot is cleared and reused only when no step or
// callback is running, so code that is still inside one of its callbacks stays valid.
#include <cstdint>
#include <functional>
#include <memory>
#include <variant>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/Math.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/Sequence.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/tween/TweenTarget.hpp"

namespace Engine {

class TweenManager {
public:
    static constexpr uint32_t NoParent = UINT32_MAX;

    enum class ValueKind : uint8_t { Float, Vector2, Vector3, Color, Alpha };
    struct Value {
        float v[4] = {0, 0, 0, 0};
    };
    struct FloatAccess {
        std::function<float()> get;
        std::function<void(float)> set;
    };
    struct Vector2Access {
        std::function<Vector2()> get;
        std::function<void(Vector2)> set;
    };
    struct Vector3Access {
        std::function<Vector3()> get;
        std::function<void(Vector3)> set;
    };
    // Colour and alpha tweens.
    struct ColorAccess {
        std::function<Color()> get;
        std::function<void(Color)> set;
    };
    using Access = std::variant<std::monostate, FloatAccess, Vector2Access, Vector3Access, ColorAccess>;

    // A part of a sequence's timeline: a nested tween or sequence, or a callback.
    struct Item {
        bool isCallback = false;
        uint32_t slot = 0;
        uint32_t generation = 0;
        double start = 0;
        double end = 0;
        TweenCallback callback;
    };

    struct Data {
        uint32_t generation = 1;
        uint32_t parent = NoParent;  // slot of the sequence it is nested in
        bool alive = false;
        bool isSequence = false;
        bool playing = false;
        bool delayComplete = false;
        bool startupDone = false;
        bool playedOnce = false;
        bool complete = false;
        bool unscaled = false;
        bool autoKill = true;
        bool relative = false;
        bool isFrom = false;
        ValueKind kind = ValueKind::Float;
        LoopType loopType = LoopType::Restart;
        Ease ease = Ease::OutQuad;
        int loops = 1;
        int completedLoops = 0;
        float overshoot = DefaultOvershoot;
        float period = 0.0f;
        float delay = 0.0f;
        float elapsedDelay = 0.0f;
        double duration = 0.0;
        double elapsed = 0.0;  // delay excluded, loops included
        Value start, end, change;
        Access access;
        TweenTarget target;
        EaseCurve customEase;
        TweenCallback onStart, onUpdate, onStepComplete, onComplete, onKill;
        // Sequences only.
        std::vector<Item> items;
        double lastInsert = 0.0;
        double lastLocal = -1.0;  // timeline position last applied; -1 before the start
    };

    static TweenManager& Get();

    void Init(bool safeMode, LogLevel logLevel);
    void SetCapacity(int tweens, int sequences);
    void Reset();

    Tween CreateTween(TweenTarget target, ValueKind kind, Access access, Value end, float duration);
    Sequence CreateSequence();

    // The live tween a handle names, or null.
    Data* Live(uint32_t slot, uint32_t generation);
    Data* Live(const Tween& t) { return Live(t.slot_, t.generation_); }
    static uint32_t SlotOf(const Tween& t) { return t.slot_; }
    static uint32_t GenerationOf(const Tween& t) { return t.generation_; }
    bool IsPlaying(uint32_t slot);

    void MakeFrom(uint32_t slot, bool relative);
    void Pause(uint32_t slot);
    void Play(uint32_t slot);
    void Restart(uint32_t slot, bool includeDelay);
    void Complete(uint32_t slot, bool withCallbacks);
    void Kill(uint32_t slot, bool complete);

    void Insert(uint32_t sequenceSlot, double atTime, const Tween& child, bool join);
    void AppendInterval(uint32_t sequenceSlot, double seconds);
    void PrependInterval(uint32_t sequenceSlot, double seconds);
    void InsertCallback(uint32_t sequenceSlot, double atTime, TweenCallback callback);

    int Kill(const void* targetKey, bool complete);
    int KillAll(bool complete);
    int CompleteAll();
    bool IsTweening(const void* targetKey);
    int TotalPlaying();

    void Step(float deltaTime, float unscaledDeltaTime);

private:
    static constexpr uint32_t ChunkBits = 7;
    static constexpr uint32_t ChunkSize = 1u << ChunkBits;
    struct RootRef {
        uint32_t slot;
        uint32_t generation;
    };
    struct Where {
        int completedLoops;
        int loopIndex;
        double position;
        bool complete;
    };
    // Slots are freed only when the outermost Busy ends.
    class Busy {
    public:
        explicit Busy(TweenManager& m) : m_(m) { ++m_.busy_; }
        ~Busy();
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

    private:
        TweenManager& m_;
    };

    TweenManager() = default;
    Data& At(uint32_t slot) { return chunks_[slot >> ChunkBits][slot & (ChunkSize - 1)]; }
    bool Alive(uint32_t slot, uint32_t generation) { return Live(slot, generation) != nullptr; }
    // A step's update, loop-end and completion callbacks, each run only while the tween lives:
    // false once one of them has killed it.
    bool StepCallbacks(uint32_t slot, uint32_t generation, Data& d, int steps, bool completedNow);
    uint32_t Allocate(bool sequence);
    void EnsureSlots(uint32_t count);
    void EnsureHook();
    void CompactRoots();
    void FlushFrees();

    void AdvanceRoot(uint32_t slot, float dt);
    bool ApplyTween(uint32_t slot, double elapsed, bool callbacks);
    bool ApplySequence(uint32_t slot, double elapsed, bool callbacks);
    bool ApplyTimeline(uint32_t slot, uint32_t generation, double from, double to, bool callbacks);
    bool ApplyChild(const Item& item, double local, bool callbacks);
    bool Rewind(uint32_t slot);
    bool CompleteNoKill(uint32_t slot, bool withCallbacks);
    void KillNow(uint32_t slot);
    void KillQuietly(uint32_t slot);
    bool TargetLost(const Data& d) const { return safeMode_ && d.target.IsDead(); }

    static Where Locate(const Data& d, double elapsed);
    static float Progress(const Data& d, int loopIndex, double position);
    static double TimelineAt(const Data& d, int loopIndex, double position);
    static int Components(ValueKind kind);
    void Startup(Data& d);
    Value Read(Data& d);
    void Write(Data& d, int loopIndex, float progress);
    Data* Sequencable(uint32_t sequenceSlot);

    std::vector<std::unique_ptr<Data[]>> chunks_;
    uint32_t slotCount_ = 0;
    std::vector<uint32_t> freeSlots_;
    std::vector<uint32_t> pendingFree_;
    std::vector<RootRef> roots_;
    int busy_ = 0;
    bool stepping_ = false;
    int aliveTweens_ = 0;
    int aliveSequences_ = 0;
    int tweenCapacity_ = 200;
    int sequenceCapacity_ = 50;
    bool safeMode_ = true;
    LogLevel logLevel_ = LogLevel::Warning;
    int hookId_ = 0;
};

}  // namespace Engine
