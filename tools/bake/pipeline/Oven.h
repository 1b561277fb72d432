// Brings the output folder up to date with a plan, doing only the work whose key has changed.
#pragma once

#include "pipeline/Studio.h"

namespace bake {

/// Returns how many files, sheets and loose pictures were written. Failures go to the plan's errors.
int bakeAll(Plan& plan, Studio& studio, Cache& cache, const fs::path& out);

} // namespace bake
