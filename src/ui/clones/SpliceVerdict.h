// What a splicer says about the chosen pair, on the face of its splice button.
#pragma once

class cControls;

enum class SpliceVerdict {
    None,
    Known,
    New,
    Evil,
    Wanted, ///< the job that a mission asks for
};

/// Shows the verdict's picture and caption on the "SpliceButton" of a splicer's layout.
void showSpliceVerdict(const cControls& splicer, SpliceVerdict verdict);
