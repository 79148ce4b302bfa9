/*
 * Maps drive letters to folders and rewrites paths that begin with one. A process-wide map holds
 * the folders set explicitly, and a letter missing from it gets a default below the user's data
 * folder. Resolving only edits text and creates nothing on disk, so AfxCreateFolderOf has to run
 * on the resolved path before a file is created in a folder that may be missing.
 */
#include "fw_drives.h"

#include <cctype>
#include <cstdlib>
#include <map>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>

namespace {

std::map<char, std::string>& Folders()
{
    static std::map<char, std::string> s_folders;
    return s_folders;
}

std::string DataFolder()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative value is ignored, so the result does not depend on the current folder.
    if (xdg && *xdg == '/') return xdg;
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : "/tmp") + "/.local/share";
}

std::string WithoutTrailingSlash(std::string s)
{
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

bool IsDir(const std::string& p)
{
    struct stat st;
    return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

CString AfxGetDriveFolder(char chDrive)
{
    const char letter = (char)std::tolower((unsigned char)chDrive);
    auto it = Folders().find(letter);
    if (it != Folders().end()) return CString(it->second);
    return CString(DataFolder() + "/qvkw/drive-" + letter);
}

void AfxSetDriveFolder(char chDrive, const char* pszFolder)
{
    const char letter = (char)std::tolower((unsigned char)chDrive);
    if (!pszFolder || !*pszFolder) Folders().erase(letter);
    else Folders()[letter] = WithoutTrailingSlash(pszFolder);
}

CString AfxResolveDrivePath(const char* pszPath)
{
    if (!pszPath) return CString();
    const std::string path(pszPath);
    if (path.size() < 2 || !std::isalpha((unsigned char)path[0]) || path[1] != ':') return CString(path);
    std::string rest = path.substr(2);
    for (char& c : rest)
        if (c == '\\') c = '/';
    while (!rest.empty() && rest.front() == '/') rest.erase(rest.begin());
    std::string folder = AfxGetDriveFolder(path[0]).str();
    // With D mapped to /data, "d:\a\b.txt" gives "/data/a/b.txt", and "d:" or "d:\" gives "/data".
    return CString(rest.empty() ? folder : folder + "/" + rest);
}

BOOL AfxCreateFolderOf(const char* pszPath)
{
    if (!pszPath) return FALSE;
    std::string p(pszPath);
    const size_t slash = p.find_last_of('/');
    if (slash == std::string::npos) return TRUE;  // the current folder
    const std::string folder = p.substr(0, slash);
    if (folder.empty() || IsDir(folder)) return TRUE;
    for (size_t i = 1; i <= folder.size(); ++i) {
        if (i == folder.size() || folder[i] == '/') {
            const std::string part = folder.substr(0, i);
            // For "/a/b/c.txt" this tries "/a", then "/a/b". The second IsDir accepts a folder
            // that another process created in between.
            if (!IsDir(part) && ::mkdir(part.c_str(), 0777) != 0 && !IsDir(part)) return FALSE;
        }
    }
    return IsDir(folder) ? TRUE : FALSE;
}
