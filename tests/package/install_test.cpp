/*
 * The release as a user gets it, in this test's own fresh Wine prefix: the
 * setup program installs it silently; the wizard, started from its Start-
 * menu entry, writes a report that lists the installed files with their
 * versions and sizes; the tray utility starts from the logon entry, shows
 * its icon and applies a display setting; the silent uninstall then takes
 * away everything of the package but the report the user saved, and keeps
 * what was there before: the display driver's settings, its help file
 * pattern, colour scheme and hot-key program registration, and the other
 * programs of the WIN.INI "load" entry. Each registry value is compared
 * with its data.
 *
 * The steps of one installation build on each other, so each installation
 * is one test: before the user's, one into a new nested folder with a
 * support address, and one through the setup's pages into a folder too
 * deep for the help file pattern.
 */
#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <commctrl.h>

#include "automation.h"
#include "desktop.h"
#include "sandbox.h"

static const char installFolder[] = "C:\\Program Files\\QEL Display Tools\\";
static const char menuFolder[] =
    "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\QEL Display Tools\\";
static const char uninstallKeyPath[] =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\QELDisplayTools";
static const char runKeyPath[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
static const char driverKeyPath[] = "System\\CurrentControlSet\\Services\\Class\\DISPLAY\\QEL";
static const char reportPath[] = "C:\\QELPR.TXT";

/* The display driver's own stored setting: the screen's mode, tested. */
static const char driverSetting[] = "1024 x 768, tested";
static const DWORD driverSettingData[6] = { 1024, 768, 0, 0, CDS_TEST, 0 };
/* What else the display driver sets up: its help file pattern, its hot-key
 * program registered among the user's programs, its scheme in force. */
static const char driverHelpFile[] = "C:\\windows\\system32\\QELDRV%s.HLP";
static const char driverLoad[] = "first.exe QELHK32.EXE second.exe";
static const char defaultScheme[] = "~~dEF_qel_cOL_sCHEME~~";

static std::string ReleaseFolder()
{
    const char *folder = getenv("QEL_RELEASE");
    return std::string(folder ? folder : ".") + "\\";
}

static bool ValueExists(HKEY root, const std::string &path, const char *name)
{
    HKEY key;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    LONG result = RegQueryValueExA(key, name, NULL, NULL, NULL, NULL);
    RegCloseKey(key);
    return result == ERROR_SUCCESS;
}

static void SetValue(const std::string &path, const char *name, DWORD type,
                     const void *data, DWORD size)
{
    HKEY key;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, NULL, 0, KEY_ALL_ACCESS,
                              NULL, &key, NULL),
              ERROR_SUCCESS);
    RegSetValueExA(key, name, 0, type, static_cast<const BYTE *>(data), size);
    RegCloseKey(key);
}

static void SetString(const std::string &path, const char *name, const std::string &text)
{
    SetValue(path, name, REG_SZ, text.c_str(), static_cast<DWORD>(text.size() + 1));
}

static std::string ReadString(HKEY root, const char *path, const char *name)
{
    char text[1024] = "";
    DWORD size = sizeof(text) - 1;
    HKEY key;
    if (RegOpenKeyExA(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return std::string();
    RegQueryValueExA(key, name, NULL, NULL, reinterpret_cast<BYTE *>(text), &size);
    RegCloseKey(key);
    return text;
}

/* The files Windows is to move or delete when it next starts, one a line;
 * the value pairs each name with its new one, empty for a deletion. */
static std::string PendingDeletions()
{
    char names[4096] = "";
    DWORD size = sizeof(names) - 2;
    HKEY key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "System\\CurrentControlSet\\Control\\Session Manager",
                      0, KEY_READ, &key) != ERROR_SUCCESS)
        return std::string();
    RegQueryValueExA(key, "PendingFileRenameOperations", NULL, NULL,
                     reinterpret_cast<BYTE *>(names), &size);
    RegCloseKey(key);
    std::string lines;
    for (const char *name = names; name < names + size; name += strlen(name) + 1)
        if (*name)
            lines += std::string(name) + "\n";
    return lines;
}

