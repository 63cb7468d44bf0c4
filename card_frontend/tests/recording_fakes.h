#pragma once
// Stand-ins that record what the front-end asks of the platform, so that no test starts a real
// program or waits for a real message box.

#include "card_frontend/pipeline.h"
#include "window_kit/launcher.h"
#include "window_kit/message_presenter.h"

#include <QString>

#include <map>
#include <vector>

namespace mervak_win::testing {

class RecordingLauncher final : public window_kit::Launcher {
public:
    struct Start {
        QString command_line;
        platform::WindowStyle style;
        Finished finished;
    };

    QString start(const QString& command_line, platform::WindowStyle style, Finished finished = {}) override {
        if (auto refusal = refusals.find(command_line); refusal != refusals.end()) return refusal->second;
        starts.push_back({command_line, style, std::move(finished)});
        return {};
    }

    /// Ends the started command number `index` as the real launcher would.
    void finish(std::size_t index, const QString& failure = {}) {
        if (starts.at(index).finished) starts.at(index).finished(failure);
    }

    std::vector<Start> starts;
    std::map<QString, QString> refusals;  // command line -> why it cannot be started
};

class RecordingReporter final : public RunReporter {
public:
    void report_input_problem(const InputProblem& problem) override { problems.push_back(problem); }
    void report_run_failure(const QString& message) override { failures.push_back(message); }

    std::vector<InputProblem> problems;
    std::vector<QString> failures;
};

class RecordingPresenter final : public window_kit::MessagePresenter {
public:
    struct Message {
        QWidget* parent;
        QString title;
        QString text;
    };

    void show_message(QWidget* parent, const QString& title, const QString& text) override {
        messages.push_back({parent, title, text});
    }

    std::vector<Message> messages;
};

}  // namespace mervak_win::testing
