#pragma once
// Included by the tests that draw with OpenGL. Under the address sanitizer
// only: Mesa unloads its driver when the shared context is released, and
// what the driver's globals still refer to is then reported as leaked at
// exit, from an unknown module that no suppression could name. Before the
// first test, one context is made and released, and every library it loaded
// is pinned in memory; what Mesa itself leaks is left to the Mesa entries of
// scripts/lsan.supp. The context count the tests see is unchanged.
#if defined(__SANITIZE_ADDRESS__)

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <link.h>

#include <set>
#include <string>

#include "fw_gdi.h"
#include "fw_gl.h"

namespace fwtest
{

inline std::set<std::string> LoadedLibraries()
{
    std::set<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            if (info->dlpi_name && *info->dlpi_name) static_cast<std::set<std::string>*>(out)->insert(info->dlpi_name);
            return 0;
        },
        &names);
    return names;
}

class PinGLLibraries : public ::testing::Environment {
public:
    void SetUp() override
    {
        const std::set<std::string> before = LoadedLibraries();
        CClientImage img(1, 1);
        CImageDC dc(&img);
        HGLRC rc = wglCreateContext(dc.GetSafeHdc());
        for (const std::string& name : LoadedLibraries())
            if (!before.count(name)) dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        if (rc) wglDeleteContext(rc);
    }
};

inline ::testing::Environment* const kPinGLLibraries = ::testing::AddGlobalTestEnvironment(new PinGLLibraries);

}  // namespace fwtest

#endif
