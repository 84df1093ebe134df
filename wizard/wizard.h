/*
 * The problem report wizard: host window, pages, page picture and the
 * report file page.
 */
#ifndef QEL_WIZARD_H
#define QEL_WIZARD_H

#include <windows.h>

#define WIZARD_PAGE_COUNT   10
#define REPORT_FILE_PAGE    8      /* Next here writes the report */
#define FIRST_PAGE_TEMPLATE 100    /* page i uses dialog template 100 + i */
#define FIRST_PICTURE_ID    1000   /* page i paints its picture into 1000 + i */
#define BROWSE_BUTTON_ID    1400   /* on the report file page */
#define MAIL_CHECKBOX_ID    1401   /* on the last page: mail the report */

/* The program's own resources. */
#define IDS_CLASS_NAME      1
#define IDS_WINDOW_TITLE    2
#define IDS_VIEWER_COMMAND  56
#define IDS_USAGE           58
#define IDS_NO_RESOURCES    59
#define IDS_EXPLORER_COMMAND 65
#define IDI_PROGRAM         110
#define IDB_PAGE_PICTURE    111

/* Strings of the resource module used by the wizard itself. */
#define IDS_PAGE_TITLE      3
#define IDS_MESSAGE_CAPTION 20
#define IDS_NO_FILE_NAME    21
#define IDS_CANNOT_CREATE   22
#define IDS_FILE_EXISTS     23
#define IDS_SAVE_FILTER     54
#define IDS_SAVE_TITLE      55
#define IDS_DEFAULT_REPORT  57
#define IDS_MAIL_SUBJECT    70
#define IDS_MAIL_BODY       71
#define IDS_MAIL_FOLDER_SHOWN   72
#define IDS_MAIL_NOTHING_OPENED 73
#define IDS_MAIL_ADDRESS    74

/* The program's own instance: class name, title, icon, picture, viewer. */
extern HINSTANCE g_programInstance;

LRESULT CALLBACK HostWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR RunWizard(HWND parent);
INT_PTR CALLBACK WizardPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
void PaintPageBitmap(HWND page, int controlId);

int ValidateReportFileName(HWND page);
void BrowseReportFile(HWND page);
void OpenReportInViewer(HWND page);

/* The report file name: at most MAX_PATH - 1 characters, the longest
 * that the platform's file calls take. */
#define REPORT_NAME_SIZE MAX_PATH
/* Keeps the user from typing a longer name into field 1120 of page. */
void LimitReportFileName(HWND page);
/* Reads field 1120 of page; FALSE, with name empty, when it holds a name
 * too long to be a file's (set by another program, say). */
BOOL ReadReportFileName(HWND page, char name[REPORT_NAME_SIZE]);
/* The message for a report that cannot be written, with the focus on the
 * report file name. */
void ShowReportFailure(HWND page);

/* Writes the report from the answers on the pages to the file named by
 * field 1120. Returns 1 when the report was written whole; 0, after
 * telling the user, when the file could not be created or written. */
int ComposeReport(HWND page);

/* The check box of the last page: ticked from the remembered choice, or
 * where none is remembered, when a support address is set; a choice is
 * remembered only where it goes against that default. */
void LoadMailChoice(HWND page);
void SaveMailChoice(HWND page);
/* At Finish, when the box is ticked: MailReport with the report file and
 * the problem summary of the pages. */
void MailReportIfChosen(HWND page);

/* What MailReport did. */
#define MAIL_HANDED_OVER  0   /* the mail program took it: sent or cancelled */
#define MAIL_FOLDER_SHOWN 1   /* no mail program; the report's folder shows it */
#define MAIL_NOT_OPENED   2   /* neither; the user was told where the file is */

/* Opens a new message to the support address with the report attached,
 * or where no mail program answers, the report's folder; owner is the
 * window of the message and of the one message box shown. */
int MailReport(HWND owner, const char *fileName, const char *summary);

/* The wizard's command line: the report without the wizard, or its
 * usage. Returns the process exit code. */
int RunCommandLine(const char *commandLine);

/* Whether the program was started visibly on the display's desktop, so
 * that a message box would be seen and answered. */
BOOL IsSeenByAPerson();

#endif
