#include "plugins/VstFolders.h"

#include <windows.h>

#include "classlib/core/KernelHandle.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <string_view>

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

// Where an existing file or folder really lies, every symbolic link and
// junction on the way followed; empty when it cannot be opened.
std::string FinalPath(const char* path)
{
    const KernelHandle file(CreateFileA(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file)
        return {};
    char resolved[MAX_PATH + 8] = {};
    const DWORD length =
        GetFinalPathNameByHandleA(file.Get(), resolved, sizeof resolved, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (length == 0 || length >= sizeof resolved)
        return {};
    std::string result(resolved, length);
    constexpr std::string_view kUnc = "\\\\?\\UNC\\", kLocal = "\\\\?\\";
    if (result.compare(0, kUnc.size(), kUnc) == 0)
        return "\\\\" + result.substr(kUnc.size());
    if (result.compare(0, kLocal.size(), kLocal) == 0)
        return result.substr(kLocal.size());
    return result;
}

// The full, long form of an absolute path, where it really lies when it
// exists; empty for any other path.
std::string FullPath(std::string path)
{
    std::replace(path.begin(), path.end(), '/', '\\');
    if (!IsAbsolute(path))
        return {};
    char full[MAX_PATH] = {};
    const DWORD length = GetFullPathNameA(path.c_str(), MAX_PATH, full, nullptr);
    if (length == 0 || length >= MAX_PATH)
        return {};
    // A link inside a listed folder may lead anywhere: what counts is its
    // target, and a path that exists but cannot be followed counts nowhere.
    const std::string resolved = FinalPath(full);
    if (!resolved.empty())
        return resolved.size() < MAX_PATH ? resolved : std::string();
    if (GetFileAttributesA(full) != INVALID_FILE_ATTRIBUTES)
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
