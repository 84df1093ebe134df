/*
 * The page picture: the program's bitmap drawn into the rectangle of the
 * page's picture control, at its own size or grown with the display's
 * resolution, on a teal ground where the bitmap does not reach.
 */
#include "wizard.h"

#include "common.h"

static const COLORREF pictureGround = RGB(0, 127, 127);

static RECT ControlRectInPage(HWND page, int controlId)
{
    RECT rect = {};
    GetWindowRect(GetDlgItem(page, controlId), &rect);
    POINT corners[2] = { { rect.left, rect.top }, { rect.right, rect.bottom } };
    ScreenToClient(page, &corners[0]);
    ScreenToClient(page, &corners[1]);
    RECT inPage = { corners[0].x, corners[0].y, corners[1].x, corners[1].y };
    return inPage;
}

static void FillGround(HDC dc, const RECT *rect)
{
    HBRUSH brush = CreateSolidBrush(pictureGround);
    if (!brush)
        return;
    FillRect(dc, rect, brush);
    DeleteObject(brush);
}

/* The dots per inch the picture is drawn for. It was drawn for 96, and is
 * shown at its own size there. From Vista on, a program that declares
 * itself aware of the display's resolution, as ours do, is told the true
 * one and lays its dialogs out in it, so the picture grows with the page
 * around it. Windows 95 to XP have no such declaration and show the
 * picture at its own size, whatever the resolution, as they always did. */
static int PictureDpi(HDC dc)
{
    typedef BOOL (WINAPI *IsProcessDPIAwareProc)(void);
    IsProcessDPIAwareProc isAware =
        FindOptional<IsProcessDPIAwareProc>("USER32.DLL", "IsProcessDPIAware");
    if (!isAware || !isAware())
        return 96;
    return GetDeviceCaps(dc, LOGPIXELSY);
}

/* Copies no more than the bitmap holds, so that the ground stays visible
 * around a picture smaller than the control. */
static void DrawPicture(HDC dc, HBITMAP bitmap, const RECT *rect)
{
    BITMAP size = {};
    GetObjectA(bitmap, sizeof(size), &size);
    int dpi = PictureDpi(dc);
    int width = rect->right - rect->left;
    int height = rect->bottom - rect->top;
    if (width > MulDiv(size.bmWidth, dpi, 96))
        width = MulDiv(size.bmWidth, dpi, 96);
    if (height > MulDiv(size.bmHeight, dpi, 96))
        height = MulDiv(size.bmHeight, dpi, 96);

    HDC memory = CreateCompatibleDC(dc);
    if (!memory)
        return;
    HGDIOBJ previous = SelectObject(memory, bitmap);
    if (dpi == 96) {
        BitBlt(dc, rect->left, rect->top, width, height, memory, 0, 0, SRCCOPY);
    } else {
        SetStretchBltMode(dc, HALFTONE);
        SetBrushOrgEx(dc, 0, 0, NULL);
        StretchBlt(dc, rect->left, rect->top, width, height, memory, 0, 0,
                   MulDiv(width, 96, dpi), MulDiv(height, 96, dpi), SRCCOPY);
    }
    SelectObject(memory, previous);
    DeleteDC(memory);
}

void PaintPageBitmap(HWND page, int controlId)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(page, &paint);
    HBITMAP bitmap = LoadBitmapA(g_programInstance, MAKEINTRESOURCEA(IDB_PAGE_PICTURE));
    if (!bitmap) {
        EndPaint(page, &paint);
        return;
    }
    RECT rect = ControlRectInPage(page, controlId);
    FillGround(dc, &rect);
    DrawPicture(dc, bitmap, &rect);
    EndPaint(page, &paint);
    DeleteObject(bitmap);
}