static std::string LoadEntry()
{
    char entry[1000] = "";
    GetProfileStringA("windows", "load", "", entry, sizeof(entry));
    return entry;
}

/* Runs a command line; its exit code once it ends, -1 when it cannot be
 * started or still runs after 60 s (it is then stopped). */
static long RunCommand(const std::string &commandLine)
{
    PROCESS_INFORMATION process = StartCommand(commandLine);
    if (!process.hProcess)
        return -1;
    long code = WaitForExit(process, 60000);
    CloseProgram(process);
    return code;
}

static std::set<DWORD> ProcessIds()
{
    std::set<DWORD> ids;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32 entry;
    entry.dwSize = sizeof(entry);
    for (BOOL more = Process32First(snapshot, &entry); more;
         more = Process32Next(snapshot, &entry))
        ids.insert(entry.th32ProcessID);
    CloseHandle(snapshot);
    return ids;
}

/* Runs a command that hands its work on to other processes (the
 * uninstaller runs from a copy of itself) and waits until every process
 * that was not running before has ended. */
static void RunAndWaitForItsProcesses(const std::string &commandLine)
{
    std::set<DWORD> before = ProcessIds();
    RunCommand(commandLine);
    EXPECT_TRUE(WaitFor([&] {
        std::set<DWORD> now = ProcessIds();
        return std::includes(before.begin(), before.end(), now.begin(), now.end());
    }, 60000)) << commandLine << " still runs";
}

/* A value's data as a snapshot line shows it: a string as it is, other
 * data by type, size and checksum. */
static std::string DescribeData(DWORD type, const std::vector<BYTE> &data, DWORD size)
{
    if (type == REG_SZ || type == REG_EXPAND_SZ)
        return "\"" + std::string(reinterpret_cast<const char *>(data.data()),
                                  strnlen(reinterpret_cast<const char *>(data.data()), size)) +
               "\"";
    DWORD sum = 2166136261u;
    for (DWORD at = 0; at < size; ++at)
        sum = (sum ^ data[at]) * 16777619u;
    char text[64];
    wsprintfA(text, "type %lu, %lu bytes, #%08lx", type, size, sum);
    return text;
}

/* What lies in the prefix: every registry key and value, with its data,
 * below the two roots a program installs to, and every file and folder of
 * drive C: but the temporary folders. */
static void ListKeys(HKEY root, const std::string &rootName, const std::string &path,
                     std::set<std::string> *found)
{
    HKEY key;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return;
    found->insert(rootName + "\\" + path);
    DWORD longest = 0;
    RegQueryInfoKeyA(key, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, &longest, NULL,
                     NULL);
    std::vector<BYTE> data(longest + 1);
    char name[512];
    for (DWORD index = 0;; ++index) {
        DWORD length = sizeof(name);
        DWORD type = 0;
        DWORD size = static_cast<DWORD>(data.size());
        if (RegEnumValueA(key, index, name, &length, NULL, &type, data.data(), &size) !=
            ERROR_SUCCESS)
            break;
        found->insert(rootName + "\\" + path + " : " + name + " = " +
                      DescribeData(type, data, size));
    }
    std::vector<std::string> subkeys;
    for (DWORD index = 0;; ++index) {
        DWORD length = sizeof(name);
        if (RegEnumKeyExA(key, index, name, &length, NULL, NULL, NULL, NULL) != ERROR_SUCCESS)
            break;
        subkeys.push_back(path.empty() ? name : path + "\\" + name);
    }
    RegCloseKey(key);
    for (const std::string &subkey : subkeys)
        ListKeys(root, rootName, subkey, found);
}

static void ListFiles(const std::string &folder, std::set<std::string> *found)
{
    WIN32_FIND_DATAA data;
    HANDLE search = FindFirstFileA((folder + "*").c_str(), &data);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        std::string name = data.cFileName;
        if (name == "." || name == ".." || lstrcmpiA(name.c_str(), "Temp") == 0)
            continue;
        found->insert(folder + name);
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            ListFiles(folder + name + "\\", found);
    } while (FindNextFileA(search, &data));
    FindClose(search);
}

