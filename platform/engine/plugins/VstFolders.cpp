#include "plugins/VstFolders.h"

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <mutex>

namespace {

std::mutex g_lock;
// Upper-cased full paths, each ending in a backslash.
std::vector<std::string> g_folders;

bool IsAbsolute(const std::string& path)
{
    const bool drive = path.size() >= 3 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' &&
                       path[2] == '\\';
    const bool share = path.size() >= 3 && path[0] == '\\' && path[1] == '\\' && path[2] != '?' && path[2] != '.';
    return drive || share;
}

// The full, long form of an absolute path; empty for any other.
std::string FullPath(std::string path)
{
    std::replace(path.begin(), path.end(), '/', '\\');
    if (!IsAbsolute(path))
        return {};
    char full[MAX_PATH] = {};
    const DWORD length = GetFullPathNameA(path.c_str(), MAX_PATH, full, nullptr);
    if (length == 0 || length >= MAX_PATH)
        return {};
    // Only a path that exists has a long form.
    char longForm[MAX_PATH] = {};
    const DWORD longLength = GetLongPathNameA(full, longForm, MAX_PATH);
    if (longLength > 0 && longLength < MAX_PATH)
        return std::string(longForm, longLength);
    return std::string(full, length);
}

std::string Upper(std::string text)
{
    if (!text.empty())
        CharUpperBuffA(text.data(), DWORD(text.size()));
    return text;
}

} // namespace

namespace vst_folders {

void Set(const std::vector<std::string>& folders)
{
    std::vector<std::string> listed;
    for (const std::string& folder : folders) {
        std::string full = Upper(FullPath(folder));
        if (full.empty())
            continue;
        if (full.back() != '\\')
            full += '\\';
        listed.push_back(std::move(full));
    }
    // The list lives as long as the process: the engine stays loaded once
    // told, where COM would unload it with the last apartment and forget.
    HMODULE self = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                       reinterpret_cast<LPCSTR>(&g_folders), &self);
    std::lock_guard guard(g_lock);
    g_folders = std::move(listed);
}

std::string Resolve(const std::string& path)
{
    const std::string full = FullPath(path);
    const std::string key = Upper(full);
    std::lock_guard guard(g_lock);
    for (const std::string& folder : g_folders)
        if (key.size() > folder.size() && key.compare(0, folder.size(), folder) == 0)
            return full;
    return {};
}

} // namespace vst_folders
