// Runs a picture's statements: places, repeats and nests its shapes and props into a scene.
#pragma once

#include "town/Shapes.h"

namespace bake::town {

class Builder {
public:
    Builder(const Cookbook& cookbook, const Plan& plan, const Embedded& pictures)
        : mCookbook(cookbook), mPlan(plan), mPictures(pictures)
    {}

    /// Without `withOverlay`, what stands in `overlay` blocks is left out.
    Scene build(const Statement& picture, const Variables& variables, bool withOverlay);

private:
    /// The body of a prop's call, which the prop builds where it says `contents`.
    struct Contents {
        const Statement* call;
        const Variables* variables; ///< The caller's, so that the prop's parameters do not hide them.
        const Contents* outer;
    };

    /// What a statement inherits from those around it.
    struct Context {
        const Variables* variables;
        Frame frame;
        Frame foot; ///< Of the nearest shape around it, which has the size `bulk`.
        Vec bulk;
        Part style;
        const Contents* contents = nullptr;
        int depth = 0;
    };

    void runBody(const Statement& statement, const Context& context);
    void runOnWalls(const Statement& statement, const Context& context);
    void runCopies(const Statement& statement, const Context& context);
    void run(const Statement& statement, Context context);
    void runContents(Context context);
    void runOnTop(const Statement& statement, Context context);
    void addShape(const Shape& shape, const Statement& statement, Context context);
    void callProp(const Statement& prop, const Statement& call, Context context);

    const Cookbook& mCookbook;
    const Plan& mPlan;
    const Embedded& mPictures;
    Scene mScene;
    bool mWithOverlay = false;
    int mGroups = 0;
};

} // namespace bake::town
