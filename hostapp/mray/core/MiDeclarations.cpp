/*
 * Reads declaration text in two passes: Tokens cuts it into words, strings, numbers and
 * punctuation, then Parser walks the tokens by recursive descent and builds one MiDeclaration at a
 * time. A fault in the first pass refuses the whole text. A fault in the second is thrown as a
 * Failure, caught in parseMiDeclarations and followed by Skip, which finds the place to go on. The
 * token list closes with an End token that no parser method steps past, so looking at the current
 * token needs no bounds check.
 */
#include "MiDeclarations.h"
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace host::mray {
namespace {
// Bounds the record too: 1024 colours of 16 bytes make 16384 bytes at most.
constexpr int kMaxParams = 1024;

// The text of a String is without its quotes, and `number` has meaning for a Number alone. Each
// token keeps its line for messages.
struct Token {
    enum Kind { Word, String, Number, Punct, End } kind = End;
    std::string text;
    int line = 0;
    double number = 0;
};

// Collected in a list by Tokens but thrown by Parser. It carries no file name; parseMiDeclarations
// puts that in front.
struct Failure {
    int line;
    std::string message;
};

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

// Cuts the text into words, quoted strings, numbers and the punctuation ( ) { } , ;
// A character that starts none of them is a failure at its line.
std::vector<Token> Tokens(std::string_view text, std::vector<Failure>& bad) {
    std::vector<Token> out;
    int line = 1;
    size_t i = 0;
    // The cast matters: isalnum is undefined for negative values, which a plain char can have for
    // bytes above 127.
    auto isWord = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.'; };
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\n') {
            ++line, ++i;
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (c == '#') {
            while (i < text.size() && text[i] != '\n') ++i;
        } else if (c == '"') {
            // Looks for the closing quote or the line's end, whichever comes first. There are no
            // escapes, so a backslash is an ordinary character.
            const size_t end = text.find_first_of("\"\n", i + 1);
            if (end == std::string_view::npos || text[end] != '"') {
                bad.push_back({line, "a quoted name runs to the end of the line"});
                // Resumes at the line break itself, not after it, so that it is still counted.
                i = end == std::string_view::npos ? text.size() : end;
                continue;
            }
            out.push_back({Token::String, std::string(text.substr(i + 1, end - i - 1)), line, 0});
            i = end + 1;
        } else if (c == '(' || c == ')' || c == ',' || c == ';' || c == '{' || c == '}') {
            out.push_back({Token::Punct, std::string(1, c), line, 0});
            ++i;
        } else if (std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.') {
            // Takes the whole run of word characters and signs, so 1e-5 stays one number and 1.5x
            // is refused as a whole instead of falling apart into a number and a word.
            size_t end = i + 1;
            while (end < text.size() && (isWord(text[end]) || text[end] == '-' || text[end] == '+')) ++end;
            const std::string word(text.substr(i, end - i));
            char* stop = nullptr;
            const double v = std::strtod(word.c_str(), &stop);
            // A lone "-" converts nothing and leaves `stop` at its start, so it fails here. 1e999
            // converts fully but to infinity, which the second test catches.
            if (*stop != '\0' || !std::isfinite(v)) bad.push_back({line, Quote(word) + " is not a number"});
            out.push_back({Token::Number, word, line, v});
            i = end;
        } else if (isWord(c)) {
            size_t end = i + 1;
            while (end < text.size() && isWord(text[end])) ++end;
            out.push_back({Token::Word, std::string(text.substr(i, end - i)), line, 0});
            i = end;
        } else {
            bad.push_back({line, "unexpected character '" + std::string(1, c) + "'"});
            ++i;
        }
    }
    // Its line is that of the text's end, which is what a message about a missing word reports.
    out.push_back({Token::End, "", line, 0});
    return out;
}

// Matches exactly, case included, and leaves `t` untouched when the word is no type.
bool TypeOf(const std::string& w, MiType& t) {
    static const struct {
        const char* word;
        MiType type;
    } kTypes[] = {{"boolean", MiType::Boolean},  {"integer", MiType::Integer}, {"scalar", MiType::Scalar},
                  {"vector", MiType::Vector},    {"color", MiType::Color},     {"shader", MiType::Shader},
                  {"material", MiType::Material}};
    for (const auto& k : kTypes)
        if (w == k.word) return t = k.type, true;
    return false;
}

class Parser {
public:
    // Keeps references, so the tokens and the file name must outlive the parser.
    Parser(const std::vector<Token>& tokens, const std::string& file) : t_(tokens), file_(file) {}

    bool AtEnd() const { return t_[i_].kind == Token::End; }

    // One declaration from the word `declare` on.
    MiDeclaration Declaration() {
        // Remembered for Skip, which must not stop at this declaration's own `declare`.
        start_ = i_;
        MiDeclaration d;
        d.file = file_;
        d.line = t_[i_].line;
        ExpectWord("declare");
        const std::string kind = Word("\"shader\" or \"phenomenon\"");
        if (kind != "shader" && kind != "phenomenon")
            Fail("expected \"shader\" or \"phenomenon\" after \"declare\", found " + Quote(kind));
        d.phenomenon = kind == "phenomenon";
        const std::string result = Word("the result type");
        // A result may be a material but not a shader; for parameters it is the other way round.
        if (!TypeOf(result, d.result) || d.result == MiType::Shader)
            Fail(Quote(result) + " is no result type (boolean, integer, scalar, vector, color, material)");
        d.name = Name("the shader's name");
        ExpectPunct("(");
        if (!IsPunct(")")) {
            do {
                if (d.params.size() == kMaxParams) Fail("more than " + std::to_string(kMaxParams) + " parameters");
                // Parameter takes d.recordSize as its offset, so the size is added only after it
                // returns. An empty list is fine, but a comma must be followed by another
                // parameter.
                d.params.push_back(Parameter(d));
                d.recordSize += d.params.back().size;
            } while (TakePunct(","));
        }
        ExpectPunct(")");
        bool versioned = false;
        // Clauses come in any order and may repeat; the last version stated counts.
        for (;;) {
            if (TakeWord("version")) {
                const Token& v = Number("a version number");
                // The upper bound keeps the conversion to int in range. FailAt gets the token's
                // own line, because Number has already stepped past it and Fail would name the
                // next token's.
                if (v.number < 0 || v.number != std::floor(v.number) || v.number > 1e9)
                    FailAt(v.line, "the version " + v.text + " is not a whole number");
                d.version = int(v.number);
                versioned = true;
            } else if (TakeWord("apply")) {
                do Word("an apply type");
                while (TakePunct(","));
            } else if (TakeWord("end")) {
                ExpectWord("declare");
                break;
            } else {
                Fail("expected \"version\", \"apply\" or \"end declare\", found " + Describe(t_[i_]));
            }
        }
        // Only a shader needs a version, as the registry compares it with its library's; a
        // phenomenon without one keeps 0. By now `end declare` has been read, so Skip can stop at
        // the very next `declare`.
        if (!versioned && !d.phenomenon)
            throw Failure{d.line, "the declaration of " + Quote(d.name) + " states no version"};
        return d;
    }

    // After a failure: on past the next `end declare`, or to the next
    // `declare` when the broken declaration never ends.
    void Skip() {
        // On return the parser stands beyond start_ or at the end, so the caller's loop always
        // moves on. `end` is met before its `declare`, so the pair is passed together and not
        // taken for a new declaration.
        for (; !AtEnd(); ++i_) {
            if (i_ > start_ && IsWordAt(i_, "declare")) return;
            if (IsWordAt(i_, "end") && IsWordAt(i_ + 1, "declare")) {
                i_ += 2;
                return;
            }
        }
    }

private:
    MiParam Parameter(const MiDeclaration& d) {
        MiParam p;
        paramLine_ = t_[i_].line;
        p.array = TakeWord("array");
        const std::string type = Word("a parameter type");
        if (type == "struct") Fail("struct parameters are not supported");
        if (!TypeOf(type, p.type) || p.type == MiType::Material)
            Fail(Quote(type) + " is no parameter type (boolean, integer, scalar, vector, color, shader)");
        if (p.array && p.type != MiType::Shader) Fail("only arrays of shaders are supported");
        p.name = Name("the parameter's name");
        // `p` is not in d.params yet, so it cannot meet itself.
        for (const MiParam& q : d.params)
            if (q.name == p.name) FailAt(paramLine_, "the parameter " + Quote(p.name) + " is declared twice");
        // Parameters are packed without padding. An array takes 8 bytes, a single shader 4.
        p.size = p.array ? 8 : miTypeSize(p.type);
        p.offset = d.recordSize;
        // A colour without a default is opaque black, 0 0 0 1.
        if (p.type == MiType::Color) p.def[3] = 1;
        if (TakeWord("default")) Default(p);
        return p;
    }

    void Default(MiParam& p) {
        if (p.array || p.type == MiType::Shader)
            FailAt(paramLine_, "the shader parameter " + Quote(p.name) + " takes no default");
        if (p.type == MiType::Boolean) {
            if (t_[i_].kind == Token::Word && (t_[i_].text == "on" || t_[i_].text == "true")) p.def[0] = 1;
            else if (t_[i_].kind == Token::Word && (t_[i_].text == "off" || t_[i_].text == "false")) p.def[0] = 0;
            else if (t_[i_].kind == Token::Number && (t_[i_].number == 0 || t_[i_].number == 1))
                p.def[0] = float(t_[i_].number);
            else Fail("the default of the boolean " + Quote(p.name) + " is on or off, not " + Describe(t_[i_]));
            ++i_;
            return;
        }
        // Takes up to four numbers whatever the type and judges the count afterwards. A fifth is
        // left standing as the current token and fails the check below, as do two numbers for a
        // scalar.
        int n = 0;
        while (t_[i_].kind == Token::Number && n < 4) p.def[n++] = float(t_[i_++].number);
        const int want = p.type == MiType::Vector ? 3 : p.type == MiType::Color ? 4 : 1;
        const bool fits = n == want || (p.type == MiType::Color && n == 3);
        if (!fits || t_[i_].kind == Token::Number)
            FailAt(paramLine_, "the default of " + Quote(p.name) + " needs " +
                                   (p.type == MiType::Color    ? std::string("three or four numbers")
                                    : p.type == MiType::Vector ? std::string("three numbers")
                                                               : std::string("one number")));
        if (p.type == MiType::Integer && p.def[0] != std::floor(p.def[0]))
            FailAt(paramLine_, "the default of the integer " + Quote(p.name) + " is not a whole number");
        // Three numbers leave alpha at 1: 1 0.5 0.25 becomes 1 0.5 0.25 1.
        if (p.type == MiType::Color && n == 3) p.def[3] = 1;
    }

    // Reports the line of the current token, so it suits checks made before stepping on or just
    // after a word; FailAt is for a line noted earlier.
    [[noreturn]] void Fail(const std::string& message) { throw Failure{t_[i_].line, message}; }
    [[noreturn]] static void FailAt(int line, const std::string& message) { throw Failure{line, message}; }
    bool IsWordAt(size_t k, const char* w) const { return t_[k].kind == Token::Word && t_[k].text == w; }
    static std::string Describe(const Token& t) {
        switch (t.kind) {
        case Token::End: return "the end of the file";
        case Token::String: return Quote(t.text);
        default: return "\"" + t.text + "\"";
        }
    }
    // The Is methods only look, the Take methods step on when they match, and the Expect methods
    // throw when they do not.
    bool IsPunct(const char* p) const { return t_[i_].kind == Token::Punct && t_[i_].text == p; }
    bool TakePunct(const char* p) {
        if (!IsPunct(p)) return false;
        ++i_;
        return true;
    }
    void ExpectPunct(const char* p) {
        if (!TakePunct(p)) Fail(std::string("expected \"") + p + "\", found " + Describe(t_[i_]));
    }
    bool TakeWord(const char* w) {
        if (t_[i_].kind != Token::Word || t_[i_].text != w) return false;
        ++i_;
        return true;
    }
    void ExpectWord(const char* w) {
        if (!TakeWord(w)) Fail(std::string("expected \"") + w + "\", found " + Describe(t_[i_]));
    }
    std::string Word(const char* what) {
        if (t_[i_].kind != Token::Word) Fail(std::string("expected ") + what + ", found " + Describe(t_[i_]));
        return t_[i_++].text;
    }
    std::string Name(const char* what) {
        if (t_[i_].kind != Token::String)
            Fail(std::string("expected ") + what + " in quotes, found " + Describe(t_[i_]));
        if (t_[i_].text.empty()) Fail(std::string(what) + " is empty");
        return t_[i_++].text;
    }
    // The reference stays valid after stepping on, since the token list is never changed.
    const Token& Number(const char* what) {
        if (t_[i_].kind != Token::Number) Fail(std::string("expected ") + what + ", found " + Describe(t_[i_]));
        return t_[i_++];
    }

    const std::vector<Token>& t_;
    const std::string& file_;
    size_t i_ = 0;
    size_t start_ = 0;   // where the declaration being read began
    int paramLine_ = 0;  // where the parameter being read began
};
}  // namespace

