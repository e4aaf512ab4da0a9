#pragma once
// What the Cleaning Wizard remembers between runs in the application's
// profile: whether the record player is connected without a preamplifier.

// "Wizard"/"LPDirect", 1 when missing.
bool IsRecordPlayerDirect();
void SetRecordPlayerDirect(bool bDirect);
