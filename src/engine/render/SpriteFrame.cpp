/*
 * Looks pictures up by name, first among the frames of loaded sheets and then as image files of
 * their own. One map gives the current frame for each name, while the list of sheets keeps their
 * loading order, from which the map is rebuilt when a sheet goes.
 */
#include "engine/render/SpriteFrame.h"

#include "engine/base/Log.h"
#include "engine/render/SpriteSheet.h"
#include "engine/render/Texture.h"

#include <algorithm>

namespace engine {

SpriteFrameCache& SpriteFrameCache::instance()
{
    static SpriteFrameCache sCache;
    return sCache;
}

bool SpriteFrameCache::addSheet(std::string_view plist)
{
    if (isSheetLoaded(plist))
        return true;
    auto frames = readSpriteSheet(plist);
    if (!frames)
        return false;
    // This copies the pointers before the list itself is moved into the sheet's record below.
    for (const FramePtr& frame : *frames)
        mFrames[frame->name] = frame;
    mSheets.push_back({std::string(plist), std::move(*frames)});
    return true;
}

void SpriteFrameCache::removeSheet(std::string_view plist)
{
    if (std::erase_if(mSheets, [plist](const Sheet& sheet) { return sheet.file == plist; }) == 0)
        return;
    // The sheet may have hidden frames of the others.
    mFrames.clear();
    // Replayed in loading order, so a later sheet again wins a name that two of them hold.
    for (const Sheet& sheet : mSheets)
        for (const FramePtr& frame : sheet.frames)
            mFrames[frame->name] = frame;
}

bool SpriteFrameCache::isSheetLoaded(std::string_view plist) const
{
    return std::ranges::find(mSheets, plist, &Sheet::file) != mSheets.end();
}

FramePtr SpriteFrameCache::frame(std::string_view name) const
{
    const auto found = mFrames.find(name);
    return found == mFrames.end() ? nullptr : found->second;
}

FramePtr SpriteFrameCache::imageFile(std::string_view file)
{
    if (const auto found = mImages.find(file); found != mImages.end())
        return found->second;
    const auto texture = Texture::load(file);
    if (!texture)
        return nullptr;
    const Size size = texture->size();
    // The strong pointer kept here holds the texture object for as long as the cache lives, though
    // its pixels may still be given back.
    return mImages[std::string(file)] = std::make_shared<const SpriteFrame>(
               SpriteFrame{std::string(file), texture, {{}, {1, 1}}, size, {{}, size}});
}

FramePtr SpriteFrameCache::picture(std::string_view name)
{
    FramePtr found = frame(name);
    if (!found)
        found = imageFile(name);
    if (!found && mReported.emplace(name).second)
        warn("missing picture {}", name);
    return found;
}

} // namespace engine
