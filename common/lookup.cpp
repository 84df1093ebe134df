/*
 * Functions that only some Windows versions have. The programs must load
 * on Windows 95 and NT 4.0, so whatever those lack is looked up at run
 * time and the caller goes without it where it is missing.
 */
#include "common.h"

#include "testkey.h"

FARPROC FindOptionalFunction(const char *module, const char *name)
{
    if (IsTestFunctionMissing(name))
        return NULL;
    HMODULE handle = GetModuleHandleA(module);
    if (!handle)
        handle = LoadLibraryA(module);
    return handle ? GetProcAddress(handle, name) : NULL;
}
