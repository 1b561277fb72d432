// Plays the named clips of a layout on a node and its descendants. The node keeps it alive while it runs.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

struct Clip;
struct LayoutDocument;

enum class Loop { No, Yes };

class Timeline : public Object {
public:
    explicit Timeline(std::shared_ptr<const LayoutDocument> document);

    /// From now on the clips move `node`. It counts as one of that node's actions, and waits until `play`.
    void runOn(Node* node);
    /// Takes it off its node, and it plays no more.
    void stop();

    /// Shows the clip's first frame at once. Returns false, and logs, when there is no such clip.
    bool play(std::string_view clip, Loop loop = Loop::No);
    void pause() { mPlaying = false; }
    void resume() { mPlaying = mClip != nullptr; }
    bool isPlaying() const { return mPlaying; }
    /// Frames count at 60 a second through the clips in the order of the file.
    void gotoFrameAndPause(int frame);

    /// Runs whenever a clip reaches its end, on every round of a loop too. It may replace or clear itself.
    void setLastFrameCallback(std::function<void()> callback) { mLastFrameCallback = std::move(callback); }
    /// The same for one clip. It runs after the last-frame callback.
    void setClipEndCallback(std::string clip, std::function<void()> callback);

private:
    class Runner;

    void detach();
    void select(const Clip& clip, float time);
    void advance(float dt);
    void apply();

    std::shared_ptr<const LayoutDocument> mDocument;
    std::weak_ptr<Task> mRunner;
    Weak<Node> mNode;
    const Clip* mClip = nullptr;
    std::vector<Weak<Node>> mTargets; ///< One for each track of the clip.
    float mTime = 0;
    Loop mLoop = Loop::No;
    bool mPlaying = false;
    std::function<void()> mLastFrameCallback;
    std::vector<std::pair<std::string, std::function<void()>>> mClipEndCallbacks;
};

} // namespace engine
