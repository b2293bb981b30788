#pragma once
// What awaiting a task gives: its value, or the text of its failure.
#include <cassert>
#include <optional>
#include <string>
#include <utility>

namespace Engine {

template <class T>
class TaskResult {
public:
    static TaskResult Success(T value) {
        TaskResult r;
        r.value_.emplace(std::move(value));
        return r;
    }
    static TaskResult Failure(std::string error) {
        TaskResult r;
        r.error_ = std::move(error);
        return r;
    }

    bool ok() const { return value_.has_value(); }
    // Only when ok().
    const T& value() const {
        assert(ok());
        return *value_;
    }
    const std::string& error() const { return error_; }

private:
    TaskResult() = default;
    std::optional<T> value_;
    std::string error_;
};

template <>
class TaskResult<void> {
public:
    static TaskResult Success() { return TaskResult(true, {}); }
    static TaskResult Failure(std::string error) { return TaskResult(false, std::move(error)); }

    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }

private:
    TaskResult(bool ok, std::string error) : ok_(ok), error_(std::move(error)) {}
    bool ok_;
    std::string error_;
};

}  // namespace Engine