static std::set<std::string> Snapshot()
{
    std::set<std::string> found;
    ListKeys(HKEY_LOCAL_MACHINE, "HKLM", "Software", &found);
    ListKeys(HKEY_LOCAL_MACHINE, "HKLM", "System", &found);
    ListKeys(HKEY_CURRENT_USER, "HKCU", "", &found);
    ListFiles("C:\\", &found);
    return found;
}

/* What the platform records of its own while the package is used: Wine's
 * settings, the viewer's settings saved when it closes, the removal of the
 * uninstaller's temporary copy at the next start of Windows, and the
 * display devices, which Wine writes anew for each process that first
 * uses the display. */
static bool IsPlatformsOwn(const std::string &entry)
{
    static const char *const own[] = {
        "HKCU\\Software\\Wine",
        "HKCU\\Software\\Microsoft\\Notepad",
        "HKLM\\System\\CurrentControlSet\\Control\\Session Manager : PendingFileRenameOperations",
        "HKLM\\System\\CurrentControlSet\\Control\\Class\\",
        "HKLM\\System\\CurrentControlSet\\Control\\DeviceClasses\\",
        "HKLM\\System\\CurrentControlSet\\Control\\ServiceCurrent",
        "HKLM\\System\\CurrentControlSet\\Control\\Video",
        "HKLM\\System\\CurrentControlSet\\Hardware Profiles\\",
    };
    for (const char *prefix : own)
        if (entry.compare(0, strlen(prefix), prefix) == 0)
            return true;
    return false;
}

/* Entries of one snapshot that the other lacks, one a line. */
static std::string Missing(const std::set<std::string> &from, const std::set<std::string> &in)
{
    std::string lines;
    for (const std::string &entry : from)
        if (!in.count(entry) && !IsPlatformsOwn(entry))
            lines += entry + "\n";
    return lines;
}

/* The file a Start-menu shortcut starts. */
static std::string ShortcutTarget(const std::string &link)
{
    char target[MAX_PATH] = "";
    IShellLinkA *shellLink = NULL;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, NULL, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                reinterpret_cast<void **>(&shellLink))))
        return target;
    IPersistFile *file = NULL;
    if (SUCCEEDED(shellLink->QueryInterface(IID_IPersistFile,
                                            reinterpret_cast<void **>(&file)))) {
        WCHAR wide[MAX_PATH];
        MultiByteToWideChar(CP_ACP, 0, link.c_str(), -1, wide, MAX_PATH);
        if (SUCCEEDED(file->Load(wide, STGM_READ)))
            shellLink->GetPath(target, sizeof(target), NULL, 0);
        file->Release();
    }
    shellLink->Release();
    return target;
}

static DWORD FileSize(const std::string &path)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    return GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data) ? data.nFileSizeLow
                                                                            : 0;
}

/* What the display driver and other programs left before the package came:
 * a stored setting, recorded as the one chosen last; the default scheme
 * chosen, its data in force; the help file pattern; the hot-key program in
 * the "load" entry among others. */
static void ArrangeMachine()
{
    std::string settings = std::string(driverKeyPath) + "\\Settings";
    SetValue(settings, driverSetting, REG_BINARY, driverSettingData, sizeof(driverSettingData));
    SetString(settings, "", driverSetting);
    std::string colours = std::string(driverKeyPath) + "\\ColorCorrection";
    BYTE scheme[820];
    for (size_t at = 0; at < sizeof(scheme); ++at)
        scheme[at] = static_cast<BYTE>(at * 7);
    SetValue(colours, defaultScheme, REG_BINARY, scheme, sizeof(scheme));
    SetString(colours, "", "");
    SetString(driverKeyPath, "HelpFile", driverHelpFile);
    WriteProfileStringA("windows", "load", driverLoad);
}

