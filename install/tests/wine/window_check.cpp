// Drives installer.exe from outside, as a user would, and checks what it
// shows. Run beside the installer in the same Wine prefix:
//
//   window_check inspect EXPECTED_DIR  the install window, its controls and the readme window
//   window_check exit                  "Exit", answered No (the window stays), then Yes
//   window_check install NO_HOST HOST README_START
//                                      "Install" into a folder without a host (the window
//                                      stays), then into HOST: readme, success, end
//
// Prints the install window's frame as "frame X Y WIDTH HEIGHT" for the
// screenshot; the exit status is 0 when every check held.
#include "ControlIds.h"
#include "InstallerTexts.h"
#include "VersionTable.h"
#include "WideText.h"
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

// Check() counts here and main() turns the count into the exit status. A failed check doesn't stop
// the run, so later checks still report.
int failures = 0;

void Check(bool ok, const std::string& what) {
    std::printf("%s: %s\n", ok ? "ok" : "FAIL", what.c_str());
    // Flushed line by line, so the results so far can be read even if a later step hangs.
    std::fflush(stdout);
    if (!ok) ++failures;
}

// Polls until found() answers a window, or gives up after the timeout.
HWND WaitFor(const std::function<HWND()>& found, int seconds = 30) {
    // The steady clock doesn't jump when the system time is set. The deadline is tested before
    // each probe, so a timeout of 0 returns null without calling found().
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (HWND w = found()) return w;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return nullptr;
}

bool WaitUntil(const std::function<bool()>& done, int seconds = 30) {
    // HWND(1) only stands for "done": it is compared with nullptr here and is not used as a
    // window.
    return WaitFor([&] { return done() ? HWND(1) : nullptr; }, seconds) != nullptr;
}

// Text of a window of another process; controls answer only to WM_GETTEXT.
std::string Text(HWND w) {
    DWORD_PTR length = 0;
    SendMessageTimeoutW(w, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length);
    // The extra character is for the terminator, which the size given to WM_GETTEXT includes but
    // its answer doesn't. A six-letter text gets a buffer of 7 and is cut back to 6. The system
    // carries this message's buffer across the process border.
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(w, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG, 5000,
                        &copied);
    text.resize(copied);
    return Utf8(text);
}

std::string ClassName(HWND w) {
    wchar_t name[256] = {};
    GetClassNameW(w, name, 256);
    return Utf8(name);
}

std::vector<HWND> Children(HWND parent) {
    std::vector<HWND> out;
    // Visits nested children too. The comma expression stores the window and then yields TRUE,
    // which keeps the enumeration going.
    EnumChildWindows(
        parent, [](HWND w, LPARAM list) { return reinterpret_cast<std::vector<HWND>*>(list)->push_back(w), TRUE; },
        reinterpret_cast<LPARAM>(&out));
    return out;
}

HWND InstallWindow() {
    HWND w = FindWindowW(kInstallWindowClass, Wide(texts::kInstallCaption).c_str());
    // A hidden window counts as absent. The installer hides this window when it ends, so a null
    // answer is also how Exit() and Install() see the program finish.
    return w && IsWindowVisible(w) ? w : nullptr;
}

