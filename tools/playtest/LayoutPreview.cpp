/*
 * Fills a scene with one layout for viewing. The sprite sheets are registered before the layout is
 * loaded, so that its pictures can be found; the backdrop is added before the layout so that it
 * lies beneath.
 */
#include "playtest/LayoutPreview.h"

#include "engine/io/Files.h"
#include "engine/layout/Layout.h"
#include "engine/render/SpriteFrame.h"
#include "engine/ui/Panel.h"
#include "playtest/Failure.h"

namespace playtest {
namespace {

using namespace engine;

constexpr Rgba kBackdrop{0x3c, 0x46, 0x6e, 0xff};

void addSheets(const std::string& root, const std::string& folder)
{
    // The root stays fixed while the folder grows, from "" to "ui/" to "ui/icons/", so sheets are
    // registered by their path relative to the search path.
    for (const std::string& file : files::listFiles(root + folder))
        if (file.ends_with(".plist"))
            SpriteFrameCache::instance().addSheet(folder + file);
    for (const std::string& inner : files::listDirectories(root + folder))
        addSheets(root, folder + inner + '/');
}

} // namespace

void showLayout(Scene& scene, const std::string& file, const std::string& clip)
{
    files::addSearchPath("res");
    for (const std::string& root : files::searchPaths())
        addSheets(root, "");

    auto* backdrop = make<Panel>();
    backdrop->setBackground(kBackdrop);
    backdrop->setContentSize(scene.contentSize());
    scene.addChild(backdrop);

    Node* root = loadLayout(file);
    if (!root)
        throw Failure("cannot load {}", file);
    root->setAnchor(kAnchorCenter);
    root->setPosition(scene.contentSize().center());
    scene.addChild(root);
    // Without a clip no timeline is loaded, and the layout stands still.
    if (clip.empty())
        return;
    Timeline* timeline = loadTimeline(file);
    timeline->runOn(root);
    if (!timeline->play(clip))
        throw Failure("{} has no clip {}", file, clip);
}

} // namespace playtest
