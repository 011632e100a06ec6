#pragma once

// Where the surface code reports its internal errors: broken preconditions,
// never bad user input. The caller hands one in; the plug-in shell's passes
// each report on to the host's assertion service with the source file and
// line. After a report the code goes on with a safe answer.
class InternalErrors {
public:
    virtual ~InternalErrors() = default;
    virtual void failed(const char* file, int line, const char* expression) = 0;
};

// Reports on stderr as "file:line: internal error: expression", for programs
// that run the surface code without a host (measurements, tools).
class StderrInternalErrors final : public InternalErrors {
public:
    void failed(const char* file, int line, const char* expression) override;
};

// Reports to `errors` and answers false, so that callers can write
// `if (!SURFACE_CHECK(errors, cond)) return ...;`.
inline bool reportInternalError(InternalErrors& errors, const char* file, int line, const char* expression) {
    errors.failed(file, line, expression);
    return false;
}

#define SURFACE_CHECK(errors, cond) ((cond) ? true : reportInternalError((errors), __FILE__, __LINE__, #cond))
