/*
 * Turns a sprite's shader name into a program, and does so again when the renderer is recreated.
 * The create functions all end in createWithSpriteFrame(), and the NormalSprite constructor
 * registers the listener.
 */
#include "core/ShaderSprite.h"

#include "engine/input/InputDispatcher.h"

using namespace engine;

void cShaderSprite::initShader()
{
    // Plain sprites say "standard" with null; saying it the same way lets both kinds share a batch.
    setProgram(mShaderName == kDefaultShader ? nullptr : cShaderManager::getInstance()->GetProgram(mShaderName));
}

// The listener reads the name when the event comes, so it restores the shader set last.
void cShaderSprite::setBackgroundNotification()
{
    addEventListener(kRendererRecreatedEvent, [this] { initShader(); });
}

NormalSprite* NormalSprite::create(std::string_view picture)
{
    return createWithSpriteFrame(findPicture(picture));
}

NormalSprite* NormalSprite::createWithSpriteFrameName(std::string_view name)
{
    return createWithSpriteFrame(SpriteFrameCache::instance().frame(name));
}

NormalSprite* NormalSprite::createWithSpriteFrame(FramePtr frame)
{
    return frame ? make<NormalSprite>(std::move(frame)) : nullptr;
}

NormalSprite::NormalSprite(FramePtr frame) : cShaderSprite(std::move(frame))
{
    setBackgroundNotification();
}

// The name must be stored first, because initShader() looks the program up by it.
void NormalSprite::setShader(std::string_view name)
{
    mShaderName = name;
    initShader();
}