// A visible message box of the installer's process.
HWND MessageBoxOf(HWND installer) {
    // Carries the process to look for into the callback and the window found back out, as
    // EnumWindows passes on just one LPARAM.
    struct Search {
        DWORD process;
        HWND found;
    } search{0, nullptr};
    GetWindowThreadProcessId(installer, &search.process);
    EnumWindows(
        [](HWND w, LPARAM p) {
            auto* s = reinterpret_cast<Search*>(p);
            DWORD process = 0;
            GetWindowThreadProcessId(w, &process);
            // "#32770" is the system's window class for dialogs, message boxes included. Returning
            // FALSE stops the search at the first match.
            if (process == s->process && IsWindowVisible(w) && ClassName(w) == "#32770") {
                s->found = w;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The message text of a message box: its one static control with text.
std::string MessageText(HWND box) {
    for (HWND c : Children(box))
        if (ClassName(c) == "Static" && !Text(c).empty()) return Text(c);
    return {};
}

void Click(HWND window, int id) {
    // Posted, not sent: the installer may open a modal message box while it handles the click, and
    // SendMessageW would wait until that box closed. Answer() would then never get to run.
    PostMessageW(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(window, id)));
}

// Waits for a message box, checks it, answers with `button`.
void Answer(HWND installer, const std::string& text, bool yesNo, int button) {
    HWND box = WaitFor([&] { return MessageBoxOf(installer); });
    Check(box != nullptr, "a message box appears for \"" + text + "\"");
    if (!box) return;
    Check(MessageText(box) == text, "message text \"" + MessageText(box) + "\"");
    wchar_t caption[64] = {};
    // For a top-level window of another process GetWindowTextW can read the caption, so Text()
    // isn't needed here.
    GetWindowTextW(box, caption, 64);
    Check(caption[0] == 0, "the message box has an empty caption");
    // With yesNo true the box must have both Yes and No and no OK button; with yesNo false it must
    // have OK and not the Yes and No pair.
    Check((GetDlgItem(box, IDYES) && GetDlgItem(box, IDNO)) == yesNo && (GetDlgItem(box, IDOK) != nullptr) == !yesNo,
          yesNo ? "buttons Yes and No" : "an OK button");
    Click(box, button);
    // Waiting for the box to go keeps the next Answer() from finding this one again.
    Check(WaitUntil([&] { return !IsWindow(box) || !IsWindowVisible(box); }), "the message box closes");
}

SIZE ClientSize(HWND w) {
    RECT r{};
    GetClientRect(w, &r);
    return {r.right - r.left, r.bottom - r.top};
}

// Expects the window as it first appears, with the default version chosen and its folder filled
// in, so it has to run before anything is changed there.
void Inspect(HWND w, const std::string& expectedDir) {
    const SIZE client = ClientSize(w);
    Check(client.cx == kInstallWidth && client.cy == kInstallHeight,
          "install window client area " + std::to_string(client.cx) + " x " + std::to_string(client.cy));
    Check(!(GetWindowLongW(w, GWL_STYLE) & WS_SYSMENU), "no border icons");

    HWND version = GetDlgItem(w, kIdVersion);
    const LRESULT count = SendMessageW(version, CB_GETCOUNT, 0, 0);
    Check(count == kVersionCount, "the version list holds " + std::to_string(count) + " versions");
    // Bounded by both counts: a longer list can't index past the version table, and a shorter one
    // isn't asked for items it lacks. The length mismatch itself is already reported above.
    for (int i = 0; i < int(count) && i < kVersionCount; ++i) {
        std::wstring item(size_t(SendMessageW(version, CB_GETLBTEXTLEN, WPARAM(i), 0)) + 1, L'\0');
        item.resize(size_t(SendMessageW(version, CB_GETLBTEXT, WPARAM(i), reinterpret_cast<LPARAM>(item.data()))));
        Check(Utf8(item) == versionTable()[size_t(i)].listText,
              "version " + std::to_string(i) + " \"" + Utf8(item) + "\"");
    }
    Check(SendMessageW(version, CB_GETCURSEL, 0, 0) == kDefaultVersion, "\"8.x or Viz 2007\" is chosen");
    Check(Text(GetDlgItem(w, kIdDir)) == expectedDir, "the folder from the 8.0 key: \"" + Text(GetDlgItem(w, kIdDir)) + "\"");

    // The static labels share the id -1, so GetDlgItem can't tell them apart. They are looked up
    // by their text instead.
    std::vector<std::string> labels;
    for (HWND c : Children(w)) labels.push_back(Text(c));
    for (const char* label : {texts::kVersionLabel, texts::kDirLabel, texts::kFaqLabel, texts::kInstallButton,
                              texts::kExitButton})
        Check(std::find(labels.begin(), labels.end(), label) != labels.end(), std::string("control \"") + label + "\"");
    Check(Text(GetDlgItem(w, kIdFaq)).rfind("http", 0) == 0, "the FAQ link \"" + Text(GetDlgItem(w, kIdFaq)) + "\"");

    // FindWindowW also returns hidden windows, which allows the check that the readme window
    // exists before it is shown.
    HWND readme = FindWindowW(kReadmeWindowClass, Wide(texts::kReadmeCaption).c_str());
    Check(readme && !IsWindowVisible(readme), "the readme window is made and hidden");
    if (readme) {
        const SIZE size = ClientSize(readme);
        Check(size.cx == kReadmeWidth && size.cy == kReadmeHeight, "readme window client area " +
                                                                        std::to_string(size.cx) + " x " +
                                                                        std::to_string(size.cy));
        RECT memo{};
        GetWindowRect(GetDlgItem(readme, kIdMemo), &memo);
        Check(memo.right - memo.left == 477 && memo.bottom - memo.top == 401, "the memo is 477 x 401");
    }
    RECT frame{};
    // Screen coordinates of the whole window with caption and borders, unlike the client sizes
    // checked above.
    GetWindowRect(w, &frame);
    std::printf("frame %ld %ld %ld %ld\n", frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top);
}

void Exit(HWND w) {
    Click(w, kIdExit);
    Answer(w, texts::kCancelQuestion, true, IDNO);
    // Comparing with w shows that the same window is still there, not a new one with the same
    // class and caption.
    Check(InstallWindow() == w, "No keeps the install window");
    Click(w, kIdExit);
    Answer(w, texts::kCancelQuestion, true, IDYES);
    Check(WaitUntil([&] { return !InstallWindow(); }), "Yes ends the program");
}

void SetDir(HWND w, const std::string& dir) {
    const std::wstring text = Wide(dir);
    // SetWindowTextW can't change a control in another process, but WM_SETTEXT can. The call
    // returns after the field has taken the text, so the click posted next reads the new folder.
    SendMessageW(GetDlgItem(w, kIdDir), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

// The failing folder comes first, because a successful install ends the program.
void Install(HWND w, const std::string& noHost, const std::string& host, const std::string& readmeStart) {
    SetDir(w, noHost);
    Click(w, kIdInstall);
    Answer(w, texts::kHostNotFound, false, IDOK);
    Check(InstallWindow() == w, "a folder without a host keeps the install window");

    SetDir(w, host);
    Click(w, kIdInstall);
    HWND readme = WaitFor([] {
        HWND r = FindWindowW(kReadmeWindowClass, Wide(texts::kReadmeCaption).c_str());
        return r && IsWindowVisible(r) ? r : nullptr;
    });
    Check(readme != nullptr, "the readme window shows after the install");
    // The remaining steps need the readme window, so without it the run stops here with the
    // failure counted.
    if (!readme) return;
    Check(!IsWindowEnabled(w), "the install window waits behind the readme");
    const std::string memo = Text(GetDlgItem(readme, kIdMemo));
    Check(memo.rfind(readmeStart, 0) == 0, "the memo shows readme.txt: \"" + memo.substr(0, 40) + "\"");
    Click(readme, kIdContinue);
    // w only identifies the installer's process here; the message box is found among that
    // process's windows.
    Answer(w, texts::kInstalled, false, IDOK);
    Check(WaitUntil([&] { return !InstallWindow(); }), "the program ends after the success message");
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    // Waits for the install window before looking at the command, so even a wrong command line
    // needs a running installer to reach the usage text.
    HWND w = WaitFor(InstallWindow);
    Check(w != nullptr, std::string("the window \"") + texts::kInstallCaption + "\" appears");
    if (!w) return 1;
    // argc includes the program name: "inspect DIR" makes 3 and "install" with its three arguments
    // makes 5.
    if (command == "inspect" && argc == 3) {
        Inspect(w, argv[2]);
    } else if (command == "exit") {
        Exit(w);
    } else if (command == "install" && argc == 5) {
        Install(w, argv[2], argv[3], argv[4]);
    } else {
        std::fprintf(stderr, "usage: window_check inspect DIR | exit | install NO_HOST HOST README_START\n");
        return 2;
    }
    // One failed check or several give 1; status 2 is kept for a wrong command line.
    return failures ? 1 : 0;
}
