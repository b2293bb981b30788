/*
 * Builds the form's part list by moving each argument in and returning the form itself, so calls
 * chain; repeated names stay separate parts.
 */
#include "engine/net/HttpForm.hpp"

namespace Engine {

HttpForm& HttpForm::AddField(std::string name, std::string value) {
    parts_.push_back(Part{std::move(name), std::move(value), false, {}, {}});
    return *this;
}

HttpForm& HttpForm::AddFile(std::string name, std::string data, std::string fileName, std::string contentType) {
    parts_.push_back(Part{std::move(name), std::move(data), true, std::move(fileName), std::move(contentType)});
    return *this;
}

}  // namespace Engine
