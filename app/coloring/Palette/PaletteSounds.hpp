#pragma once
// The click and the short vibration the palette's controls play, through the app's shared
// sound player when there is one.
namespace Tintora::Coloring {

class PaletteSounds {
public:
    static void PlayClick();
    static void PlayVibro50();
};

}  // namespace Tintora::Coloring
