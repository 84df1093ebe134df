/*
 * Stands in for the platform's HTML Help (hhctrl.ocx) in the end-to-end
 * tests: built as hhctrl.ocx beside QelIcon.exe, which the tests make
 * Wine load instead of its own (a per-program DLL override). HtmlHelpA
 * appends what it was asked as one line, "command data file", to the
 * value "Calls" of HKEY_CURRENT_USER\Software\QelTests\HtmlHelp, and opens
 * nothing.
 */
#include <windows.h>

#include <string>

static const char recordKey[] = "Software\\QelTests\\HtmlHelp";

extern "C" __declspec(dllexport) HWND WINAPI HtmlHelpA(HWND caller, LPCSTR file, UINT command,
                                                      DWORD_PTR data)
{
    HKEY key;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, recordKey, 0, NULL, 0, KEY_ALL_ACCESS, NULL, &key,
                        NULL) != ERROR_SUCCESS)
        return NULL;
    char calls[4096] = "";
    DWORD size = sizeof(calls) - 1;
    if (RegQueryValueExA(key, "Calls", NULL, NULL, reinterpret_cast<BYTE *>(calls), &size)
        != ERROR_SUCCESS)
        calls[0] = '\0';
    std::string text = std::string(calls) + std::to_string(command) + " "
                       + std::to_string(data) + " " + (file ? file : "(null)") + "\n";
    RegSetValueExA(key, "Calls", 0, REG_SZ, reinterpret_cast<const BYTE *>(text.c_str()),
                   text.size() + 1);
    RegCloseKey(key);
    return caller;
}

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID)
{
    return TRUE;
}
