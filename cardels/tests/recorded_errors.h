#pragma once
// Internal errors kept as "file:line: expression" lines, for tests that check
// a broken precondition is reported, and where from.
#include "cardels/surf/core/InternalErrors.h"
#include <string>
#include <vector>

class RecordedErrors final : public InternalErrors {
public:
    void failed(const char* file, int line, const char* expression) override {
        reports.push_back(std::string(file) + ":" + std::to_string(line) + ": " + expression);
    }
    std::vector<std::string> reports;
};
