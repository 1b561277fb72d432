// Sprites whose GL program is chosen by name from cShaderManager. They are drawn in the renderer's ordinary batches.
#pragma once

#include "core/ShaderManager.h"
#include "engine/scene/Sprite.h"

class cShaderSprite : public engine::Sprite {
public:
    using Sprite::Sprite;

    const std::string& shaderName() const { return mShaderName; }

    /// Takes the program of the shader name; the standard one when none is loaded under it.
    virtual void initShader();
    /// Makes the sprite take its program again whenever the renderer is recreated.
    void setBackgroundNotification();

protected:
    std::string mShaderName{kDefaultShader};
};

/// The shader sprite that the game uses. Each create function gives null when there is no such picture.
class NormalSprite : public cShaderSprite {
public:
    /// From an image file or a sheet's frame.
    static NormalSprite* create(std::string_view picture);
    /// From a sheet's frame only; a miss is not logged.
    static NormalSprite* createWithSpriteFrameName(std::string_view name);
    static NormalSprite* createWithSpriteFrame(engine::FramePtr frame);

    explicit NormalSprite(engine::FramePtr frame = nullptr);

    void setShader(std::string_view name);
    void setFlashWhiteShader() { setShader(kWhiteShader); }
    void setDefaultShader() { setShader(kDefaultShader); }
};
