#pragma once

// The installer's user-visible texts, shared by every front end.
namespace texts {

inline constexpr const char* kAppTitle = "Arbora Install";
inline constexpr const char* kInstallCaption = "Welcome to Arbora installation";
inline constexpr const char* kReadmeCaption = "Readme File";

inline constexpr const char* kVersionLabel = "Please, choose your 3D Studio version:";
inline constexpr const char* kDirLabel = "And your 3D Studio root directory:";
inline constexpr const char* kFaqLabel = "For a network or manual installation, please read Arbora's FAQ at";
inline constexpr const char* kInstallButton = "Install";
inline constexpr const char* kExitButton = "Exit";
inline constexpr const char* kContinueButton = "Continue";

inline constexpr const char* kHostNotFound = "3D Studio was not found in the directory. Please retry.";
inline constexpr const char* kCopyError = "Error copying files. Be sure 3D Studio is not running and try again";
inline constexpr const char* kErrorCaption = "Error";
// Followed by a carriage return and the folder that could not be filled.
inline constexpr const char* kCouldNotCopyTo = "Could not copy files to ";
inline constexpr const char* kInstalled =
    "Arbora was installed sucessfully. Follow the tutorials for learning to use it.";
inline constexpr const char* kCancelQuestion = "Do you want to cancel the installation ?";

// Followed by the version's list text and kNothingInstalled.
inline constexpr const char* kNoBuildFor = "This package has no build for ";
inline constexpr const char* kNothingInstalled = ". Nothing was installed.";
// Followed by a carriage return, the link, " -> " and where it points.
inline constexpr const char* kLinkOutside =
    "Nothing was installed: a link leads outside the folder being installed into. Please remove it and retry.";
// Followed by a carriage return and the readme file's path.
inline constexpr const char* kCouldNotReadReadme = "Could not read the readme file";

}  // namespace texts
