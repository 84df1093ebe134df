/*
 * The report on its way to technical support, under Wine: the wizard's
 * Finish with the last page's check box, and "/report FILE /mail". Each
 * case runs the real QELPR.EXE from a folder of its own, beside it a
 * recording MAPI32.DLL (tests/tools/mapi_recorder.cpp, loaded in place of
 * Wine's own through the override mapi32=n of this test's entry) that logs every MAPISendMail
 * call and answers as the case asks, and the recording viewer as
 * notepad.exe and as explorer.exe, so that the report's folder is recorded
 * rather than opened. The Windows 95 case runs a copy named QELPR95.EXE,
 * the program that QEL_WINDOWS_PROGRAMS of this test names.
 */
#include <windows.h>
#include <mapi.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "automation.h"
#include "fields.h"
#include "reportcheck.h"
#include "sandbox.h"
#include "sheet.h"
#include "windows_version.h"

static const char driverKey[] = "System\\CurrentControlSet\\Services\\Class\\DISPLAY\\QEL";
static const char wizardKey[] = "System\\CurrentControlSet\\Services\\Class\\Display\\QELPR";
static const char mailTestKey[] = "Software\\QelTests\\Mail";
static const char testRoot[] = "C:\\qelpr-mail\\";
static const char supportAddress[] = "support@qel.example";
#define MAIL_CHECKBOX 1401
#define MAIL_FOLDER_TEXT 72
#define MAIL_NOTHING_TEXT 73
#define MAIL_ADDRESS_TEXT 74

/* What the recording MAPI32.DLL logged of one MAPISendMail call. */
struct MailCall {
    std::string head, subject, body;
    std::vector<std::string> to;
    std::vector<std::pair<std::string, std::string>> attachments;   /* path, file name */
};

static std::vector<MailCall> ReadMailLog(const std::string &path)
{
    std::vector<MailCall> calls;
    for (const std::string &line : Lines(ReadFileBytes(path))) {
        size_t space = line.find(' ');
        std::string word = line.substr(0, space);
        std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
        if (word == "call")
            calls.push_back(MailCall{ rest, "", "", {}, {} });
        else if (calls.empty() || word == "end")
            continue;
        else if (word == "to")
            calls.back().to.push_back(rest);
        else if (word == "subject")
            calls.back().subject = rest;
        else if (word == "body")
            calls.back().body = rest;
        else if (word == "attach") {
            size_t bar = rest.find('|');
            calls.back().attachments.emplace_back(rest.substr(0, bar), rest.substr(bar + 1));
        }
    }
    return calls;
}

static void SetString(HKEY root, const char *path, const std::string &name,
                      const std::string &text)
{
    HKEY key;
    ASSERT_EQ(RegCreateKeyExA(root, path, 0, NULL, 0, KEY_ALL_ACCESS, NULL, &key, NULL), 0);
    RegSetValueExA(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE *>(text.c_str()),
                   text.size() + 1);
    RegCloseKey(key);
}

static std::string StoredChoice()
{
    char value[16] = "";
    DWORD size = sizeof(value);
    HKEY key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, wizardKey, 0, KEY_READ, &key) == ERROR_SUCCESS) {
        RegQueryValueExA(key, "MailReport", NULL, NULL, reinterpret_cast<BYTE *>(value), &size);
        RegCloseKey(key);
    }
    return value;
}

/* The command lines that the recording viewer logged in the folder. The
 * programs run on their own after the wizard started them: wait a little
 * for as many as expected. */
static std::vector<std::string> StartedPrograms(const std::string &folder, size_t expected)
{
    std::vector<std::string> lines;
    for (int wait = 0; wait < 50; wait++) {
        lines = Lines(ReadFileBytes(folder + "viewer.log"));
        if (lines.size() >= expected)
            break;
        Sleep(100);
    }
    return lines;
}

static std::string ModuleString(int id)
{
    return LoadModuleString(WizardResources(), id);
}

/* The module's text with its %s filled, as the wizard formats it. */
static std::string Formatted(int id, const std::string &argument)
{
    std::string text = ModuleString(id);
    size_t at = text.find("%s");
    return at == std::string::npos ? text : text.replace(at, 2, argument);
}

enum How { Leave, Tick, Untick, CommandLine };
enum Mapi { Recording, NoMapi };

struct Case {
    const char *name;
    How how;
    bool address;
    Mapi mapi;
    DWORD answer;             /* of the recording MAPISendMail */
    bool windows95;
    bool explorerStarts;      /* false: explorer.exe beside it is no program */
    std::string report;       /* as typed or given; relative to the folder */
    bool startsTicked;
    bool mailed;              /* one MAPISendMail call */
    int message;              /* the one message box's text, 0 for none */
    long exitCode;
};

/* The summary the user types, longer than the subject takes, and what the
 * subject takes of it. */
