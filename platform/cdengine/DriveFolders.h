#pragma once
// Where the engine finds its drives: the folders listed in the profile under
// HKEY_CURRENT_USER\Software\V-EKO\Tarnwick 5\CD Drives, as string values
// named "0", "1", ... in drive order (the list ends at the first missing
// number). Outside Windows there is no profile and so no drive.

#include <string>
#include <vector>

namespace cdengine {

std::vector<std::string> ReadDriveFolders();

} // namespace cdengine
