#pragma once
// Multicast event. Raising works on a snapshot, so a handler may subscribe or unsubscribe
// itself or others while the event is being raised; an unsubscribed handler is never called
// afterwards, not even later in the same raise.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Id = uint64_t;

    Event() = default;
    // A copy has no subscribers: a subscription belongs to whoever made it, on the event it
    // made it on, so a copied component starts with empty events.
    Event(const Event&) {}
    Event& operator=(const Event&) = delete;
    ~Event() { Clear(); }

    // An owner groups subscriptions so that an object can drop all of its own at once.
    Id Subscribe(Handler handler, const void* owner = nullptr) {
        auto slot = std::make_shared<Slot>(Slot{nextId_++, std::move(handler), owner, true});
        slots_.push_back(slot);
        return slot->id;
    }
    void Unsubscribe(Id id) {
        for (size_t i = 0; i < slots_.size(); ++i)
            if (slots_[i]->id == id) {
                slots_[i]->alive = false;
                slots_.erase(slots_.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
    }
    void UnsubscribeOwner(const void* owner) {
        for (size_t i = 0; i < slots_.size();) {
            if (slots_[i]->owner == owner) {
                slots_[i]->alive = false;
                slots_.erase(slots_.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                ++i;
            }
        }
    }
    void Clear() {
        for (auto& s : slots_) s->alive = false;
        slots_.clear();
    }
    void Raise(Args... args) const {
        if (slots_.empty()) return;
        auto snapshot = slots_;
        for (auto& s : snapshot)
            if (s->alive) s->fn(args...);
    }
    void operator()(Args... args) const { Raise(args...); }
    size_t Count() const { return slots_.size(); }
    bool Empty() const { return slots_.empty(); }

private:
    struct Slot {
        Id id;
        Handler fn;
        const void* owner;
        bool alive;
    };
    std::vector<std::shared_ptr<Slot>> slots_;
    Id nextId_ = 1;
};

}  // namespace Engine
