/*
 * Moves a node and its descendants through keyframed clips. A task on the node hands each time
 * step to the timeline, which moves its clock on, works out every track's value at that time and
 * sets it on the track's target node. Choosing a clip empties the list of targets, and applying
 * the clip fills it again by path. The chosen clip is a pointer into the document, which the
 * timeline shares, so it stays valid as long as the timeline does.
 */
#include "engine/layout/Timeline.h"

#include "engine/base/Log.h"
#include "engine/layout/Document.h"
#include "engine/scene/Sprite.h"

#include <algorithm>

namespace engine {
namespace {

constexpr float kFramesPerSecond = 60;

std::uint8_t toByte(float value)
{
    // The clamp must come before the cast: an easing above 1 can carry a mix past 255, and casting
    // such a float to a byte is undefined.
    return static_cast<std::uint8_t>(std::clamp(std::round(value), 0.0f, 255.0f));
}

void applyTrack(const Track& track, float time, Node& node)
{
    // Finds the first key after `time`. With keys at 0, 1 and 3 s, time 2 mixes the keys at 1 and
    // 3 with a share of easing(0.5). Before the first key or after the last, both ends are the
    // same key and the share is 0. Of two keys at one time the later in the list wins, and the
    // divisor stays above zero.
    const auto later = std::ranges::upper_bound(track.keys, time, {}, &Keyframe::time);
    const Keyframe& from = later == track.keys.begin() ? *later : *(later - 1);
    const Keyframe& to = later == track.keys.end() ? from : *later;
    const float share = &from == &to ? 0 : from.easing((time - from.time) / (to.time - from.time));

    const auto mix = [share](float a, float b) { return std::lerp(a, b, share); };
    const auto number = [&](std::size_t i = 0) { return mix(from.value.number(i), to.value.number(i)); };
    const auto channel = [&](std::uint8_t Rgba::*c) { return toByte(mix(from.value.color.*c, to.value.color.*c)); };

    switch (track.property) {
    case Property::At: return node.setPosition({number(0), number(1)});
    case Property::X: return node.setPositionX(number());
    case Property::Y: return node.setPositionY(number());
    case Property::Scale: return node.setScale(Vec2{number(0), number(1)});
    case Property::Rotation: return node.setRotation(number());
    case Property::Opacity: return node.setOpacity(toByte(number()));
    case Property::Color: return node.setColor({channel(&Rgba::r), channel(&Rgba::g), channel(&Rgba::b)});
    // A flag cannot be mixed, so it holds the earlier key's value until the next key is reached;
    // pictures do the same.
    case Property::Visible: return node.setVisible(from.value.flag());
    case Property::Percent:
        if (auto* bar = dynamic_cast<ProgressBar*>(&node))
            bar->setPercent(number());
        return;
    case Property::Picture:
        if (auto* sprite = dynamic_cast<Sprite*>(&node))
            sprite->setPicture(from.value.text);
        return;
    }
}

} // namespace

class Timeline::Runner : public Task {
public:
    explicit Runner(Timeline* timeline) : mTimeline(timeline) {}

    bool advance(float dt) override
    {
        mTimeline->advance(dt);
        return true;
    }

private:
    // A strong reference, while the timeline refers to its runner and node only weakly, so that
    // the two do not keep each other alive.
    Ref<Timeline> mTimeline;
};

Timeline::Timeline(std::shared_ptr<const LayoutDocument> document) : mDocument(std::move(document)) {}

void Timeline::runOn(Node* node)
{
    detach();
    if (!node)
        return;
    auto runner = std::make_shared<Runner>(this);
    mRunner = runner;
    mNode = node;
    node->addTask(std::move(runner));
    // Selecting again drops the targets found under the previous node and shows the current moment
    // on the new one.
    if (mClip)
        select(*mClip, mTime);
}

void Timeline::stop()
{
    detach();
    mPlaying = false;
}

void Timeline::detach()
{
    if (const auto runner = mRunner.lock())
        runner->stopped = true;
}

bool Timeline::play(std::string_view name, Loop loop)
{
    const auto clip = std::ranges::find(mDocument->clips, name, &Clip::name);
    if (clip == mDocument->clips.end()) {
        warn("the layout {} has no clip \"{}\"", mDocument->file, name);
        return false;
    }
    mLoop = loop;
    mPlaying = true;
    select(*clip, 0);
    return true;
}

void Timeline::gotoFrameAndPause(int frame)
{
    mPlaying = false;
    float time = static_cast<float>(frame) / kFramesPerSecond;
    for (const Clip& clip : mDocument->clips) {
        // With clips of 1 s and 2 s, frame 90 is 1.5 s and lands 0.5 s into the second. Frame 60
        // still shows the end of the first, and a frame past them all shows the end of the last.
        if (time <= clip.seconds || &clip == &mDocument->clips.back())
            return select(clip, std::min(time, clip.seconds));
        time -= clip.seconds;
    }
}

void Timeline::setClipEndCallback(std::string clip, std::function<void()> callback)
{
    // A clip name has one callback at most; an empty function just removes it.
    std::erase_if(mClipEndCallbacks, [&](const auto& entry) { return entry.first == clip; });
    if (callback)
        mClipEndCallbacks.emplace_back(std::move(clip), std::move(callback));
}

void Timeline::select(const Clip& clip, float time)
{
    mClip = &clip;
    mTime = time;
    mTargets.assign(clip.tracks.size(), nullptr);
    apply();
}

void Timeline::apply()
{
    if (!mNode)
        return;
    for (std::size_t i = 0; i < mTargets.size(); ++i) {
        const Track& track = mClip->tracks[i];
        // Looked up again once it is gone, since a node may be replaced by another of its name.
        if (!mTargets[i])
            mTargets[i] = track.path == "." ? mNode.get() : mNode->find(track.path);
        if (Node* target = mTargets[i])
            applyTrack(track, mTime, *target);
    }
}

void Timeline::advance(float dt)
{
    if (!mPlaying)
        return;
    const Clip& clip = *mClip;
    mTime += dt;
    const bool ended = mTime >= clip.seconds;
    // The remainder carries over: 2.2 s in a 2 s clip becomes 0.2 s. A clip of no length ends even
    // when looped, since it has no remainder to take.
    if (ended && mLoop == Loop::Yes && clip.seconds > 0) {
        mTime = std::fmod(mTime, clip.seconds);
    } else if (ended) {
        mTime = clip.seconds;
        mPlaying = false;
    }
    apply();
    if (!ended)
        return;

    // Called through a copy, because the callback may replace the member while it runs.
    if (const auto callback = mLastFrameCallback)
        callback();
    // The copied list lets a callback add or remove entries. `clip` is still the one that ended,
    // even if a callback has started another.
    for (const auto& [name, callback] : std::vector(mClipEndCallbacks))
        if (name == clip.name)
            callback();
}

} // namespace engine
