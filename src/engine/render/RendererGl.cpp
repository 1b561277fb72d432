// The half of the renderer that talks to GL.
#include "engine/render/Renderer.h"

#include "engine/render/GlContext.h"
#include "engine/render/Program.h"
#include "engine/render/Texture.h"
#include "engine/render/View.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstddef>
#include <utility>

namespace engine {
namespace {

/// What 16-bit indices can reach.
constexpr std::uint32_t kQuadsPerDraw = 65536 / 4;
constexpr GLuint kAllBits = 0xff;

// Handles shared by all frames of one context, with the number of the context they belong to.
struct Buffers {
    unsigned context = 0;
    GLuint vertices = 0;
    GLuint indices = 0;
};

// Makes the buffers on first use in a context. The indices are the same for every draw, so they
// are uploaded just once; the vertices are filled by submit().
const Buffers& buffers()
{
    static Buffers sBuffers;
    if (!isCurrentGlContext(sBuffers.context)) {
        sBuffers.context = glContextId();
        glGenBuffers(1, &sBuffers.vertices);
        glGenBuffers(1, &sBuffers.indices);
        std::vector<GLushort> indices;
        // Two triangles per quad, sharing the diagonal from bottom right to top left. The last
        // index is 4 * 16383 + 3 = 65535, the largest that fits.
        for (std::uint32_t quad = 0; quad < kQuadsPerDraw; ++quad)
            for (const std::uint32_t corner : {0, 1, 2, 3, 2, 1})
                indices.push_back(static_cast<GLushort>(4 * quad + corner));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, sBuffers.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::span(indices).size_bytes(), indices.data(), GL_STATIC_DRAW);
    }
    return sBuffers;
}

// Lets a material without a texture use the same programs: its one texel has full coverage, so the
// vertex colour comes through.
Texture& whiteTexture()
{
    static const auto sWhite = [] {
        auto texture = Texture::makeCoverage(1, 1);
        texture->writeCoverage(0, 0, 1, std::array<std::uint8_t, 1>{255});
        return texture;
    }();
    return *sWhite;
}

int whole(float pixels)
{
    return static_cast<int>(std::lround(pixels));
}

/// Sets GL up for quads, and then changes only what differs from one batch to the next.
class GlState {
public:
    /// Maps `world` onto `viewport`, in the window's pixels.
    GlState(const Rect& world, const Rect& viewport) : mWorld(world), mViewport(viewport)
    {
        glViewport(whole(mViewport.left()), whole(mViewport.bottom()), whole(mViewport.size.width),
                   whole(mViewport.size.height));
        // Uploads and attribute pointers refer to the buffer bound here, so a GlState must exist
        // before submit() fills it.
        glBindBuffer(GL_ARRAY_BUFFER, buffers().vertices);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers().indices);
        for (const GLuint attribute : {Program::kPosition, Program::kColor, Program::kTexCoord})
            glEnableVertexAttribArray(attribute);
        glActiveTexture(GL_TEXTURE0);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        // Brings GL in line with the empty clip this object starts with. It also lifts any scissor
        // and colour mask left over, which would otherwise limit the next glClear.
        applyClip();
    }

    void setClip(const Renderer::Clip& clip)
    {
        if (std::exchange(mClip, clip) != clip)
            applyClip();
    }

