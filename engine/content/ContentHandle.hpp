#pragma once
// A loaded piece of content. The service shares one loaded object per key and kind between all
// handles until each has been given back with ContentService::Release; the object itself lives
// while any copy of a handle or of its pointers does.
#include <memory>
#include <string>

#include "engine/render/Texture2D.hpp"
#include "engine/vector/VectorAsset.hpp"

namespace Engine {

enum class ContentKind { Text, Bytes, Texture, VectorAsset };

const char* ToString(ContentKind kind);

namespace detail {
struct LoadedContent {
    std::string key;
    ContentKind kind = ContentKind::Bytes;
    std::string bytes;  // Text (without a UTF-8 byte-order mark) and Bytes
    std::shared_ptr<Texture2D> texture;
    std::shared_ptr<const VectorAsset> vectorAsset;
};
}  // namespace detail

class ContentHandle;
namespace detail {
ContentHandle MakeContentHandle(std::shared_ptr<const LoadedContent> content);
}

class ContentHandle {
public:
    ContentHandle() = default;

    bool isValid() const { return content_ != nullptr; }
    explicit operator bool() const { return isValid(); }
    // Empty for an invalid handle.
    const std::string& key() const;
    ContentKind kind() const;
    // Text and Bytes; empty otherwise.
    const std::string& text() const;
    const std::string& bytes() const { return text(); }
    // Null unless the kind matches.
    const std::shared_ptr<Texture2D>& texture() const;
    const std::shared_ptr<const VectorAsset>& vectorAsset() const;

private:
    friend class ContentService;
    friend ContentHandle detail::MakeContentHandle(std::shared_ptr<const detail::LoadedContent>);
    explicit ContentHandle(std::shared_ptr<const detail::LoadedContent> content) : content_(std::move(content)) {}
    std::shared_ptr<const detail::LoadedContent> content_;
};

}  // namespace Engine
