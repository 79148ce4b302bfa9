#pragma once
// Loading the platform library and the analysis modules by name.

#include <string>
#include <vector>

struct QVKWLibrary
{
    std::string name; // e.g. "libVorlane.so"
    std::string path; // where it was found
    void* handle = nullptr;
};

// The folder of the running program.
std::string QVKWProgramFolder();

// dlopen of the library beside the program, then in ../lib (the installed
// layout). FALSE with the dlerror text of the last attempt in *pError.
bool QVKWLoadLibrary(const std::string& name, QVKWLibrary* pLib, std::string* pError);

// The symbol or NULL, with the dlerror text in *pError.
void* QVKWSymbol(const QVKWLibrary& lib, const char* symbol, std::string* pError);

// The analysis modules the host looks for after the platform, in load order.
const std::vector<std::string>& QVKWModuleNames();
