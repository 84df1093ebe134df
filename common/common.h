/*
 * Services shared by the wizard and the tray utility: the locale resource
 * module, the help file, the driver settings key and the registration of
 * their hidden window's class.
 */
#ifndef QEL_COMMON_H
#define QEL_COMMON_H

#include <windows.h>

enum DriverKeyKind {
    Root = -1,
    Settings = 0,
    Panning = 1,
    ColorCorrection = 2
};

/* Smallest buffer FindHelpFile may be given. */
#define HELP_PATH_SIZE 101

/* The resource module of the running program, kept for the whole run. */
extern HINSTANCE g_resourceModule;

HINSTANCE LoadResourceModule(const char *baseName);
void FindHelpFile(char *path);
int OpenDriverKey(DriverKeyKind kind, HKEY *key);
LONG CloseDriverKey(HKEY key);
/* A string value under root into buffer (size bytes), cut to fit and
 * always terminated; empty when the key or the value is missing. */
void ReadRegString(HKEY root, const char *subKey, const char *valueName,
                   char *buffer, DWORD size);
/* Creates subKey when missing and sets the REG_SZ value. */
LONG WriteRegString(HKEY root, const char *subKey, const char *valueName,
                    const char *text);

/* RegisterClassExA, or where that fails, RegisterClassA with the same
 * fields; FALSE when neither registers the class. */
BOOL RegisterWindowClass(const WNDCLASSEXA *wcx);

/* The function name of module (loaded when it is not yet, and kept), or
 * NULL where this Windows lacks either. */
FARPROC FindOptionalFunction(const char *module, const char *name);

/* The same, as the function type the caller calls it through. */
template <typename Function>
Function FindOptional(const char *module, const char *name)
{
    /* Through void *, as a FARPROC cast straight to another function type
     * draws a warning. */
    return reinterpret_cast<Function>(
        reinterpret_cast<void *>(FindOptionalFunction(module, name)));
}

#endif
