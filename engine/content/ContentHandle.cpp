/*
 * Gives read access to a shared LoadedContent through handles that may be empty. Each accessor
 * follows the handle's pointer or, without one, returns a fallback, so reading an empty handle
 * needs no check first.
 */
#include "engine/content/ContentHandle.hpp"

namespace Engine {
namespace {
// The accessors return references, so these fallbacks have to outlive each call; a temporary would
// leave the caller with a dangling reference.
const std::string kNoText;
const std::shared_ptr<Texture2D> kNoTexture;
const std::shared_ptr<const VectorAsset> kNoAsset;
}  // namespace

ContentHandle detail::MakeContentHandle(std::shared_ptr<const LoadedContent> content) {
    return ContentHandle(std::move(content));
}

const char* ToString(ContentKind kind) {
    switch (kind) {
        case ContentKind::Text: return "text";
        case ContentKind::Bytes: return "bytes";
        case ContentKind::Texture: return "texture";
        case ContentKind::VectorAsset: return "vector asset";
    }
    return "content";
}

const std::string& ContentHandle::key() const { return content_ ? content_->key : kNoText; }
ContentKind ContentHandle::kind() const { return content_ ? content_->kind : ContentKind::Bytes; }
const std::string& ContentHandle::text() const { return content_ ? content_->bytes : kNoText; }
const std::shared_ptr<Texture2D>& ContentHandle::texture() const { return content_ ? content_->texture : kNoTexture; }
const std::shared_ptr<const VectorAsset>& ContentHandle::vectorAsset() const {
    return content_ ? content_->vectorAsset : kNoAsset;
}

}  // namespace Engine