/* Where Windows finds a program that the "load" entry names without a
 * folder: the search of a program started at logon, in Windows' own
 * folders and on the path, which holds no folder of the package. */
static std::string FoundAtLogon(const char *program)
{
    char system[MAX_PATH], windows[MAX_PATH], found[MAX_PATH] = "";
    GetSystemDirectoryA(system, MAX_PATH);
    GetWindowsDirectoryA(windows, MAX_PATH);
    std::string folders = std::string(system) + ";" + windows;
    char path[4096];
    DWORD length = GetEnvironmentVariableA("PATH", path, sizeof(path));
    if (length && length < sizeof(path))
        folders += std::string(";") + path;
    SearchPathA(folders.c_str(), program, NULL, MAX_PATH, found, NULL);
    return found;
}

static std::string WindowsFolder()
{
    char windows[MAX_PATH];
    GetWindowsDirectoryA(windows, MAX_PATH);
    return std::string(windows) + "\\";
}

static void ExpectInstalled()
{
    for (const char *file : { "QELPR.EXE", "QelIcon.exe", "QELDCFG.DLL", "QELHWA.dll",
                              "qelhk32.exe", "QELPRENU.RSC", "QELPRDEU.RSC", "QELPRDEF.RSC",
                              "QELICENU.RSC", "QELICDEU.RSC", "QELICDEF.RSC", "QELENU.HLP",
                              "QELDEU.HLP", "QELDEF.HLP", "QELENU.CHM", "QELDEU.CHM",
                              "QELDEF.CHM", "QELUNINS.EXE" })
        EXPECT_NE(FileSize(std::string(installFolder) + file), 0u) << file;
    EXPECT_EQ(ReadString(HKEY_LOCAL_MACHINE, driverKeyPath, "HelpFile"), driverHelpFile);
    EXPECT_FALSE(ValueExists(HKEY_LOCAL_MACHINE, driverKeyPath, "SupportAddress"))
        << "set up without a support address";
    EXPECT_EQ(ReadString(HKEY_LOCAL_MACHINE, uninstallKeyPath, "DisplayName"),
              "QEL Display Driver Support Tools");

    std::string hotKeyProgram = FoundAtLogon("qelhk32.exe");
    EXPECT_EQ(lstrcmpiA(hotKeyProgram.c_str(), (WindowsFolder() + "qelhk32.exe").c_str()), 0)
        << "found at logon: " << hotKeyProgram;
    EXPECT_EQ(ReadFileBytes(hotKeyProgram), ReadFileBytes(ReleaseFolder() + "bin\\qelhk32.exe"));
}

/* The wizard from its Start-menu entry, answered with the sample answers;
 * the report opens in the viewer at Finish, which is closed again. */
static void WriteReportFromStartMenu()
{
    std::string wizard = ShortcutTarget(std::string(menuFolder) + "Problem Report Wizard.lnk");
    EXPECT_EQ(lstrcmpiA(wizard.c_str(), (std::string(installFolder) + "QELPR.EXE").c_str()), 0)
        << wizard;
    std::string help = ShortcutTarget(std::string(menuFolder) + "Display Tools Help.lnk");
    EXPECT_NE(FileSize(help), 0u) << "help shortcut: " << help;
    /* Setup runs as Windows 7 here, where the help opens as HTML Help. */
    EXPECT_EQ(help.substr(help.size() - 4), ".CHM") << help;

    const char *answers = getenv("QEL_SAMPLE_ANSWERS");
    ASSERT_TRUE(answers);
    EXPECT_EQ(RunCommand("\"" + ProgramFolder() + "qeldrive.exe\" \"" + wizard + "\" \"" +
                         answers + "\""),
              0);
    HWND viewer = NULL;
    EXPECT_TRUE(WaitFor([&] { return (viewer = FindWindowA("Notepad", NULL)) != NULL; }));
    if (viewer)
        PostMessageA(viewer, WM_CLOSE, 0, 0);
}

