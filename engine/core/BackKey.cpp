/*
 * Keeps the takers in a list ordered by their latest Take and offers the key to the last one only.
 */
#include "engine/core/BackKey.hpp"

#include <utility>
#include <vector>

namespace Engine {
namespace {

struct Taker {
    const void* owner;
    std::function<void()> onBack;
};

std::vector<Taker>& Takers() {
    static std::vector<Taker> takers;
    return takers;
}

}  // namespace

void BackKey::Take(const void* owner, std::function<void()> onBack) {
    // Leaves one entry per owner and moves a repeated taker to the end: A, B, then A again gives
    // B, A.
    Release(owner);
    Takers().push_back(Taker{owner, std::move(onBack)});
}

void BackKey::Release(const void* owner) {
    auto& takers = Takers();
    for (auto it = takers.begin(); it != takers.end();) it = it->owner == owner ? takers.erase(it) : it + 1;
}

bool BackKey::IsTaken() { return !Takers().empty(); }

bool BackKey::OfferToTaker() {
    auto& takers = Takers();
    if (takers.empty()) return false;
    // A copy: the handler usually closes its screen, which releases the key.
    std::function<void()> onBack = takers.back().onBack;
    // An empty handler still uses up the key.
    if (onBack) onBack();
    return true;
}

}  // namespace Engine
