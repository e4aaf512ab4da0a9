#pragma once
// The folders the user listed for VST plug-ins, as the program hands them to
// the engine (IPlugInScanner::SetVstFolders). The engine loads a VST library
// only from one of them or their sub-folders: a saved effect chain or preset
// names its library by path, and opening such a file must not run code from
// anywhere else on the machine.
//
// Paths are compared in their full, long form (".", ".." and either slash
// resolved, symbolic links and junctions followed to where they lead, short
// names made long) without regard to case. Only absolute
// paths count: the system looks for a bare or relative library name along
// its search path, not where the name seems to point.
#include <string>
#include <vector>

namespace vst_folders {

// Replaces the engine's list (for every thread of the process).
void Set(const std::vector<std::string>& folders);

// The full path of the library that path names (a link's target), when it
// lies in a listed folder; empty otherwise.
std::string Resolve(const std::string& path);

} // namespace vst_folders
