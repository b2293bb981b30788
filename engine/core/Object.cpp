/*
 * Gives each new object, copies included, its own lifetime token and id, and marks the token dead
 * on destruction.
 */
#include "engine/core/Object.hpp"

namespace Engine {
namespace {
int nextInstanceId = 1;
}

Object::Object() : life_(std::make_shared<Lifetime>()), id_(nextInstanceId++) {}
Object::Object(const Object& other) : name_(other.name_), life_(std::make_shared<Lifetime>()), id_(nextInstanceId++) {}
Object::~Object() { life_->alive = false; }

}  // namespace Engine
