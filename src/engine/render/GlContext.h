// Tells the engine which GL context is current, so that textures and programs know when to build themselves anew.
#pragma once

namespace engine {

/// The host calls these after it has made a context and before it destroys one.
void glContextCreated();
void glContextDestroyed();

/// Different for every context of the run; 0 while there is none.
unsigned glContextId();

/// For the handles of a context, which die with it.
inline bool isCurrentGlContext(unsigned id)
{
    return id != 0 && id == glContextId();
}

} // namespace engine