static const std::string typedSummary =
    "Screen flickers at 1024x768, 75 Hz, in every program after the computer wakes up";
static const std::string rememberedSummary = "Screen flickers";

class MailReport : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateDirectoryA(testRoot, NULL);
        WriteFileBytes("C:\\AUTOEXEC.BAT", "@ECHO OFF\r\n");
    }
};

static std::string ProgramCopy(const Case &c)
{
    std::string folder = std::string(testRoot) + c.name + "\\";
    CreateDirectoryA(folder.c_str(), NULL);
    for (const char *file : { "QELHWA.dll", "QELPRENU.RSC", "QELPRDEU.RSC", "QELPRDEF.RSC" })
        CopyFileA((ProgramFolder() + file).c_str(), (folder + file).c_str(), FALSE);
    CopyFileA((ProgramFolder() + "QELPR.EXE").c_str(),
              (folder + (c.windows95 ? "QELPR95.EXE" : "QELPR.EXE")).c_str(), FALSE);
    CopyFileA((ProgramFolder() + "qelviewrec.exe").c_str(), (folder + "notepad.exe").c_str(),
              FALSE);
    if (c.explorerStarts)
        CopyFileA((ProgramFolder() + "qelviewrec.exe").c_str(),
                  (folder + "explorer.exe").c_str(), FALSE);
    else
        WriteFileBytes(folder + "explorer.exe", "not a program");
    if (c.mapi == Recording)
        CopyFileA((ProgramFolder() + "qelmapirec.dll").c_str(), (folder + "MAPI32.DLL").c_str(),
                  FALSE);
    DeleteFileA((folder + "mail.log").c_str());
    DeleteFileA((folder + "viewer.log").c_str());
    return folder;
}

/* The wizard through its pages to Finish, the summary typed on its page;
 * the box on the last page as it started. */
static bool RunWizard(const Case &c, const std::string &program, const std::string &folder,
                      bool *startedTicked, HWND *box, PROCESS_INFORMATION &process)
{
    process = StartProgram(program, folder);
    HWND sheet = WaitForWizard(process.dwProcessId);
    if (!sheet)
        return false;
    for (int page = 0; page < 9; page++) {
        if (!WaitForPage(sheet, page))
            return false;
        if (GetDlgItem(CurrentPage(sheet), FIELD_SUMMARY))
            SetFieldText(sheet, FIELD_SUMMARY, typedSummary);
        if (page == 8)
            SetFieldText(sheet, FIELD_REPORTFILE, c.report);
        if (!PressButton(sheet, WIZARD_NEXT))
            return false;
    }
    if (!WaitForPage(sheet, 9))
        return false;
    *box = GetDlgItem(CurrentPage(sheet), MAIL_CHECKBOX);
    if (!*box)
        return false;
    *startedTicked = SendMessageA(*box, BM_GETCHECK, 0, 0) == BST_CHECKED;
    if ((c.how == Tick && !*startedTicked) || (c.how == Untick && *startedTicked))
        SendMessageA(*box, BM_CLICK, 0, 0);
    return PressButton(sheet, WIZARD_FINISH);
}

