/*
 * The package help, opened by the icon's double click and the two help
 * items. Windows Help is no part of Windows from Vista on, and 10 and 11
 * cannot show a .HLP file at all, so there the HTML Help file beside it,
 * the same name ending in .CHM, is opened instead. Where that file or
 * HTML Help is missing, and on every older Windows, WinHelp opens the
 * .HLP file as it always did.
 */
#include "tray.h"

#include <htmlhelp.h>

#define HTML_HELP_EXTENSION ".CHM"
#define HELP_EXTENSION ".HLP"
#define HELP_WINDOW ">subcon"

typedef HWND (WINAPI *HtmlHelpFunction)(HWND caller, LPCSTR file, UINT command,
                                        DWORD_PTR data);

static BOOL IsVistaOrLater(void)
{
    OSVERSIONINFOA version;
    ZeroMemory(&version, sizeof(version));
    version.dwOSVersionInfoSize = sizeof(version);
    return GetVersionExA(&version) && version.dwPlatformId == VER_PLATFORM_WIN32_NT
           && version.dwMajorVersion >= 6;
}

/* The help path with ".CHM" in place of its ".HLP", where that file
 * exists. */
static BOOL FindHtmlHelpFile(char file[HELP_PATH_SIZE])
{
    int length = lstrlenA(g_helpPath);
    int stem = length - lstrlenA(HELP_EXTENSION);
    if (stem <= 0 || lstrcmpiA(g_helpPath + stem, HELP_EXTENSION) != 0)
        return FALSE;
    lstrcpyA(file, g_helpPath);
    lstrcpyA(file + stem, HTML_HELP_EXTENSION);
    DWORD attributes = GetFileAttributesA(file);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

/* HTML Help and the file it is to open, or NULL where the help goes to
 * WinHelp. hhctrl.ocx is loaded only where it is to be used. */
static HtmlHelpFunction FindHtmlHelp(char file[HELP_PATH_SIZE])
{
    if (!IsVistaOrLater() || !FindHtmlHelpFile(file))
        return NULL;
    return FindOptional<HtmlHelpFunction>("hhctrl.ocx", "HtmlHelpA");
}

/* HTML Help's window is given no owner: owned by the hidden tray window it
 * would get no taskbar button, and the user could lose it behind others. */
void ShowHelpContents(HWND window)
{
    char file[HELP_PATH_SIZE];
    HtmlHelpFunction htmlHelp = FindHtmlHelp(file);
    if (htmlHelp)
        htmlHelp(GetDesktopWindow(), file, HH_DISPLAY_TOC, 0);
    else
        WinHelpA(window, g_helpPath, HELP_FINDER, 0);
}

/* The topic of context number 90, in the secondary window "subcon" that
 * both help files define. */
void ShowHelpTopic(HWND window)
{
    char file[HELP_PATH_SIZE];
    char target[HELP_PATH_SIZE + sizeof(HELP_WINDOW)];
    HtmlHelpFunction htmlHelp = FindHtmlHelp(file);
    wsprintfA(target, "%s" HELP_WINDOW, htmlHelp ? file : g_helpPath);
    if (htmlHelp)
        htmlHelp(GetDesktopWindow(), target, HH_HELP_CONTEXT, HELP_TOPIC_CONTEXT);
    else
        WinHelpA(window, target, HELP_CONTEXT, HELP_TOPIC_CONTEXT);
}
