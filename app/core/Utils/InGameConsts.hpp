#pragma once
// Values fixed once per run by their first user.
namespace Tintora::Utils {

class InGameConsts {
public:
    static inline float GalleryCanvasWidth = -1.0f;

    // The first caller's width stays the gallery's width for the whole run.
    static float GetGalleryCanvasWidth(float defaultWidth) {
        if (GalleryCanvasWidth < 0.0f) GalleryCanvasWidth = defaultWidth;
        return GalleryCanvasWidth;
    }
};

}  // namespace Tintora::Utils
