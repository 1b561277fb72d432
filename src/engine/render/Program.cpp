/*
 * Builds GL programs from source text and keeps that text, so that they can be linked again after
 * a context is lost. use() compares the stored context number with the current one, links if they
 * differ, and then uploads the projection and the uniforms. Uniform values live in a map on this
 * side, so they can be set without a context and survive a new one. A failed link leaves handle 0,
 * which makes use() return false.
 */
#include "engine/render/Program.h"

#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/render/GlContext.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <array>
#include <utility>

namespace engine {
namespace {

constexpr const char* kStandardVertex = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_projection;
varying vec4 v_color;
varying vec2 v_texCoord;
void main() {
    gl_Position = u_projection * a_position;
    v_color = a_color;
    v_texCoord = a_texCoord;
})";

// Medium precision cannot address the texels of a large sheet.
constexpr const char* kFragmentHead = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D u_texture;
varying vec4 v_color;
varying vec2 v_texCoord;
)";

constexpr const char* kStandardMain = "void main() { gl_FragColor = v_color * texture2D(u_texture, v_texCoord); }";

// Discarded pixels leave the stencil buffer untouched, which is what gives the mask its shape. The
// colour written is of no account while the colour mask is off.
constexpr const char* kMaskMain = R"(
void main() {
    if (v_color.a * texture2D(u_texture, v_texCoord).a < 0.5)
        discard;
    gl_FragColor = vec4(1.0);
})";

/// The first line of the driver's complaint.
std::string complaint(GLuint object, decltype(&glGetShaderInfoLog) getLog)
{
    // Zero-filled, so the text is empty if the driver writes nothing. Turning line breaks into
    // terminators makes the returned string end after the first line.
    std::array<char, 256> text{};
    getLog(object, text.size(), nullptr, text.data());
    std::ranges::replace(text, '\n', '\0');
    return text.data();
}

/// Returns what is wrong with the source, if anything.
std::optional<std::string> attachShader(GLuint program, GLenum kind, const std::string& source)
{
    const GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    auto fault = compiled ? std::nullopt : std::optional(complaint(shader, glGetShaderInfoLog));
    // Once attached, the shader is only marked by glDeleteShader and lives as long as the program
    // does. Attaching it even when it is faulty means that deleting the program frees it too.
    glAttachShader(program, shader);
    glDeleteShader(shader);
    return fault;
}

// Column by column, as GL expects. The middle of the world goes to 0 and its edges to -1 and 1:
// for x from 0 to 800 the scale is 0.0025 and the shift -400 * 0.0025 = -1, so 800 lands on 2 - 1
// = 1.
std::array<float, 16> projection(const Rect& world)
{
    const float x = 2 / world.size.width;
    const float y = 2 / world.size.height;
    return {x, 0, 0, 0, 0, y, 0, 0, 0, 0, 1, 0, -world.center().x * x, -world.center().y * y, 0, 1};
}

} // namespace

std::shared_ptr<Program> Program::fromFiles(std::string_view vertexFile, std::string_view fragmentFile)
{
    const auto vertex = files::read(vertexFile);
    const auto fragment = files::read(fragmentFile);
    if (!vertex || !fragment) {
        warn("missing shader {}", vertex ? fragmentFile : vertexFile);
        return nullptr;
    }
    auto program = std::make_shared<Program>(fmt::format("{} + {}", vertexFile, fragmentFile), *vertex, *fragment);
    // Without a context nothing can be compiled yet, so the program is returned unchecked and
    // use() links it later.
    return glContextId() == 0 || program->link() ? program : nullptr;
}

const std::shared_ptr<Program>& Program::standard()
{
    static const auto sProgram =
        std::make_shared<Program>("standard", kStandardVertex, std::string(kFragmentHead) + kStandardMain);
    return sProgram;
}

Program& Program::mask()
{
    static Program sProgram("mask", kStandardVertex, std::string(kFragmentHead) + kMaskMain);
    return sProgram;
}

Program::Program(std::string name, std::string vertexSource, std::string fragmentSource)
    : mName(std::move(name)), mVertexSource(std::move(vertexSource)), mFragmentSource(std::move(fragmentSource))
{}

Program::~Program()
{
    // Handles of an earlier context are already gone, and the same number may now belong to
    // another object.
    if (isCurrentGlContext(mContext))
        glDeleteProgram(mHandle);
}

void Program::setUniform(std::string_view name, float value)
{
    mUniforms[std::string(name)] = value;
}

std::optional<float> Program::uniform(std::string_view name) const
{
    const auto found = mUniforms.find(name);
    return found == mUniforms.end() ? std::nullopt : std::optional(found->second);
}

bool Program::link()
{
    // Noted before anything can fail, so that a malformed program is not compiled, and warned
    // about, again at each use in this context. An old handle is simply overwritten, as it died
    // with its context.
    mContext = glContextId();
    mHandle = glCreateProgram();
    auto fault = attachShader(mHandle, GL_VERTEX_SHADER, mVertexSource);
    if (!fault)
        fault = attachShader(mHandle, GL_FRAGMENT_SHADER, mFragmentSource);
    if (!fault) {
        // Locations take effect only at linking, so they must be bound first. Fixed ones let all
        // programs share one vertex setup.
        glBindAttribLocation(mHandle, kPosition, "a_position");
        glBindAttribLocation(mHandle, kColor, "a_color");
        glBindAttribLocation(mHandle, kTexCoord, "a_texCoord");
        glLinkProgram(mHandle);
        GLint linked = GL_FALSE;
        glGetProgramiv(mHandle, GL_LINK_STATUS, &linked);
        if (!linked)
            fault = complaint(mHandle, glGetProgramInfoLog);
    }
    if (fault) {
        warn("malformed shader {}: {}", mName, *fault);
        glDeleteProgram(std::exchange(mHandle, 0));
        return false;
    }
    mProjection = glGetUniformLocation(mHandle, "u_projection");
    return true;
}

bool Program::use(const Rect& world)
{
    if (!isCurrentGlContext(mContext))
        link();
    if (mHandle == 0)
        return false;
    glUseProgram(mHandle);
    glUniformMatrix4fv(mProjection, 1, GL_FALSE, projection(world).data());
    // Uploaded at each use, since a newly linked program starts with zeros. GL ignores a name the
    // shader lacks, whose location is -1.
    for (const auto& [name, value] : mUniforms)
        glUniform1f(glGetUniformLocation(mHandle, name.c_str()), value);
    return true;
}

} // namespace engine