/* The driver files section names each installed file of the package list
 * by its path, with its version and its size. */
static void ExpectReportListsInstalledFiles()
{
    std::string report = ReadFileBytes(reportPath);
    ASSERT_FALSE(report.empty()) << reportPath;
    for (const char *file : { "QELDCFG.DLL", "QELHK32.EXE", "QELPR.EXE" }) {
        std::string path = std::string(installFolder) + file;
        size_t at = report.find(path + "\r\n");
        if (at == std::string::npos) {
            /* The search reports the name in the case it was asked for. */
            std::string upper = path;
            CharUpperA(&upper[0]);
            at = report.find(upper + "\r\n");
        }
        ASSERT_NE(at, std::string::npos) << file << " in\n" << report;
        size_t line = report.find("\r\n", at) + 2;
        std::string expected = "Version = 1.0.0.0\tSize = " +
                               std::to_string(FileSize(path)) + " bytes\r\n";
        EXPECT_EQ(report.substr(line, expected.size()), expected) << file;
    }
}

/* The tray utility from the logon entry: its icon, and a display setting
 * chosen from it, which starts the hot-key program; the "load" entry
 * already names it. */
static void StartTrayAndChooseSetting()
{
    std::string logon = ReadString(HKEY_LOCAL_MACHINE, runKeyPath, "QelIcon");
    EXPECT_EQ(logon, "\"" + std::string(installFolder) + "QelIcon.exe\"");
    /* Left running: the uninstaller is to close it. */
    PROCESS_INFORMATION process = StartCommand(logon);
    ASSERT_TRUE(process.hProcess) << logon;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);

    HWND tray = NULL;
    ASSERT_TRUE(WaitFor([&] { return (tray = FindWindowA("QelIcon", NULL)) != NULL; }));
    EXPECT_TRUE(WaitFor([] { return TrayIconCount() == 1; })) << TrayIconCount();

    int index = ValueIndex(HKEY_LOCAL_MACHINE, std::string(driverKeyPath) + "\\Settings",
                           driverSetting);
    ASSERT_GE(index, 0);
    PostMessageA(tray, WM_COMMAND, 1000 + index, 0);
    EXPECT_TRUE(WaitFor([] { return FindWindowA("QELHkClass", NULL) != NULL; }));
    EXPECT_EQ(LoadEntry(), driverLoad);
    EXPECT_EQ(ReadString(HKEY_LOCAL_MACHINE, (std::string(driverKeyPath) + "\\Settings").c_str(),
                         ""),
              driverSetting);
}

/* The process id of a running program's parent; 0 when it does not run. */
static DWORD ParentProcessId(const char *program)
{
    DWORD parent = 0;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32 entry;
    entry.dwSize = sizeof(entry);
    for (BOOL more = Process32First(snapshot, &entry); more;
         more = Process32Next(snapshot, &entry))
        if (lstrcmpiA(entry.szExeFile, program) == 0)
            parent = entry.th32ParentProcessID;
    CloseHandle(snapshot);
    return parent;
}

/* The lines of the setup's log, its details list: read through memory of
 * the setup's process, where the list keeps its texts. */
static std::string SetupLog(HWND list)
{
    DWORD processId = 0;
    GetWindowThreadProcessId(list, &processId);
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE,
                                 FALSE, processId);
    if (!process)
        return std::string();
    struct Line {
        LVITEMA item;
        char text[1024];
    };
    Line *remote = static_cast<Line *>(
        VirtualAllocEx(process, NULL, sizeof(Line), MEM_COMMIT, PAGE_READWRITE));
    std::string lines;
    LRESULT count = SendMessageA(list, LVM_GETITEMCOUNT, 0, 0);
    for (LRESULT index = 0; remote && index < count; ++index) {
        LVITEMA item = {};
        item.pszText = remote->text;
        item.cchTextMax = sizeof(remote->text);
        char text[sizeof(remote->text)] = "";
        if (WriteProcessMemory(process, &remote->item, &item, sizeof(item), NULL) &&
            SendMessageA(list, LVM_GETITEMTEXTA, index, reinterpret_cast<LPARAM>(&remote->item)) &&
            ReadProcessMemory(process, remote->text, text, sizeof(text) - 1, NULL))
            lines += std::string(text) + "\n";
    }
    if (remote)
        VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    CloseHandle(process);
    return lines;
}

