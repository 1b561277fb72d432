/*
 * Keeps GL programs by name, each with the two files it was built from, and drives one shared
 * solid colour. Init() fills the map from the table of fragment files and sets the colour to
 * white. SolidColorTintTo() only stores a goal and a time; each UpdateAllShaders() call then moves
 * the colour a step, and SetSolidColor() writes it to the uniforms. Clones are not in the map, so
 * the shared colour does not reach them.
 */
#include "core/ShaderManager.h"

#include "core/Algorithms.h"
#include "engine/render/Program.h"

namespace {

constexpr std::string_view kVertexFile = "shaders/Default_VertexShader.vsh";

constexpr std::pair<std::string_view, std::string_view> kFragmentFiles[] = {
    {kWhiteShader, "shaders/White_FragmentShader.fsh"},
    {kSolidColorShader, "shaders/SolidColor_FragmentShader.fsh"},
    {kBlackAndWhiteShader, "shaders/BlackNWhite_FragmentShader.fsh"},
    {kSepiaShader, "shaders/Sepia_FragmentShader.fsh"},
};

constexpr float kFullChannel = 255;

// The difference is taken as a signed int, so a channel can fall as well as rise: from 200 to 100
// with a share of 0.25 gives 175. The cast cuts towards zero, so a step does not pass the target,
// and a share of 1 lands on it.
std::uint8_t stepTowards(std::uint8_t from, std::uint8_t to, float share)
{
    return static_cast<std::uint8_t>(from + static_cast<int>(share * static_cast<float>(to - from)));
}

} // namespace

void cShaderManager::Init()
{
    for (const auto& [name, fragmentFile] : kFragmentFiles)
        LoadProgram(name, kVertexFile, fragmentFile);
    mTinting = false;
    mTintTimeLeft = 0;
    SetSolidColor(engine::kWhite);
}

void cShaderManager::LoadProgram(std::string_view name, std::string_view vertexFile, std::string_view fragmentFile)
{
    // GetProgram() also answers for kDefaultShader, so a load under that name does not replace the
    // engine's program. A load that fails stores nothing and can be tried again.
    if (GetProgram(name))
        return;
    if (ProgramPtr program = CreateProgram(vertexFile, fragmentFile))
        mPrograms.emplace(name, Entry{std::move(program), std::string(vertexFile), std::string(fragmentFile)});
}

cShaderManager::ProgramPtr cShaderManager::CreateProgram(std::string_view vertexFile, std::string_view fragmentFile)
{
    return engine::Program::fromFiles(vertexFile, fragmentFile);
}

cShaderManager::ProgramPtr cShaderManager::GetProgram(std::string_view name) const
{
    if (name == kDefaultShader)
        return engine::Program::standard();
    const Entry* entry = findValue(mPrograms, name);
    return entry ? entry->program : nullptr;
}

// Reads the map directly, so kDefaultShader, which has no entry, gives null.
cShaderManager::ProgramPtr cShaderManager::CloneProgram(std::string_view name) const
{
    const Entry* entry = findValue(mPrograms, name);
    return entry ? CreateProgram(entry->vertexFile, entry->fragmentFile) : nullptr;
}

// Drops only the map's share of the program; whoever still holds a ProgramPtr keeps it alive.
void cShaderManager::UnloadProgram(std::string_view name)
{
    mPrograms.erase(std::string(name));
}

void cShaderManager::CleanUp()
{
    mPrograms.clear();
}

void cShaderManager::SetSolidColor(engine::Color color)
{
    // Remembered even when the program is not loaded, since the next tint starts from this colour.
    mCurrentColor = color;
    if (const ProgramPtr program = GetProgram(kSolidColorShader))
        SetSolidColor(*program, color);
}

void cShaderManager::SetSolidColor(engine::Program& program, engine::Color color)
{
    program.setUniform("u_r", color.r / kFullChannel);
    program.setUniform("u_g", color.g / kFullChannel);
    program.setUniform("u_b", color.b / kFullChannel);
}

void cShaderManager::SolidColorTintTo(float duration, engine::Color target)
{
    mTargetColor = target;
    mTintTimeLeft = duration;
    mTinting = true;
}

// Each step covers a share of the distance still left, which makes the pace even: a tint of 1
// second in frames of 0.25 takes shares of 1/4, 1/3, 1/2 and 1. A duration of zero jumps to the
// target on the next call, without dividing by it.
void cShaderManager::UpdateAllShaders(float dt)
{
    if (!mTinting)
        return;
    // The last frame is usually longer than the time left, and must not overshoot.
    const float share = dt < mTintTimeLeft ? dt / mTintTimeLeft : 1;
    SetSolidColor({stepTowards(mCurrentColor.r, mTargetColor.r, share),
                   stepTowards(mCurrentColor.g, mTargetColor.g, share),
                   stepTowards(mCurrentColor.b, mTargetColor.b, share)});
    mTintTimeLeft -= dt;
    mTinting = mTintTimeLeft > 0;
}
