/*
 * setupdrive: works the pages of the setup program and its uninstaller
 * from outside, for the pictures of their pages. Both are dialogs whose
 * buttons (1 Next, 2 Cancel, 3 Back) and page controls keep their ids in
 * every language, so the pages are told apart by control id.
 *
 *   setupdrive page <control id>   waits up to 60 s for a dialog that shows
 *                                  the control, then prints the dialog's
 *                                  screen area as ImageMagick's geometry
 *                                  WxH+X+Y
 *   setupdrive press <button id>   clicks the button of the shown dialog
 *
 * Exit code 1 when no such dialog shows.
 */
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "automation.h"

/* Wine without a window manager may leave the title bar of the active
 * dialog drawn as inactive; a moment after the dialog became active, its
 * title bar is drawn again as what it is. */
static void RedrawTitleBar(HWND dialog)
{
    for (int tries = 0; tries < 50 && GetForegroundWindow() != dialog; tries++)
        Sleep(100);
    Sleep(1000);
    DWORD_PTR result;
    SendMessageTimeoutA(dialog, WM_NCACTIVATE, GetForegroundWindow() == dialog, 0,
                        SMTO_ABORTIFHUNG, 5000, &result);
}

static bool WaitForPage(int controlId)
{
    for (int tries = 0; tries < 600; tries++) {
        if (HWND dialog = DialogShowingControl(controlId)) {
            RedrawTitleBar(dialog);
            RECT rect;
            GetWindowRect(dialog, &rect);
            printf("%ldx%ld+%ld+%ld\n", rect.right - rect.left, rect.bottom - rect.top,
                   rect.left, rect.top);
            return true;
        }
        Sleep(100);
    }
    fprintf(stderr, "setupdrive: no dialog shows control %d\n", controlId);
    return false;
}

static bool Press(int buttonId)
{
    if (!PressDialogButton(buttonId)) {
        fprintf(stderr, "setupdrive: no dialog offers button %d\n", buttonId);
        return false;
    }
    return true;
}

int main(int argc, char **argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: setupdrive page <control id> | press <button id>\n");
        return 2;
    }
    int id = atoi(argv[2]);
    if (strcmp(argv[1], "page") == 0)
        return WaitForPage(id) ? 0 : 1;
    if (strcmp(argv[1], "press") == 0)
        return Press(id) ? 0 : 1;
    fprintf(stderr, "setupdrive: unknown command %s\n", argv[1]);
    return 2;
}