static bool FolderExists(const std::string &path)
{
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

static void UninstallSilently()
{
    std::string uninstall = ReadString(HKEY_LOCAL_MACHINE, uninstallKeyPath,
                                       "QuietUninstallString");
    ASSERT_FALSE(uninstall.empty());
    RunAndWaitForItsProcesses(uninstall);
}

/* A silent setup, built with a support address, into a nested folder that
 * it must create, with a "%" in its name: the help file pattern doubles
 * it. A hot-key program that the display driver put in the Windows folder
 * stays as it was. The uninstaller takes away the support address, the
 * programs' records in the driver key and the tray utility's word in the
 * "load" entry, and the folders setup created. */
TEST(Package, NestedFolderSupportAddressAndTheDriversHotKeyProgram)
{
    const std::string top = "C:\\Tools 100%";
    const std::string folder = top + "\\QEL Display";
    const std::string driversHotKeyProgram = "the display driver's own hot-key program";
    const std::string hotKeyPath = WindowsFolder() + "qelhk32.exe";
    WriteFileBytes(hotKeyPath, driversHotKeyProgram);
    WriteProfileStringA("windows", "load", "first.exe second.exe");
    std::set<std::string> before = Snapshot();

    const char *setup = getenv("QEL_SUPPORT_SETUP");
    const char *address = getenv("QEL_SUPPORT_ADDRESS");
    ASSERT_TRUE(setup && address);
    ASSERT_EQ(RunCommand("\"" + std::string(setup) + "\" /S /D=" + folder), 0);
    EXPECT_NE(FileSize(folder + "\\QELPR.EXE"), 0u);
    EXPECT_EQ(ReadString(HKEY_LOCAL_MACHINE, driverKeyPath, "HelpFile"),
              "C:\\Tools 100%%\\QEL Display\\QEL%s.HLP");
    EXPECT_EQ(ReadString(HKEY_LOCAL_MACHINE, driverKeyPath, "SupportAddress"), address);
    EXPECT_EQ(ReadFileBytes(hotKeyPath), driversHotKeyProgram);

    /* What the tray utility records when the user picks a setting and the
     * default scheme. */
    WriteProfileStringA("windows", "load", "first.exe qelhk32.exe second.exe");
    SetString(std::string(driverKeyPath) + "\\Settings", "", driverSetting);
    SetString(std::string(driverKeyPath) + "\\ColorCorrection", "", "");
    UninstallSilently();

    EXPECT_EQ(LoadEntry(), "first.exe second.exe");
    EXPECT_FALSE(FolderExists(top)) << top;
    EXPECT_EQ(ReadFileBytes(hotKeyPath), driversHotKeyProgram);
    std::set<std::string> after = Snapshot();
    EXPECT_EQ(Missing(after, before), "") << "left behind";
    EXPECT_EQ(Missing(before, after), "") << "taken away";
    DeleteFileA(hotKeyPath.c_str());
}

/* Through the setup's pages, into a folder whose every name is a short
 * name already and whose help file pattern is longer than 99 characters:
 * the pattern is not written, the setup's log says so and stays open. The
 * finish page starts the tray utility through Explorer, as the user who is
 * logged on, not as a child of the setup. */
TEST(Package, SetupPagesIntoAFolderTooDeepForTheHelpFilePattern)
{
    std::string top = "C:\\QELTOOLS";
    std::string folder = top;
    for (char level = '1'; level <= '9'; ++level)
        folder += std::string("\\FOLDER0") + level;
    folder += "\\QEL";
    ASSERT_GT(folder.size() + strlen("\\QEL%s.HLP"), 99u);
    std::set<std::string> before = Snapshot();

    PROCESS_INFORMATION setup =
        StartCommand("\"" + ReleaseFolder() + "QELSETUP.EXE\" /D=" + folder);
    ASSERT_TRUE(setup.hProcess);
    /* The welcome text, the folder field, then the log, the finish page's
     * box that starts the tray utility. */
    ASSERT_TRUE(WaitFor([] { return DialogShowingControl(1201) != NULL; }, 60000));
    ASSERT_TRUE(WaitFor([] { return PressDialogButton(IDOK); }));
    ASSERT_TRUE(WaitFor([] { return DialogShowingControl(1019) != NULL; }));
    ASSERT_TRUE(WaitFor([] { return PressDialogButton(IDOK); }));
    HWND log = NULL;
    EXPECT_TRUE(WaitFor([&] {
        return (log = ShownDialogControl(1016)) != NULL &&
               SetupLog(log).find("HelpFile ") != std::string::npos;
    }, 60000)) << (log ? SetupLog(log) : "no log shown");
    /* Offered once the setup has done its work. */
    ASSERT_TRUE(WaitFor([] { return PressDialogButton(IDOK); }, 60000));
    HWND startTray = NULL;
    ASSERT_TRUE(WaitFor([&] { return (startTray = ShownDialogControl(1203)) != NULL; }));
    EXPECT_EQ(SendMessageA(startTray, BM_GETCHECK, 0, 0), BST_CHECKED);
    ASSERT_TRUE(WaitFor([] { return PressDialogButton(IDOK); }));
    EXPECT_EQ(WaitForExit(setup, 60000), 0);

    EXPECT_TRUE(WaitFor([] { return FindWindowA("QelIcon", NULL) != NULL; }));
    DWORD parent = ParentProcessId("QelIcon.exe");
    EXPECT_NE(parent, 0u);
    EXPECT_NE(parent, setup.dwProcessId) << "started by the setup itself";
    CloseProgram(setup);
    EXPECT_FALSE(ValueExists(HKEY_LOCAL_MACHINE, driverKeyPath, "HelpFile"));
    UninstallSilently();

    EXPECT_FALSE(FindWindowA("QelIcon", NULL)) << "the tray utility still runs";
    EXPECT_FALSE(FolderExists(top)) << top;
    std::set<std::string> after = Snapshot();
    EXPECT_EQ(Missing(after, before), "") << "left behind";
    EXPECT_EQ(Missing(before, after), "") << "taken away";
}

TEST(Package, InstallsRunsAndUninstallsLeavingOnlyTheUsersReport)
{
    ASSERT_EQ(CoInitialize(NULL), S_OK);
    ArrangeMachine();
    std::set<std::string> before = Snapshot();

    ASSERT_EQ(RunCommand("\"" + ReleaseFolder() + "QELSETUP.EXE\" /S"), 0);
    ExpectInstalled();
    WriteReportFromStartMenu();
    ExpectReportListsInstalledFiles();
    StartTrayAndChooseSetting();

    UninstallSilently();

    EXPECT_FALSE(FindWindowA("QelIcon", NULL)) << "the tray utility still runs";
    EXPECT_FALSE(FindWindowA("QELHkClass", NULL)) << "the hot-key program still runs";
    EXPECT_EQ(LoadEntry(), driverLoad);
    EXPECT_NE(FileSize(reportPath), 0u) << "the user's report";
    std::set<std::string> after = Snapshot();
    EXPECT_EQ(Missing(after, before), std::string(reportPath) + "\n") << "left behind";
    EXPECT_EQ(Missing(before, after), "") << "taken away";
    /* Only the uninstaller's copy of itself in the temporary folder. */
    std::string pending = PendingDeletions();
    for (size_t at = 0; at < pending.size(); at = pending.find('\n', at) + 1)
        EXPECT_NE(pending.substr(at, pending.find('\n', at) - at).find("\\Temp\\~nsu"),
                  std::string::npos)
            << pending;
    CoUninitialize();
}
