// The pay-out that the achievement book and the credit book share.
#pragma once

/// Plays the chime, adds the Utopium and refreshes the HUD's count.
void payCollectionReward(int utopium);
