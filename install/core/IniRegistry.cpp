/*
 * Parses INI-style text into a map of keys and values, then answers reads from memory. Loading,
 * lookup and editing build their map index through keyId, so a section in the file and a path
 * passed by a caller meet in one spelling. The file is written only when readTextCreatingKey adds
 * a key; set and deleteKey change memory alone.
 */
#include "IniRegistry.h"
#include "Utf8Path.h"
#include <algorithm>
#include <cctype>
#include <fstream>
#include <optional>

namespace {

// The unsigned char parameter matters: toupper is undefined for the negative values that UTF-8
// bytes can have as plain char.
std::string fold(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return s;
}

// Stripping \r lets files with Windows line endings load on systems that keep it at the end of a
// line.
std::string trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

// The size check keeps a lone quote from counting as both the opening and the closing one. Callers
// trim first, so blanks inside the quotes survive.
std::string unquote(const std::string& s) {
    return s.size() >= 2 && s.front() == '"' && s.back() == '"' ? s.substr(1, s.size() - 2) : s;
}

const char* rootName(RegistryRoot root) {
    return root == RegistryRoot::LocalMachine ? "HKEY_LOCAL_MACHINE" : "HKEY_CURRENT_USER";
}

// The key path without its leading, trailing and doubled backslashes.
std::string cleanKey(const std::string& key) {
    std::string out;
    for (char c : key) {
        if (c == '\\' && (out.empty() || out.back() == '\\')) continue;
        out += c;
    }
    if (!out.empty() && out.back() == '\\') out.pop_back();
    return out;
}

std::string keyId(RegistryRoot root, const std::string& key) {
    return fold(std::string(rootName(root)) + "\\" + cleanKey(key));
}

// "[ROOT\key]" to the folded id, or nothing for an unknown root.
std::optional<std::string> sectionId(const std::string& section) {
    // Both root spellings end in the same id: HKLM\Software and HKEY_LOCAL_MACHINE\Software give
    // HKEY_LOCAL_MACHINE\SOFTWARE. Without a backslash the whole text is the root and the key is
    // empty.
    const auto cut = section.find('\\');
    const std::string root = fold(section.substr(0, cut));
    const std::string key = cut == std::string::npos ? "" : section.substr(cut + 1);
    if (root == "HKEY_LOCAL_MACHINE" || root == "HKLM") return keyId(RegistryRoot::LocalMachine, key);
    if (root == "HKEY_CURRENT_USER" || root == "HKCU") return keyId(RegistryRoot::CurrentUser, key);
    return std::nullopt;
}

}  // namespace

bool IniRegistry::load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot read registry file " + utf8FromPath(file);
        return false;
    }
    // Filled apart from keys_, so a load that fails halfway leaves the earlier content and file_
    // untouched.
    std::map<std::string, Values> keys;
    Values* current = nullptr;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        line = trim(line);
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        const auto where = [&] { return utf8FromPath(file) + ":" + std::to_string(number) + ": "; };
        if (line.front() == '[' && line.back() == ']') {
            const std::optional<std::string> id = sectionId(trim(line.substr(1, line.size() - 2)));
            if (!id) {
                error = where() + "unknown registry root in " + line;
                return false;
            }
            // A section without values still becomes an existing key, and a repeated section
            // continues the first. The pointer stays valid because std::map does not move its
            // entries on insertion.
            current = &keys[*id];
            continue;
        }
        // The first equals sign splits the line, so a value may contain more of them.
        const auto eq = line.find('=');
        if (eq == std::string::npos || !current) {
            error = where() + (current ? "expected name=value" : "a value before the first [key]");
            return false;
        }
        (*current)[fold(unquote(trim(line.substr(0, eq))))] = unquote(trim(line.substr(eq + 1)));
    }
    keys_ = std::move(keys);
    file_ = file;
    return true;
}

// The pointer refers into keys_ and must not be kept across deleteKey or load.
const IniRegistry::Values* IniRegistry::find(RegistryRoot root, const std::string& key) const {
    const auto it = keys_.find(keyId(root, key));
    return it == keys_.end() ? nullptr : &it->second;
}

std::string IniRegistry::readText(RegistryRoot root, const std::string& key, const std::string& name, RegistryView) {
    const Values* values = find(root, key);
    if (!values) return {};
    const auto it = values->find(fold(name));
    return it == values->end() ? std::string() : it->second;
}

std::string IniRegistry::readTextCreatingKey(RegistryRoot root, const std::string& key, const std::string& name) {
    if (!hasKey(root, key)) {
        keys_[keyId(root, key)];
        if (!file_.empty()) {
            // Appending keeps the user's own lines and comments as they are.
            std::ofstream out(file_, std::ios::app);
            // The leading newline closes a last line that has no line end of its own. The key is
            // written in the caller's upper and lower case, not folded.
            out << "\n[" << rootName(root) << "\\" << cleanKey(key) << "]\n";
        }
    }
    return readText(root, key, name);
}

void IniRegistry::set(RegistryRoot root, const std::string& key, const std::string& name, const std::string& value) {
    keys_[keyId(root, key)][fold(name)] = value;
}

bool IniRegistry::hasKey(RegistryRoot root, const std::string& key) const { return find(root, key) != nullptr; }

void IniRegistry::deleteKey(RegistryRoot root, const std::string& key) { keys_.erase(keyId(root, key)); }
