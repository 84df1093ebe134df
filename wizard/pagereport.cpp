/*
 * The report from the answers on the wizard's pages: the report layer
 * reads them through ReportAnswers, each field fetched from whichever page
 * holds it, and the user hears of a report that could not be written.
 */
#include "wizard.h"
#include "fields.h"

#define FILE_NAME_SIZE 260
#define CAPTION_SIZE   64
#define MESSAGE_SIZE   255

static int PageFieldLength(const ReportAnswers *answers, int fieldId)
{
    HWND holder = FindFieldPage(answers->page, fieldId);
    if (!holder)
        return -1;
    return GetWindowTextLengthA(GetDlgItem(holder, fieldId));
}

static BOOL ReadPageField(const ReportAnswers *answers, int fieldId, char *text, int size)
{
    text[0] = '\0';
    HWND holder = FindFieldPage(answers->page, fieldId);
    if (!holder)
        return FALSE;
    GetDlgItemTextA(holder, fieldId, text, size);
    return TRUE;
}

static void ShowCreateFailure(HWND page)
{
    char caption[CAPTION_SIZE] = "";
    char text[MESSAGE_SIZE] = "";
    LoadStringA(g_resourceModule, IDS_MESSAGE_CAPTION, caption, sizeof(caption));
    LoadStringA(g_resourceModule, IDS_CANNOT_CREATE, text, sizeof(text));
    MessageBoxA(page, text, caption, MB_OK);
    SetFocus(GetDlgItem(page, FIELD_REPORTFILE));
}

int ComposeReport(HWND page)
{
    HWND holder = FindFieldPage(page, FIELD_REPORTFILE);
    if (!holder)
        return 0;
    char name[FILE_NAME_SIZE] = "";
    GetDlgItemTextA(holder, FIELD_REPORTFILE, name, sizeof(name));

    /* A report cut short by a failed write (a full disk) is no report:
     * the user hears of it as of one that could not be created, and the
     * wizard stays on the name's page. */
    const ReportAnswers onPages = { PageFieldLength, ReadPageField, page };
    if (WriteReport(name, &onPages) != REPORT_WRITTEN) {
        ShowCreateFailure(page);
        return 0;
    }
    return 1;
}
