/*
 * Whether a window of this program would be seen by a person. A run that
 * nobody watches (a scheduled task, a management agent, a service) must
 * never wait for a click: it is either started hidden or runs on a window
 * station that has no display. Windows 95 and its family have neither
 * window stations nor the calls that ask about them, and NT 4.0 has the
 * calls; they are looked up at run time all the same.
 */
#include "wizard.h"
#include "common.h"

static BOOL IsStartedHidden()
{
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    GetStartupInfoA(&startup);
    return (startup.dwFlags & STARTF_USESHOWWINDOW) && startup.wShowWindow == SW_HIDE;
}

/* Whether the process's window station is the one shown on the display.
 * One that cannot be asked counts as not shown. */
static BOOL IsOnVisibleWindowStation()
{
    OSVERSIONINFOA version = {};
    version.dwOSVersionInfoSize = sizeof(version);
    if (GetVersionExA(&version) && version.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS)
        return TRUE;   /* the Windows 95 family: one desktop, the user's */
    typedef HWINSTA(WINAPI * GetProcessWindowStationProc)(void);
    typedef BOOL(WINAPI * GetUserObjectInformationProc)(HANDLE, int, PVOID, DWORD, LPDWORD);
    GetProcessWindowStationProc getStation =
        FindOptional<GetProcessWindowStationProc>("USER32.DLL", "GetProcessWindowStation");
    GetUserObjectInformationProc getInformation =
        FindOptional<GetUserObjectInformationProc>("USER32.DLL", "GetUserObjectInformationA");
    if (!getStation || !getInformation)
        return FALSE;
    HWINSTA station = getStation();
    USEROBJECTFLAGS flags = {};
    DWORD needed;
    return station && getInformation(station, UOI_FLAGS, &flags, sizeof(flags), &needed)
           && (flags.dwFlags & WSF_VISIBLE);
}

BOOL IsSeenByAPerson()
{
    return !IsStartedHidden() && IsOnVisibleWindowStation();
}
