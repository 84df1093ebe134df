/*
 * The report on its way to technical support: a new message in the user's
 * mail program with the report attached, through Simple MAPI, or, where no
 * mail program answers, the report's folder with the file selected, so
 * that it can be attached to a message of any kind (web mail too).
 *
 * MAPI32.DLL is looked up at run time: a Windows without a mail program
 * may lack it, and the program must load there all the same. The message
 * is shown to the user (MAPI_DIALOG), who sends it or not; nothing is ever
 * sent unseen.
 */
#include "wizard.h"
#include "fields.h"
#include "common.h"

#include <mapi.h>

#define ADDRESS_SIZE        256    /* an e-mail address has at most 254 */
#define SUBJECT_LEAD_SIZE   64
#define SUBJECT_SUMMARY     60     /* characters of the summary in the subject */
#define SUBJECT_SIZE        (SUBJECT_LEAD_SIZE + SUBJECT_SUMMARY + 4)
#define SUMMARY_SIZE        255
#define BODY_SIZE           512
#define FILE_NAME_SIZE      260
#define CAPTION_SIZE        64
#define MESSAGE_SIZE        512
#define COMMAND_NAME_SIZE   16
#define CHOICE_SIZE         4

static const char driverKey[] = "System\\CurrentControlSet\\Services\\Class\\DISPLAY\\QEL";
static const char addressValue[] = "SupportAddress";
static const char wizardKey[] = "System\\CurrentControlSet\\Services\\Class\\Display\\QELPR";
static const char choiceValue[] = "MailReport";

/* The support address that setup stored in the driver settings key;
 * empty when there is none. Read only, so that a user without the right
 * to change the key still finds it. */
static void ReadSupportAddress(char address[ADDRESS_SIZE])
{
    ReadRegString(HKEY_LOCAL_MACHINE, driverKey, addressValue, address, ADDRESS_SIZE);
}

/* Ticked where setup named a support address: mail is then the way to
 * support that the package was set up for. */
static BOOL IsMailTheDefault()
{
    char address[ADDRESS_SIZE];
    ReadSupportAddress(address);
    return address[0] != '\0';
}

void LoadMailChoice(HWND page)
{
    HWND box = GetDlgItem(page, MAIL_CHECKBOX_ID);
    if (!box)
        return;
    char choice[CHOICE_SIZE];
    ReadRegString(HKEY_LOCAL_MACHINE, wizardKey, choiceValue, choice, sizeof(choice));
    BOOL ticked = choice[0] ? choice[0] == '1' : IsMailTheDefault();
    SendMessageA(box, BM_SETCHECK, ticked ? BST_CHECKED : BST_UNCHECKED, 0);
}

