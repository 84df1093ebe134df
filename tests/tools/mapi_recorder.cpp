/*
 * Stands in for MAPI32.DLL in tests: copied as MAPI32.DLL beside the
 * wizard under test and loaded in place of Wine's own through the DLL
 * override mapi32=n. MAPISendMail appends what it was asked to mail.log
 * beside itself, one record per call:
 *
 *   call flags=<hex> owner=<window|none>
 *   to <class> <name>|<address>         one line per recipient
 *   subject <text>
 *   body <text, CR LF written as \n>
 *   attach <path>|<file name>           one line per attachment
 *   end
 *
 * and answers with the DWORD value Answer of HKEY_CURRENT_USER\Software\
 * QelTests\Mail (SUCCESS_SUCCESS when it is not set): a test makes the
 * user send the message, cancel it (MAPI_USER_ABORT) or the mail program
 * fail (MAPI_E_FAILURE).
 */
#include <windows.h>
#include <mapi.h>

#include <string>

#include "testkey.h"

static std::string LogPath()
{
    HMODULE self = NULL;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS
                           | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&LogPath), &self);
    char path[MAX_PATH];
    DWORD length = GetModuleFileNameA(self, path, MAX_PATH);
    while (length && path[length - 1] != '\\')
        length--;
    return std::string(path, length) + "mail.log";
}

static std::string Text(const char *text)
{
    std::string line;
    for (const char *c = text ? text : ""; *c; c++) {
        if (*c == '\r' && c[1] == '\n')
            continue;
        line += *c == '\n' ? std::string("\\n") : std::string(1, *c);
    }
    return line;
}

extern "C" __declspec(dllexport) ULONG WINAPI MAPISendMail(LHANDLE, ULONG_PTR uiParam,
                                                          lpMapiMessage message, FLAGS flags,
                                                          ULONG)
{
    char head[64];
    wsprintfA(head, "call flags=%lx owner=%s\r\n", static_cast<unsigned long>(flags),
              IsWindow(reinterpret_cast<HWND>(uiParam)) ? "window" : "none");
    std::string record = head;
    for (ULONG i = 0; i < message->nRecipCount; i++) {
        const MapiRecipDesc &to = message->lpRecips[i];
        record += "to " + std::to_string(to.ulRecipClass) + " " + Text(to.lpszName) + "|"
            + Text(to.lpszAddress) + "\r\n";
    }
    record += "subject " + Text(message->lpszSubject) + "\r\n";
    record += "body " + Text(message->lpszNoteText) + "\r\n";
    for (ULONG i = 0; i < message->nFileCount; i++) {
        const MapiFileDesc &file = message->lpFiles[i];
        record += "attach " + Text(file.lpszPathName) + "|" + Text(file.lpszFileName) + "\r\n";
    }
    record += "end\r\n";

    HANDLE log = CreateFileA(LogPath().c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, NULL,
                             OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (log != INVALID_HANDLE_VALUE) {
        DWORD written;
        WriteFile(log, record.data(), record.size(), &written, NULL);
        CloseHandle(log);
    }
    return ReadTestNumber("Mail", "Answer", SUCCESS_SUCCESS);
}