TEST_F(MailReport, FinishAndCommandLineHandTheReportToTheMailProgramOrItsFolder)
{
    const WindowsVersion *windows95 = TestedWindowsVersion();
    ASSERT_TRUE(windows95 && std::string(windows95->name) == "win95")
        << "QEL_WINDOWS names the version of QELPR95.EXE";
    const std::string longName = std::string(140, 'l') + " report.txt";
    const Case cases[] = {
        { "sent", Leave, true, Recording, SUCCESS_SUCCESS, false, true,
          "C:\\qelpr-mail\\sent\\report with spaces.txt", true, true, 0, 0 },
        { "cancelled", Leave, true, Recording, MAPI_USER_ABORT, false, true,
          "C:\\qelpr-mail\\cancelled\\" + longName, true, true, 0, 0 },
        { "nomail", Leave, true, Recording, MAPI_E_FAILURE, false, true,
          "C:\\qelpr-mail\\nomail\\r.txt", true, true, MAIL_FOLDER_TEXT, 0 },
        { "noaddress", Tick, false, Recording, SUCCESS_SUCCESS, false, true,
          "C:\\qelpr-mail\\noaddress\\r.txt", false, true, 0, 0 },
        { "unticked", Untick, true, Recording, SUCCESS_SUCCESS, false, true,
          "C:\\qelpr-mail\\unticked\\r.txt", true, false, 0, 0 },
        { "cli", CommandLine, true, Recording, SUCCESS_SUCCESS, false, true, "C:\\r.txt",
          false, true, 0, 0 },
        { "clinothing", CommandLine, false, Recording, MAPI_E_FAILURE, false, false,
          "cli report.txt", false, true, MAIL_NOTHING_TEXT, 4 },
        { "win95", Leave, true, NoMapi, SUCCESS_SUCCESS, true, true,
          "C:\\qelpr-mail\\win95\\r.txt", true, false, MAIL_FOLDER_TEXT, 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, wizardKey);
        if (c.how == CommandLine)
            SetString(HKEY_LOCAL_MACHINE, wizardKey, FieldLabel(FIELD_SUMMARY), rememberedSummary);
        SetString(HKEY_LOCAL_MACHINE, driverKey, "SupportAddress", c.address ? supportAddress : "");
        HKEY mailKey;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, mailTestKey, 0, NULL, 0, KEY_ALL_ACCESS,
                                  NULL, &mailKey, NULL), 0);
        RegSetValueExA(mailKey, "Answer", 0, REG_DWORD, reinterpret_cast<const BYTE *>(&c.answer),
                       sizeof(c.answer));
        RegCloseKey(mailKey);

        const std::string folder = ProgramCopy(c);
        const std::string program = folder + (c.windows95 ? "QELPR95.EXE" : "QELPR.EXE");
        const std::string path = c.report.find(':') == std::string::npos ? folder + c.report
                                                                         : c.report;
        DeleteFileA(path.c_str());

        PROCESS_INFORMATION process = {};
        if (c.how == CommandLine) {
            process = StartCommand("\"" + program + "\" /report \"" + c.report + "\" /mail",
                                   folder);
            ASSERT_TRUE(process.hProcess != NULL);
        } else {
            bool startedTicked = false;
            HWND box = NULL;
            ASSERT_TRUE(RunWizard(c, program, folder, &startedTicked, &box, process));
            EXPECT_EQ(startedTicked, c.startsTicked);
        }

        /* The one message, answered; or none, and the program ends. */
        HWND shown = c.message ? WaitForMessageBox(process.dwProcessId) : NULL;
        if (c.message) {
            ASSERT_TRUE(shown != NULL) << "no message";
            std::string text = Formatted(c.message, path);
            if (c.address)
                text += "\n\n" + Formatted(MAIL_ADDRESS_TEXT, supportAddress);
            EXPECT_EQ(WindowText(shown), ModuleString(20));
            EXPECT_EQ(MessageBoxText(shown), text);
            EXPECT_TRUE(AnswerMessageBox(shown, IDOK));
        }
        EXPECT_EQ(WaitForExit(process), c.exitCode) << "a message more, or no end";
        CloseProgram(process);

        const std::string report = ReadFileBytes(path);
        EXPECT_TRUE(SplitReport(report).complete) << "no report at " << path;
        if (c.windows95) {
            EXPECT_EQ(SplitReport(report).os, std::string(windows95->osLine) + "\r\n");
        }

        std::vector<MailCall> calls = ReadMailLog(folder + "mail.log");
        ASSERT_EQ(calls.size(), c.mailed ? 1u : 0u);
        if (c.mailed) {
            const MailCall &call = calls[0];
            char head[64];
            sprintf(head, "flags=%lx owner=%s",
                    static_cast<unsigned long>(MAPI_DIALOG | MAPI_LOGON_UI),
                    c.how == CommandLine ? "none" : "window");
            EXPECT_EQ(call.head, head);
            EXPECT_EQ(call.to, c.address ? std::vector<std::string>{ "1 " + std::string(
                                                supportAddress) + "|SMTP:" + supportAddress }
                                         : std::vector<std::string>{});
            std::string summary = c.how == CommandLine ? rememberedSummary
                                                       : typedSummary.substr(0, 60) + "...";
            EXPECT_EQ(call.subject, ModuleString(70) + summary);
            EXPECT_EQ(Lines(ModuleString(71) + "\r\n").size(), 2u) << "a two-line body";
            std::string body = ModuleString(71);
            body.replace(body.find("\r\n"), 2, "\\n");
            EXPECT_EQ(call.body, body);
            ASSERT_EQ(call.attachments.size(), 1u);
            EXPECT_EQ(call.attachments[0].first, path);
            EXPECT_EQ(call.attachments[0].second, path.substr(path.rfind('\\') + 1));
        }

        /* Notepad as always at Finish; Explorer with the report selected
         * where the mail program did not take it. */
        std::vector<std::string> expected;
        if (c.how != CommandLine)
            expected.push_back("notepad " + c.report);
        if (c.message == MAIL_FOLDER_TEXT)
            expected.push_back("explorer /select,\"" + path + "\"");
        std::vector<std::string> started = StartedPrograms(folder, expected.size());
        std::sort(started.begin(), started.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(started, expected);

        if (c.how != CommandLine) {
            EXPECT_EQ(StoredChoice(), c.how == Tick ? "1" : c.how == Untick ? "0" : "")
                << "a choice against the default is remembered";
        }
    }
}
