/*
 * Checks the registry that is read from an INI file: how its text is parsed, how bad input is
 * reported and how a missing key is added to the file. Each test writes a file, loads it and
 * queries it by root, key and value name. load() reports failure through its result and an error
 * text, while a lookup that finds nothing just gives empty text.
 */
#include "HostFolders.h"
#include "IniRegistry.h"
#include "InstallerTestSupport.h"
#include <gtest/gtest.h>

namespace {

constexpr RegistryRoot HKLM = RegistryRoot::LocalMachine;
constexpr RegistryRoot HKCU = RegistryRoot::CurrentUser;

TEST(IniRegistry, ReadsKeysAndValuesIgnoringCase) {
    TempFolder tmp;
    // The file mixes the forms the parser must accept: long and short root names, a doubled and a
    // trailing backslash in a key, spaces around names and values, quotes, both comment signs and
    // both line endings. "Options=a=b" splits at the first equals sign, so the value is "a=b".
    WriteFile(tmp / "registry.ini",
              "; the stand-in host\n"
              "[HKEY_LOCAL_MACHINE\\Software\\Autodesk\\3DSMAX\\10.0\\MAX-1:409]\n"
              "  InstallDir = /opt/cardel host  \n"
              "Options=a=b\n"
              "\n"
              "# short roots and quotes\n"
              "[HKCU\\\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders\\]\r\n"
              "\"Local AppData\"=\"C:\\Users\\me\\AppData\\Local\"\r\n");
    IniRegistry registry;
    std::string error;
    ASSERT_TRUE(registry.load(tmp / "registry.ini", error)) << error;
    EXPECT_EQ(registry.readText(HKLM, "software\\AUTODESK\\3dsmax\\10.0\\max-1:409", "installdir"), "/opt/cardel host");
    // A leading backslash in the key asked for makes no difference.
    EXPECT_EQ(registry.readText(HKLM, "\\Software\\Autodesk\\3DSMAX\\10.0\\MAX-1:409", "Options"), "a=b");
    EXPECT_EQ(registry.readText(HKCU, kShellFoldersKey, kLocalAppDataValue), "C:\\Users\\me\\AppData\\Local");
    EXPECT_EQ(registry.readText(HKCU, "Software\\Autodesk\\3DSMAX\\10.0\\MAX-1:409", "InstallDir"), "")
        << "roots are apart";
    EXPECT_EQ(registry.readText(HKLM, "Software\\Autodesk\\3DSMAX\\9.0\\MAX-1:409", "InstallDir"), "");
}

TEST(IniRegistry, BadFilesAreErrorsNamingTheLine) {
    TempFolder tmp;
    struct Case {
        const char* content;
        const char* error;
    } cases[] = {
        {"InstallDir=/opt\n", ":1: a value before the first [key]"},
        {"[HKEY_CURRENT_USER\\x]\n\n[HKEY_NOWHERE\\x]\n", ":3: unknown registry root in [HKEY_NOWHERE\\x]"},
        {"[HKLM\\x]\njust words\n", ":2: expected name=value"},
    };
    for (const Case& c : cases) {
        WriteFile(tmp / "bad.ini", c.content);
        IniRegistry registry;
        std::string error;
        EXPECT_FALSE(registry.load(tmp / "bad.ini", error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    IniRegistry registry;
    std::string error;
    EXPECT_FALSE(registry.load(tmp / "missing.ini", error));
    EXPECT_NE(error.find("missing.ini"), std::string::npos) << error;
}

TEST(IniRegistry, CreatingAKeyAppendsItToTheFileOnce) {
    TempFolder tmp;
    // The last line has no line end, so the appended key must start with one; otherwise its header
    // would run on from "A=1".
    const std::string original = "; mine\n[HKLM\\Software\\X]\nA=1";
    WriteFile(tmp / "registry.ini", original);
    IniRegistry registry;
    std::string error;
    ASSERT_TRUE(registry.load(tmp / "registry.ini", error)) << error;
    EXPECT_EQ(registry.readTextCreatingKey(HKCU, kShellFoldersKey, kLocalAppDataValue), "");
    // The first call has added the key, so this one must not append it again. The next call finds
    // its key in the loaded file and adds nothing either.
    EXPECT_EQ(registry.readTextCreatingKey(HKCU, kShellFoldersKey, kLocalAppDataValue), "");
    EXPECT_EQ(registry.readTextCreatingKey(HKLM, "Software\\X", "A"), "1");
    std::string written = ReadFile(tmp / "registry.ini");
    std::erase(written, '\r');  // Windows ends the appended lines its own way
    EXPECT_EQ(written, original + "\n[HKEY_CURRENT_USER\\" + kShellFoldersKey + "]\n");

    // A second object knows only what is in the file, so this shows that the appended header can
    // be parsed again.
    IniRegistry reloaded;
    ASSERT_TRUE(reloaded.load(tmp / "registry.ini", error)) << error;
    EXPECT_TRUE(reloaded.hasKey(HKCU, kShellFoldersKey));
}

}  // namespace
