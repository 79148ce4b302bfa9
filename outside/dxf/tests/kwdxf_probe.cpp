// Run from an installed layout: the platform library must find the DXF
// library beside itself and its export by name.
#include <dlfcn.h>
#include <cstdio>

#include "QVDocArchive.h"

int main()
{
    void* h = QVLoadDxfLibrary();
    if (!h) {
        std::printf("DXF library not found: %s\n", dlerror());
        return 1;
    }
    if (!dlsym(h, QV_DXF_EXPORT_NAME)) {
        std::printf("export %s missing\n", QV_DXF_EXPORT_NAME);
        return 1;
    }
    std::printf("found\n");
    dlclose(h);
    return 0;
}