const char* miTypeName(MiType t) {
    switch (t) {
    case MiType::Boolean: return "boolean";
    case MiType::Integer: return "integer";
    case MiType::Scalar: return "scalar";
    case MiType::Vector: return "vector";
    case MiType::Color: return "color";
    case MiType::Shader: return "shader";
    case MiType::Material: return "material";
    }
    return "?";
}

// Counts 4-byte components: three for a vector, four for a colour, one for the rest. A shader is
// thus a 4-byte word in the record, not a pointer.
int miTypeSize(MiType t) {
    switch (t) {
    case MiType::Vector: return 12;
    case MiType::Color: return 16;
    default: return 4;
    }
}

// The pointer leads into `params` and is good only while that vector is unchanged; an unknown name
// gives null.
const MiParam* MiDeclaration::param(std::string_view n) const {
    for (const MiParam& p : params)
        if (p.name == n) return &p;
    return nullptr;
}

std::vector<MiDeclaration> parseMiDeclarations(std::string_view text, const std::string& file,
                                               std::vector<std::string>& errors) {
    auto where = [&](int line) { return file + ":" + std::to_string(line) + ": "; };
    std::vector<Failure> bad;
    const std::vector<Token> tokens = Tokens(text, bad);
    for (const Failure& f : bad) errors.push_back(where(f.line) + f.message);
    std::vector<MiDeclaration> out;
    if (!bad.empty()) return out;  // the words cannot be trusted beyond a broken one
    Parser p(tokens, file);
    // Declarations read before or after a broken one are kept, in the order of the text. Text
    // without tokens gives an empty list and no error.
    while (!p.AtEnd()) {
        try {
            out.push_back(p.Declaration());
        } catch (const Failure& f) {
            errors.push_back(where(f.line) + f.message);
            p.Skip();
        }
    }
    return out;
}
}  // namespace host::mray
