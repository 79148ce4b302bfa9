/*
 * Finds shared libraries relative to the running executable, loads them and looks up their
 * symbols. A successful load fills a QVKWLibrary, whose handle the symbol lookup then needs.
 * Failures are returned as text through the caller's string.
 */
#include "QVKWModules.h"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

std::string QVKWProgramFolder()
{
    char buf[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0)
        return ".";
    // readlink adds no terminating zero, so the string is built from the returned length.
    std::string path(buf, static_cast<size_t>(n));
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

bool QVKWLoadLibrary(const std::string& name, QVKWLibrary* pLib, std::string* pError)
{
    const std::string folder = QVKWProgramFolder();
    const std::string candidates[] = {folder + "/" + name, folder + "/../lib/" + name};
    std::string firstError;
    for (const std::string& path : candidates)
    {
        // An absent file is skipped before dlopen, so firstError stays empty and the final message
        // can name both paths.
        if (access(path.c_str(), F_OK) != 0)
            continue;
        // RTLD_GLOBAL: modules loaded later resolve the platform's exported
        // data (g_doc, the settings) to this one copy.
        void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL);
        if (handle)
        {
            pLib->name = name;
            pLib->path = path;
            pLib->handle = handle;
            return true;
        }
        if (firstError.empty())
            firstError = dlerror();
    }
    if (firstError.empty())
        firstError = "not found in " + candidates[0] + " or " + candidates[1];
    *pError = firstError;
    return false;
}

void* QVKWSymbol(const QVKWLibrary& lib, const char* symbol, std::string* pError)
{
    // Clears any older error, so the text read after a null result belongs to this lookup.
    dlerror();
    void* p = dlsym(lib.handle, symbol);
    if (!p)
    {
        const char* e = dlerror();
        *pError = e ? e : std::string("no symbol ") + symbol;
    }
    return p;
}

const std::vector<std::string>& QVKWModuleNames()
{
    static const std::vector<std::string> names = {"libCSkarvel.so"};
    return names;
}