static BOOL IsMailChosen(HWND page)
{
    HWND holder = FindFieldPage(page, MAIL_CHECKBOX_ID);
    return holder
        && SendMessageA(GetDlgItem(holder, MAIL_CHECKBOX_ID), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

/* Only a choice against the default is kept ("1" or "0"); a box left as
 * it started is stored empty, so that the default still follows a
 * support address that setup adds or removes later. */
void SaveMailChoice(HWND page)
{
    if (!FindFieldPage(page, MAIL_CHECKBOX_ID))
        return;
    BOOL chosen = IsMailChosen(page);
    const char *choice = "";
    if (chosen != IsMailTheDefault())
        choice = chosen ? "1" : "0";
    WriteRegString(HKEY_LOCAL_MACHINE, wizardKey, choiceValue, choice);
}

/* "Problem report: " and the summary, cut after SUBJECT_SUMMARY
 * characters, never inside a double-byte character, and then marked as
 * cut. */
static void FormatSubject(const char *summary, char subject[SUBJECT_SIZE])
{
    LoadStringA(g_resourceModule, IDS_MAIL_SUBJECT, subject, SUBJECT_LEAD_SIZE);
    char *end = subject + lstrlenA(subject);
    const char *from = summary;
    while (*from) {
        const char *next = CharNextA(from);
        if (next - summary > SUBJECT_SUMMARY)
            break;
        while (from < next)
            *end++ = *from++;
    }
    if (*from)
        lstrcpyA(end, "...");
    else
        *end = '\0';
}

static ULONG SendWithMailProgram(HWND owner, const char *path, const char *fileName,
                                 const char *summary)
{
    LPMAPISENDMAIL sendMail = FindOptional<LPMAPISENDMAIL>("MAPI32.DLL", "MAPISendMail");
    if (!sendMail)
        return MAPI_E_FAILURE;

    char address[ADDRESS_SIZE];
    ReadSupportAddress(address);
    char smtpAddress[ADDRESS_SIZE + 5];
    wsprintfA(smtpAddress, "SMTP:%s", address);
    MapiRecipDesc to = {};
    to.ulRecipClass = MAPI_TO;
    to.lpszName = address;
    to.lpszAddress = smtpAddress;

    char pathCopy[FILE_NAME_SIZE];
    char nameCopy[FILE_NAME_SIZE];
    lstrcpynA(pathCopy, path, sizeof(pathCopy));
    lstrcpynA(nameCopy, fileName, sizeof(nameCopy));
    MapiFileDesc report = {};
    report.nPosition = static_cast<ULONG>(-1);   /* not placed in the text */
    report.lpszPathName = pathCopy;
    report.lpszFileName = nameCopy;

    char subject[SUBJECT_SIZE];
    FormatSubject(summary, subject);
    char body[BODY_SIZE] = "";
    LoadStringA(g_resourceModule, IDS_MAIL_BODY, body, sizeof(body));

    MapiMessage message = {};
    message.lpszSubject = subject;
    message.lpszNoteText = body;
    message.nRecipCount = address[0] ? 1 : 0;
    message.lpRecips = address[0] ? &to : NULL;
    message.nFileCount = 1;
    message.lpFiles = &report;
    return sendMail(0, reinterpret_cast<ULONG_PTR>(owner), &message,
                    MAPI_DIALOG | MAPI_LOGON_UI, 0);
}

/* Explorer with the report selected in its folder; FALSE when it cannot
 * be started. Found by name, like the viewer. */
static BOOL ShowInFolder(const char *path)
{
    char explorer[COMMAND_NAME_SIZE] = "";
    LoadStringA(g_programInstance, IDS_EXPLORER_COMMAND, explorer, sizeof(explorer));
    char command[COMMAND_NAME_SIZE + FILE_NAME_SIZE + 16];
    wsprintfA(command, "%s /select,\"%s\"", explorer, path);

    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process;
    if (!CreateProcessA(NULL, command, NULL, NULL, FALSE, NORMAL_PRIORITY_CLASS, NULL, NULL,
                        &startup, &process))
        return FALSE;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return TRUE;
}

/* The one message of the road without a mail program: where the report
 * is, and the support address when there is one. The texts come from the
 * resource module and take the path and address as arguments only. */
static void TellWhereReportIs(HWND owner, int textId, const char *path, UINT icon)
{
    char format[MESSAGE_SIZE] = "";
    LoadStringA(g_resourceModule, textId, format, sizeof(format));
    /* Each part is its format and its argument; two line breaks between. */
    char text[MESSAGE_SIZE + FILE_NAME_SIZE + 2 + MESSAGE_SIZE + ADDRESS_SIZE];
    wsprintfA(text, format, path);

    char address[ADDRESS_SIZE];
    ReadSupportAddress(address);
    if (address[0]) {
        char line[MESSAGE_SIZE] = "";
        LoadStringA(g_resourceModule, IDS_MAIL_ADDRESS, line, sizeof(line));
        lstrcatA(text, "\n\n");
        wsprintfA(text + lstrlenA(text), line, address);
    }

    char caption[CAPTION_SIZE] = "";
    LoadStringA(g_resourceModule, IDS_MESSAGE_CAPTION, caption, sizeof(caption));
    MessageBoxA(owner, text, caption, MB_OK | icon);
}

int MailReport(HWND owner, const char *fileName, const char *summary)
{
    char path[FILE_NAME_SIZE];
    char *filePart = NULL;
    DWORD length = GetFullPathNameA(fileName, sizeof(path), path, &filePart);
    if (!length || length >= sizeof(path) || !filePart) {
        lstrcpynA(path, fileName, sizeof(path));
        filePart = path;
    }

    ULONG result = SendWithMailProgram(owner, path, filePart, summary);
    if (result == SUCCESS_SUCCESS || result == MAPI_USER_ABORT)
        return MAIL_HANDED_OVER;
    if (ShowInFolder(path)) {
        TellWhereReportIs(owner, IDS_MAIL_FOLDER_SHOWN, path, MB_ICONINFORMATION);
        return MAIL_FOLDER_SHOWN;
    }
    TellWhereReportIs(owner, IDS_MAIL_NOTHING_OPENED, path, MB_ICONEXCLAMATION);
    return MAIL_NOT_OPENED;
}

static void ReadPageField(HWND page, int fieldId, char *text, int size)
{
    text[0] = '\0';
    HWND holder = FindFieldPage(page, fieldId);
    if (holder)
        GetDlgItemTextA(holder, fieldId, text, size);
}

void MailReportIfChosen(HWND page)
{
    if (!IsMailChosen(page))
        return;
    char name[FILE_NAME_SIZE];
    char summary[SUMMARY_SIZE];
    ReadPageField(page, FIELD_REPORTFILE, name, sizeof(name));
    ReadPageField(page, FIELD_SUMMARY, summary, sizeof(summary));
    if (name[0])
        MailReport(GetParent(page), name, summary);
}
