/*
 * The report from the answers on the wizard's pages: the report layer
 * reads them through ReportAnswers, each field fetched from whichever page
 * holds it, and the user hears of a report that could not be written.
 */
#include "wizard.h"
#include "fields.h"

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

int ComposeReport(HWND page)
{
    HWND holder = FindFieldPage(page, FIELD_REPORTFILE);
    if (!holder)
        return 0;
    char name[REPORT_NAME_SIZE];
    if (!ReadReportFileName(holder, name)) {
        ShowReportFailure(page);
        return 0;
    }

    /* A report cut short by a failed write (a full disk) is no report:
     * the user hears of it as of one that could not be created, and the
     * wizard stays on the name's page. */
    const ReportAnswers onPages = { PageFieldLength, ReadPageField, page };
    if (WriteReport(name, &onPages) != REPORT_WRITTEN) {
        ShowReportFailure(page);
        return 0;
    }
    return 1;
}
