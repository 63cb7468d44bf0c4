#pragma once
// Records what the card run pipeline reports, instead of a window.

#include <vector>

#include <QString>

#include "card_frontend/pipeline.h"

namespace mervak_win::tests {

class RecordingReporter final : public RunReporter {
public:
    void report_input_problem(const InputProblem& problem) override { problems.push_back(problem); }
    void report_run_failure(const QString& message, FailedStep step) override {
        failures.push_back(message);
        failed_steps.push_back(step);
    }
    void report_notice(const QString& message) override { notices.push_back(message); }

    std::vector<InputProblem> problems;
    std::vector<QString> failures;
    std::vector<FailedStep> failed_steps;  // one for each failure
    std::vector<QString> notices;
};

}  // namespace mervak_win::tests
