// Loads the game's GL programs once and hands them out by name.
#pragma once

#include "core/Singleton.h"
#include "engine/base/Color.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Program;
}

/// The engine's own program, which is never loaded here.
inline constexpr std::string_view kDefaultShader = "Default";
/// The picture's silhouette in the sprite's colour.
inline constexpr std::string_view kWhiteShader = "WhiteShader";
/// The picture's silhouette in the colour given to SetSolidColor().
inline constexpr std::string_view kSolidColorShader = "SolidColorShader";
inline constexpr std::string_view kBlackAndWhiteShader = "Black&WhiteShader";
inline constexpr std::string_view kSepiaShader = "SepiaShader";

class cShaderManager : public cSingletonTemplate<cShaderManager> {
public:
    using ProgramPtr = std::shared_ptr<engine::Program>;

    void Init();

    /// A name that has a program already keeps it.
    void LoadProgram(std::string_view name, std::string_view vertexFile, std::string_view fragmentFile);
    /// Null when a file is missing or malformed.
    static ProgramPtr CreateProgram(std::string_view vertexFile, std::string_view fragmentFile);
    /// Null for a name that was not loaded.
    ProgramPtr GetProgram(std::string_view name) const;
    /// A program with uniforms of its own, from the same files.
    ProgramPtr CloneProgram(std::string_view name) const;
    void UnloadProgram(std::string_view name);
    void CleanUp();

    void SetSolidColor(engine::Color color);
    static void SetSolidColor(engine::Program& program, engine::Color color);
    /// Starts moving the solid colour towards `target`; UpdateAllShaders() drives it.
    void SolidColorTintTo(float duration, engine::Color target);
    void UpdateAllShaders(float dt);

private:
    struct Entry {
        ProgramPtr program;
        std::string vertexFile;
        std::string fragmentFile;
    };

    std::map<std::string, Entry, std::less<>> mPrograms;
    bool mTinting = false;
    engine::Color mCurrentColor;
    engine::Color mTargetColor;
    float mTintTimeLeft = 0;
};
