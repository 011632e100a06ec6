#pragma once
#include <cstdint>
#include <string>

enum class MessageIcon { None, Error, Warning, Question };
enum class MessageButtons { Ok, YesNo };
enum class MessageAnswer { Ok, Yes, No };

// What the installer's logic asks of the screen.
class InstallerUi {
public:
    virtual ~InstallerUi() = default;

    // A modal message box; answers with the button the user chose.
    virtual MessageAnswer message(const std::string& text, const std::string& caption, MessageIcon icon,
                                  MessageButtons buttons) = 0;

    // Shows the readme window modally until the user presses "Continue".
    virtual void showReadme(const std::string& text) = 0;

    // Shows the hourglass and answers a token for the cursor it replaced.
    virtual std::uintptr_t beginWait() = 0;
    virtual void endWait(std::uintptr_t previous) = 0;
};

// The hourglass for one scope; the previous cursor comes back on every way out.
class WaitCursor {
public:
    explicit WaitCursor(InstallerUi& ui) : ui_(ui), previous_(ui.beginWait()) {}
    ~WaitCursor() { ui_.endWait(previous_); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    InstallerUi& ui_;
    std::uintptr_t previous_;
};
