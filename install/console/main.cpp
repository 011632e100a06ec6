// cardels-install: the installer's console front end. It installs a package
// into a host folder with the same logic as the Windows program; the registry
// is an INI-style file and every message box is a line on the terminal.
#include "IniRegistry.h"
#include "InstallerApp.h"
#include "InstallerTexts.h"
#include "VersionTable.h"
#include <charconv>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Status 2 means the run stopped before any installation was tried: bad arguments, a registry file
// that did not load or no package folder. Status 1 means the installation was tried and did not
// succeed.
constexpr int kUsageError = 2;
constexpr int kNotInstalled = 1;

// Goes to the error stream after a bad argument and to standard output for --help. The list is
// built from the version table, so it shows the indices that Parse checks against.
void PrintUsage(std::ostream& out) {
    out << "usage: cardels-install --version INDEX [--root DIR] [--package DIR] [--registry FILE] [--yes]\n"
           "\n"
           "  --version INDEX  the host version, one of:\n";
    for (int i = 0; i < kVersionCount; ++i)
        out << "                     " << i << "  " << versionTable()[i].listText << "\n";
    out << "  --root DIR       the host's root folder (default: from the registry)\n"
           "  --package DIR    the installation package (default: this program's folder)\n"
           "  --registry FILE  an INI-style registry file ([HKEY_LOCAL_MACHINE\\key] sections, name=value)\n"
           "  --yes            answer every message with its affirmative button\n"
           "\n"
           "The exit status is 0 only when the installation succeeded.\n";
}

// Message boxes as "CAPTION: TEXT" lines, answered by --yes or from the terminal.
class ConsoleUi : public InstallerUi {
public:
    explicit ConsoleUi(bool yes) : yes_(yes) {}

    // With --yes nothing is read from the terminal. Otherwise only the first character counts:
    // "yes" and "Y" agree, while an empty line, a leading space or the end of input means No.
    MessageAnswer message(const std::string& text, const std::string& caption, MessageIcon,
                          MessageButtons buttons) override {
        std::cout << caption << ": " << Lines(text) << "\n";
        if (buttons == MessageButtons::Ok) {
            if (!yes_) Ask("[Enter] ");
            return MessageAnswer::Ok;
        }
        if (yes_) return MessageAnswer::Yes;
        const std::string answer = Ask("[y/N] ");
        return !answer.empty() && (answer[0] == 'y' || answer[0] == 'Y') ? MessageAnswer::Yes : MessageAnswer::No;
    }

    void showReadme(const std::string& text) override {
        std::cout << texts::kReadmeCaption << ":\n" << Lines(text);
        // Ends an unfinished last line so that the prompt does not run on from the text.
        if (!text.empty() && text.back() != '\n') std::cout << "\n";
        if (!yes_) Ask("[Enter] " + std::string(texts::kContinueButton) + " ");
    }

    // A terminal has no wait cursor to change, so the value handed back to endWait carries
    // nothing.
    std::uintptr_t beginWait() override { return 0; }
    void endWait(std::uintptr_t) override {}

private:
    // A lone carriage return breaks the line in a message box; on a terminal it
    // would write the rest over the start of the line.
    static std::string Lines(const std::string& text) {
        std::string out;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\r') {
                // The line feed that follows is copied in the next round, so a pair gives one
                // break: "a\r\nb\rc" becomes "a\nb\nc".
                if (i + 1 < text.size() && text[i + 1] == '\n') continue;
                out += '\n';
            } else {
                out += text[i];
            }
        }
        return out;
    }

    static std::string Ask(const std::string& prompt) {
        // The prompt has no line break of its own, so it is flushed to be visible before the read
        // blocks.
        std::cout << prompt << std::flush;
        std::string line;
        const bool read = bool(std::getline(std::cin, line));
        // A terminal has echoed the user's Enter; a pipe or its end has not.
        if (!read || !isatty(STDIN_FILENO)) std::cout << "\n";
        // At the end of input this is empty, which callers treat like a bare Enter; a run without
        // a terminal therefore does not hang.
        return line;
    }

    bool yes_;
};

fs::path ProgramFolder(const char* argv0) {
    std::error_code ec;
    // The link names the running executable even when the shell found it through PATH and argv[0]
    // is a bare name. If it cannot be read, argv[0] is resolved against the current folder
    // instead.
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) self = fs::absolute(argv0, ec);
    return self.parent_path();
}

// An unset optional means the option was not given, which is different from an empty value: main
// then leaves the root to the registry and takes the package from the program's folder.
struct Options {
    std::optional<int> version;
    std::optional<std::string> root;
    std::optional<fs::path> package;
    std::optional<fs::path> registry;
    bool yes = false;
    bool help = false;
};

// On failure returns false with the reason in error, and o may be partly filled. A repeated option
// keeps its last value.
bool Parse(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--yes") {
            o.yes = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            o.help = true;
            continue;
        }
        if (arg != "--version" && arg != "--root" && arg != "--package" && arg != "--registry") {
            error = "unknown argument " + arg;
            return false;
        }
        // Must come before the index moves on, or an option at the end would read past the
        // arguments.
        if (i + 1 >= argc) {
            error = arg + " needs a value";
            return false;
        }
        const std::string value = argv[++i];
        if (arg == "--version") {
            int index = -1;
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), index);
            // from_chars stops at the first character that is no digit, so the end is checked too:
            // "3x" parses as 3 but is refused. A number too large for int sets the error code, and
            // findVersion refuses an index outside the table.
            if (ec != std::errc() || end != value.data() + value.size() || !findVersion(index)) {
                error = "--version takes an index from 0 to " + std::to_string(kVersionCount - 1) + ", not " + value;
                return false;
            }
            o.version = index;
        } else if (arg == "--root") {
            o.root = value;
        } else if (arg == "--package") {
            o.package = value;
        } else {
            o.registry = value;
        }
    }
    // Help needs no version, so --help alone is accepted. In other cases success guarantees a
    // version, which main relies on when it dereferences the optional.
    if (!o.help && !o.version) {
        error = "--version is required";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    std::string error;
    if (!Parse(argc, argv, options, error)) {
        std::cerr << "cardels-install: " << error << "\n\n";
        PrintUsage(std::cerr);
        return kUsageError;
    }
    if (options.help) {
        PrintUsage(std::cout);
        return 0;
    }

    IniRegistry registry;
    if (options.registry && !registry.load(*options.registry, error)) {
        std::cerr << "cardels-install: " << error << "\n";
        return kUsageError;
    }
    const fs::path package = options.package ? *options.package : ProgramFolder(argv[0]);
    // The error_code form turns a folder that cannot be examined into a plain "no" instead of an
    // exception.
    if (std::error_code ec; !fs::is_directory(package, ec)) {
        std::cerr << "cardels-install: no package folder " << package.string() << "\n";
        return kUsageError;
    }

    ConsoleUi ui(options.yes);
    InstallerApp app(registry, ui, package);
    // The order matters: the version is chosen first and the root set last, so that a folder given
    // with --root has the final word over one found for the version.
    app.start();
    app.versionChange(*options.version);
    if (options.root) app.setDir(*options.root);
    std::cout << "Installing for " << versionTable()[app.version()].listText << " from " << package.string() << " into "
              << (app.dir().empty() ? "(no folder)" : app.dir()) << "\n";
    return app.installClick() ? 0 : kNotInstalled;
}
