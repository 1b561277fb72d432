// A GLSL ES 1.00 program, compiled when first drawn with and again for a new GL context.
//
// A vertex shader gets `attribute vec4 a_position` (world points), `vec4 a_color` (premultiplied), `vec2 a_texCoord`
// and `uniform mat4 u_projection`; a fragment shader gets `uniform sampler2D u_texture` (premultiplied).
#pragma once

#include "engine/base/Geometry.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Program {
public:
    enum Attribute : unsigned { kPosition, kColor, kTexCoord };

    /// Null, with one warning, when a file is missing, or does not compile in the current GL context. A program found
    /// malformed only later warns then, and draws as the standard one.
    static std::shared_ptr<Program> fromFiles(std::string_view vertexFile, std::string_view fragmentFile);
    /// Texture times colour.
    static const std::shared_ptr<Program>& standard();
    /// Touches only the pixels at which texture times colour is at least half opaque.
    static Program& mask();

    Program(std::string name, std::string vertexSource, std::string fragmentSource);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    /// The value holds for everything drawn with this program in a frame.
    void setUniform(std::string_view name, float value);
    std::optional<float> uniform(std::string_view name) const;

    /// Makes the program current, projecting `world` onto the viewport; false when it does not compile.
    bool use(const Rect& world);

private:
    bool link();

    std::string mName;
    std::string mVertexSource;
    std::string mFragmentSource;
    std::map<std::string, float, std::less<>> mUniforms;
    unsigned mHandle = 0;
    unsigned mContext = 0;
    int mProjection = -1;
};

} // namespace engine
