/*
 * OpenDriverKey / CloseDriverKey: creating the driver settings key and its
 * subkeys when missing, and failing, creating nothing, without the display
 * class key.
 */
#include "common.h"
#include "sandbox.h"

#include <gtest/gtest.h>
#include <sddl.h>

namespace {

const char kClassKey[] = "System\\CurrentControlSet\\Services\\Class\\DISPLAY";
const char kDriverKey[] = "System\\CurrentControlSet\\Services\\Class\\DISPLAY\\QEL";

bool KeyExists(const std::string &path)
{
    HKEY key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

std::string ReadString(const std::string &path, const char *name)
{
    char text[64] = "";
    DWORD size = sizeof(text);
    HKEY key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &key) == ERROR_SUCCESS) {
        RegQueryValueExA(key, name, NULL, NULL, (BYTE *)text, &size);
        RegCloseKey(key);
    }
    return text;
}

std::string FirstValueName(HKEY key)
{
    char name[32] = "";
    DWORD length = sizeof(name);
    RegEnumValueA(key, 0, name, &length, NULL, NULL, NULL, NULL);
    return name;
}

struct KindCase {
    DriverKeyKind kind;
    const char *path;
};

const KindCase kKinds[] = {
    {Root, kDriverKey},
    {Settings, "System\\CurrentControlSet\\Services\\Class\\DISPLAY\\QEL\\Settings"},
    {Panning, "System\\CurrentControlSet\\Services\\Class\\DISPLAY\\QEL\\Panning"},
    {ColorCorrection,
     "System\\CurrentControlSet\\Services\\Class\\DISPLAY\\QEL\\ColorCorrection"},
};

} // namespace

TEST(OpenDriverKey, CreatesWhatIsMissingAndHandsOutAWritableKey)
{
    for (const KindCase &c : kKinds) {
        SCOPED_TRACE(c.path);
        RegistrySandbox registry;
        registry.CreateKey(kClassKey);
        ASSERT_FALSE(KeyExists(kDriverKey));

        HKEY key = NULL;
        ASSERT_EQ(OpenDriverKey(c.kind, &key), 1);
        ASSERT_NE(key, nullptr);
        const char text[] = "written";
        EXPECT_EQ(RegSetValueExA(key, "probe", 0, REG_SZ, (const BYTE *)text, sizeof(text)),
                  ERROR_SUCCESS);
        EXPECT_EQ(CloseDriverKey(key), ERROR_SUCCESS);
        EXPECT_EQ(ReadString(c.path, "probe"), "written");
    }
}

TEST(OpenDriverKey, OpensExistingKeysWithTheirValues)
{
    RegistrySandbox registry;
    registry.SetString(std::string(kDriverKey) + "\\Settings", "800x600", "1");
    HKEY key = NULL;
    ASSERT_EQ(OpenDriverKey(Settings, &key), 1);
    EXPECT_EQ(FirstValueName(key), "800x600");
    CloseDriverKey(key);
}

TEST(OpenDriverKey, FailsAndCreatesNothingWithoutTheClassKey)
{
    RegistrySandbox registry;
    registry.CreateKey("System\\CurrentControlSet\\Services\\Class");
    for (const KindCase &c : kKinds) {
        HKEY key = NULL;
        EXPECT_EQ(OpenDriverKey(c.kind, &key), 0) << c.path;
    }
    EXPECT_FALSE(KeyExists(kClassKey));
}

TEST(OpenDriverKey, UnknownKindFailsWithoutTouchingTheRegistry)
{
    RegistrySandbox registry;
    registry.CreateKey(kClassKey);
    HKEY key = NULL;
    EXPECT_EQ(OpenDriverKey(static_cast<DriverKeyKind>(3), &key), 0);
    EXPECT_EQ(OpenDriverKey(static_cast<DriverKeyKind>(-2), &key), 0);
    EXPECT_FALSE(KeyExists(kDriverKey));
}

/* Lets everyone only read the key at path (KR), or do anything (KA). */
static void GrantEveryone(const std::string &path, const char *rights)
{
    std::string sddl = std::string("D:P(A;OICI;") + rights + ";;;WD)";
    PSECURITY_DESCRIPTOR security = NULL;
    ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorA(sddl.c_str(), SDDL_REVISION_1,
                                                                     &security, NULL));
    HKEY key;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, READ_CONTROL | WRITE_DAC, &key),
              ERROR_SUCCESS);
    EXPECT_EQ(RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, security), ERROR_SUCCESS);
    RegCloseKey(key);
    LocalFree(security);
}

/* From Vista on the tray utility runs as a user who may only read the
 * driver's keys: the keys that exist open for reading, and nothing is
 * created. */
TEST(OpenDriverKey, OpensExistingKeysForReadingWhereTheUserMayOnlyRead)
{
    RegistrySandbox registry;
    const std::string settings = std::string(kDriverKey) + "\\Settings";
    registry.SetString(settings, "800x600", "1");
    const char *paths[] = { kClassKey, kDriverKey, settings.c_str() };
    for (const char *path : paths)
        GrantEveryone(path, "KR");

    HKEY key = NULL;
    ASSERT_EQ(OpenDriverKey(Settings, &key), 1);
    EXPECT_EQ(FirstValueName(key), "800x600");
    const char text[] = "written";
    EXPECT_NE(RegSetValueExA(key, "probe", 0, REG_SZ, (const BYTE *)text, sizeof(text)),
              ERROR_SUCCESS);
    CloseDriverKey(key);
    EXPECT_EQ(OpenDriverKey(Panning, &key), 0);
    EXPECT_FALSE(KeyExists(std::string(kDriverKey) + "\\Panning"));

    for (const char *path : paths)
        GrantEveryone(path, "KA");
}
