#pragma once
// Layout rebuilds. Marking an object finds the highest ancestor whose layout group lays it out
// and queues that subtree; the queue is rebuilt once before each frame is drawn (so values read
// after a one-frame wait are settled), or at once on request.
namespace Engine::UI {

class RectTransform;

class LayoutRebuilder {
public:
    static void MarkLayoutForRebuild(RectTransform* rt);
    static void ForceRebuildLayoutImmediate(RectTransform* rt);
    // Rebuilds everything queued (and the groups whose children changed).
    static void RebuildMarked();
    // Whether a rebuild is running (changes it makes mark nothing).
    static bool isRebuilding();
    // Rebuilds run so far (tests, benchmarks).
    static unsigned rebuildCount();
};

}  // namespace Engine::UI
