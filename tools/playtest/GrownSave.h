// A saved town made from the catalogues, for playing what a new town has not reached yet.
#pragma once

namespace playtest {

/// Call it on the start screen. The town has the first `jobs` jobs and every special building, with their staff, homes
/// with a few free beds, and some land and money to spare.
void writeGrownSave(int jobs);

} // namespace playtest