    // Call after setClip(), because a clip that writes a mask replaces the material's own program.
    void setMaterial(const Material& material)
    {
        Program* standard = Program::standard().get();
        Program* program = mClip.writeBit ? &Program::mask() : material.program ? material.program : standard;
        // A program that fails to build is still remembered as the current one, so further batches
        // with it go on using the standard program without another attempt.
        if (std::exchange(mProgram, program) != program && !program->use(mWorld))
            standard->use(mWorld);
        Texture* texture = material.texture ? material.texture : &whiteTexture();
        if (std::exchange(mTexture, texture) != texture)
            texture->bind();
        // The source factor is GL_ONE because colours are premultiplied already.
        if (std::exchange(mBlend, material.blend) != material.blend)
            glBlendFunc(GL_ONE, material.blend == Blend::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    }

private:
    void applyClip() const
    {
        applyScissor();
        const bool drawsMask = mClip.writeBit != 0;
        glColorMask(!drawsMask, !drawsMask, !drawsMask, !drawsMask);
        (drawsMask || mClip.testBits ? glEnable : glDisable)(GL_STENCIL_TEST);
        // This is 0 outside masks, so ordinary quads cannot change the stencil. It also limits
        // glClear to the bit of the mask that is about to be drawn.
        glStencilMask(mClip.writeBit);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        // A mask writes its bit wherever a pixel survives the shader. Everything else passes only
        // where the tested bits equal testValue: with bits 3 and value 1, inside the first mask
        // and outside the second.
        if (drawsMask)
            glStencilFunc(GL_ALWAYS, mClip.writeBit, kAllBits);
        else
            glStencilFunc(GL_EQUAL, mClip.testValue, mClip.testBits);
    }

    void applyScissor() const
    {
        (mClip.scissor ? glEnable : glDisable)(GL_SCISSOR_TEST);
        if (!mClip.scissor)
            return;
        // Edges are rounded rather than sizes, so that neighbouring boxes meet without a gap or an
        // overlap. With 100 points on 150 pixels from column 10, a box from 33 to 67 covers
        // columns 60 to 111, and one that starts at 67 begins at 111.
        const Vec2 scale{mViewport.size.width / mWorld.size.width, mViewport.size.height / mWorld.size.height};
        const auto column = [&](float x) { return whole(mViewport.left() + (x - mWorld.left()) * scale.x); };
        const auto row = [&](float y) { return whole(mViewport.bottom() + (y - mWorld.bottom()) * scale.y); };
        const Rect& box = *mClip.scissor;
        glScissor(column(box.left()), row(box.bottom()), column(box.right()) - column(box.left()),
                  row(box.top()) - row(box.bottom()));
    }

    Rect mWorld;
    Rect mViewport;
    Renderer::Clip mClip;
    // Null, like an empty mBlend, means not set yet, so the first material sets everything.
    Program* mProgram = nullptr;
    Texture* mTexture = nullptr;
    std::optional<Blend> mBlend;
};

void drawQuads(std::uint32_t first, std::uint32_t count)
{
    // Moves the attribute pointers forward for each part, so the indices can start from 0 again.
    // 20000 quads take two draws, of 16384 and 3616.
    for (const std::uint32_t end = first + count; first < end; first += kQuadsPerDraw) {
        const auto field = [first](std::size_t offset) {
            return reinterpret_cast<const void*>(first * sizeof(Quad) + offset);
        };
        constexpr GLsizei kStride = sizeof(Vertex);
        // Two components are enough: GL fills in z = 0 and w = 1. The colour bytes are normalised
        // to the range 0 to 1.
        glVertexAttribPointer(Program::kPosition, 2, GL_FLOAT, GL_FALSE, kStride, field(offsetof(Vertex, position)));
        glVertexAttribPointer(Program::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, kStride, field(offsetof(Vertex, color)));
        glVertexAttribPointer(Program::kTexCoord, 2, GL_FLOAT, GL_FALSE, kStride, field(offsetof(Vertex, uv)));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(6 * std::min(end - first, kQuadsPerDraw)), GL_UNSIGNED_SHORT,
                       nullptr);
    }
}

} // namespace

void Renderer::submit()
{
    // One entry per batch, so a texture can occur more than once.
    std::vector<Texture*> drawn;
    for (const Batch& batch : mBatches)
        if (batch.custom < 0 && batch.quadCount > 0 && batch.material.texture)
            drawn.push_back(batch.material.texture);
    if (!mBackdropQuads.empty() && mBackdropTexture)
        drawn.push_back(mBackdropTexture);
    // Done before the state is set up, as GlState counts on nobody else changing GL behind its
    // back.
    Texture::prepareFrame(drawn);

    const View& view = View::instance();
    GlState state(mVisible, view.viewport());
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // The backdrop goes after the frame's quads, so that their indices stay as recorded.
    const std::span<const Quad> backdrop = mBackdropQuads;
    // Asks for new storage for both groups of quads, so that the driver need not wait for draws
    // still reading the last frame's.
    glBufferData(GL_ARRAY_BUFFER, quads().size_bytes() + backdrop.size_bytes(), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, quads().size_bytes(), mQuads.data());
    if (!backdrop.empty()) {
        glBufferSubData(GL_ARRAY_BUFFER, quads().size_bytes(), backdrop.size_bytes(), backdrop.data());
        // The bars lie outside the view's viewport, so they need a projection and a viewport that
        // cover the whole window.
        GlState bars(view.windowRect(), {{}, view.windowSize()});
        bars.setMaterial({mBackdropTexture});
        drawQuads(static_cast<std::uint32_t>(mQuads.size()), static_cast<std::uint32_t>(backdrop.size()));
        // The viewport has changed, and a program used for the bars still holds their projection.
        // A fresh state forgets the program and so makes the next material upload the right one.
        state = GlState(mVisible, view.viewport());
    }

    for (const Batch& batch : mBatches) {
        // The clip comes before the clear, since its write bit and scissor decide what is cleared.
        // A mask without quads is cleared as well, and then hides all its content, or nothing if
        // inverted.
        state.setClip(batch.clip);
        if (batch.clearsMask)
            glClear(GL_STENCIL_BUFFER_BIT);
        if (batch.custom >= 0) {
            mCustoms[batch.custom]();
            // The function may have changed any state, so all of it is set again and the next
            // batch applies its clip and material from scratch.
            state = GlState(mVisible, view.viewport());
        } else if (batch.quadCount > 0) {
            state.setMaterial(batch.material);
            drawQuads(batch.firstQuad, batch.quadCount);
        }
    }
}

} // namespace engine
