/*
 * The pages at the display's resolution, run at 96 dots per inch and again
 * at 144 (150 %): every text of every page, in every language, fits the
 * control it stands in, and the page picture grows with the page where
 * Windows tells the program the true resolution.
 */
#include <gtest/gtest.h>

#include <string>

#include "sheet.h"
#include "wizard.h"

static int ScreenDpi()
{
    HDC screen = GetDC(NULL);
    int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(NULL, screen);
    return dpi;
}

static INT_PTR CALLBACK QuietPage(HWND, UINT, WPARAM, LPARAM)
{
    return FALSE;
}

/* The size the control's text takes in the control's font, the width
 * given by the control where its text wraps. */
static SIZE TextExtent(HWND control, UINT format, int width)
{
    char text[1024] = "";
    GetWindowTextA(control, text, sizeof(text));
    RECT need = { 0, 0, width, 0 };
    HDC dc = GetDC(control);
    HGDIOBJ font = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(control, WM_GETFONT, 0, 0)));
    DrawTextA(dc, text, -1, &need, format | DT_CALCRECT);
    SelectObject(dc, font);
    ReleaseDC(control, dc);
    SIZE size = { need.right, need.bottom };
    return size;
}

/* A check box or a radio button: its text stands beside the mark. */
static bool HasCheckMark(LONG style)
{
    switch (style & BS_TYPEMASK) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return true;
    default:
        return false;
    }
}

/* The texts of the page's labels and buttons that their controls cut, each
 * with the size it needs and the size it has. */
static std::string CutTexts(HWND page)
{
    std::string cut;
    for (HWND control = GetWindow(page, GW_CHILD); control;
         control = GetWindow(control, GW_HWNDNEXT)) {
        char className[32] = "";
        GetClassNameA(control, className, sizeof(className));
        LONG style = GetWindowLongA(control, GWL_STYLE);
        RECT room;
        GetClientRect(control, &room);
        UINT format;
        if (lstrcmpiA(className, "Static") == 0 && (style & SS_TYPEMASK) <= SS_RIGHT) {
            format = DT_WORDBREAK | DT_EXPANDTABS;
        } else if (lstrcmpiA(className, "Button") == 0) {
            format = (style & BS_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE;
            InflateRect(&room, -2 * GetSystemMetrics(SM_CXEDGE), -GetSystemMetrics(SM_CYEDGE));
            if (HasCheckMark(style))
                room.left += GetSystemMetrics(SM_CXMENUCHECK) + GetSystemMetrics(SM_CXEDGE);
        } else {
            continue;
        }
        int width = room.right - room.left;
        int height = room.bottom - room.top;
        SIZE need = TextExtent(control, format, width);
        if (need.cx > width || need.cy > height) {
            char text[1024] = "";
            GetWindowTextA(control, text, sizeof(text));
            char sizes[64];
            wsprintfA(sizes, " (needs %ldx%ld, has %dx%d)\n", need.cx, need.cy, width, height);
            cut += std::string(text) + sizes;
        }
    }
    return cut;
}

TEST(PageLayout, EveryTextFitsItsControlInEveryLanguage)
{
    HWND parent = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 800, 600, NULL, NULL,
                                  NULL, NULL);
    ASSERT_TRUE(parent);
    for (const char *name : { "QELPRENU.RSC", "QELPRDEU.RSC", "QELPRDEF.RSC" }) {
        HMODULE module = LoadLibraryExA(name, NULL, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_TRUE(module) << name;
        for (int index = 0; index < SHEET_PAGE_COUNT; index++) {
            HWND page = CreateDialogParamA(module, MAKEINTRESOURCEA(FIRST_PAGE_TEMPLATE + index),
                                           parent, QuietPage, 0);
            ASSERT_TRUE(page) << name << " page " << index;
            EXPECT_EQ(CutTexts(page), "") << name << " page " << index << " at "
                                          << ScreenDpi() << " dpi";
            DestroyWindow(page);
        }
        FreeLibrary(module);
    }
    DestroyWindow(parent);
}

static const COLORREF pictureGround = RGB(0, 127, 127);

static bool IsGround(COLORREF colour)
{
    return colour == pictureGround;
}

/* The colour the screen shows at the left of the picture control of the
 * first page, y pixels below its top. */
static COLORREF PictureColumnPixel(HWND page, int y)
{
    RECT picture;
    GetWindowRect(GetDlgItem(page, FIRST_PICTURE_ID), &picture);
    HDC screen = GetDC(NULL);
    COLORREF colour = GetPixel(screen, picture.left + 20, picture.top + y);
    ReleaseDC(NULL, screen);
    return colour;
}

static int PictureControlHeight(HWND page)
{
    RECT picture;
    GetWindowRect(GetDlgItem(page, FIRST_PICTURE_ID), &picture);
    return picture.bottom - picture.top;
}

/* Where IsProcessDPIAware exists (Vista on) the picture is drawn at the
 * display's resolution: 220 pixels high at 96 dots per inch, 330 at 144.
 * Where it does not (95 to XP) it keeps its own 220 pixels at any
 * resolution. Either way the control's edge cuts it, and the ground shows
 * below it. */
TEST(PagePicture, GrowsWithThePageWhereWindowsTellsTheResolution)
{
    if (ScreenDpi() == 96)
        GTEST_SKIP() << "at 96 dots per inch the picture has its own size either way";
    HMODULE program = LoadLibraryExA("QELPR.EXE", NULL, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_TRUE(program);
    g_programInstance = program;
    const int ownHeight = 220;
    HKEY lookup;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\QelTests\\Lookup", 0, NULL, 0,
                              KEY_ALL_ACCESS, NULL, &lookup, NULL), ERROR_SUCCESS);
    for (bool aware : { true, false }) {
        const char *missing = aware ? "" : "IsProcessDPIAware";
        RegSetValueExA(lookup, "Missing", 0, REG_SZ, reinterpret_cast<const BYTE *>(missing),
                       lstrlenA(missing) + 1);
        TestWizard wizard;
        HWND page = wizard.Page(0);
        RedrawWindow(page, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        PumpMessages();
        int height = aware ? MulDiv(ownHeight, ScreenDpi(), 96) : ownHeight;
        if (height > PictureControlHeight(page))
            height = PictureControlHeight(page);
        const char *what = aware ? "told the resolution" : "without IsProcessDPIAware";
        EXPECT_FALSE(IsGround(PictureColumnPixel(page, height - 3)))
            << what << ": the picture reaches " << height << " pixels at " << ScreenDpi()
            << " dpi";
        if (height + 3 < PictureControlHeight(page)) {
            EXPECT_TRUE(IsGround(PictureColumnPixel(page, height + 3)))
                << what << ": the picture ends at " << height << " pixels at " << ScreenDpi()
                << " dpi";
        }
    }
    RegDeleteValueA(lookup, "Missing");
    RegCloseKey(lookup);
    g_programInstance = NULL;
    FreeLibrary(program);
}
