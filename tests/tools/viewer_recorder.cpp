/*
 * Stands in for the viewer in tests: copied as notepad.exe into the
 * folder of the wizard under test, where the wizard's start of "notepad"
 * finds it first (and as explorer.exe for the start of "explorer"). It
 * appends the command line it was given, as one line written at once, to
 * viewer.log beside itself and ends.
 */
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    char log[MAX_PATH + 16];
    DWORD length = GetModuleFileNameA(NULL, log, MAX_PATH);
    while (length && log[length - 1] != '\\')
        length--;
    lstrcpyA(log + length, "viewer.log");

    HANDLE file = CreateFileA(log, FILE_APPEND_DATA, FILE_SHARE_READ, NULL, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return 1;
    /* One write: two programs started together log whole lines. */
    const char *command = GetCommandLineA();
    int size = lstrlenA(command);
    char *line = static_cast<char *>(HeapAlloc(GetProcessHeap(), 0, size + 2));
    DWORD written = 0;
    if (line) {
        CopyMemory(line, command, size);
        line[size] = '\r';
        line[size + 1] = '\n';
        WriteFile(file, line, size + 2, &written, NULL);
        HeapFree(GetProcessHeap(), 0, line);
    }
    CloseHandle(file);
    return 0;
}
