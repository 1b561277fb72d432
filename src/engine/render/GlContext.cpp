/*
 * Numbers each context from 1 up, so that 0 can mean there is none.
 */
#include "engine/render/GlContext.h"

namespace engine {
namespace {

unsigned sContextsMade = 0;
unsigned sCurrent = 0;

} // namespace

void glContextCreated()
{
    sCurrent = ++sContextsMade;
}

void glContextDestroyed()
{
    sCurrent = 0;
}

unsigned glContextId()
{
    return sCurrent;
}

} // namespace engine
