#pragma once
// Stand-ins that record what a window asks of the platform, so that no test starts a real program
// or waits for a real message box.

#include <cstddef>
#include <map>
#include <vector>

#include <QString>
#include <QStringList>

#include "window_kit/launcher.h"
#include "window_kit/message_presenter.h"

namespace test_support {

class RecordingLauncher final : public window_kit::Launcher {
public:
    struct Start {
        QString command_line;
        window_kit::WindowStyle style;
        bool holds_lock;  // the run's lock was handed to the command
        Finished finished;
    };

    [[nodiscard]] bool start(const QString& command_line, window_kit::WindowStyle style,
                             const platform::RunLock* lock, const Finished& finished, QString& err) override {
        if (auto refusal = refusals.find(command_line); refusal != refusals.end()) {
            err = refusal->second;
            return false;
        }
        starts.push_back({command_line, style, lock != nullptr, finished});
        return true;
    }

    /// Ends the started command number `index` as the real launcher would: well when `failure`
    /// is empty, otherwise badly with that sentence.
    void finish(std::size_t index, const QString& failure = {}) {
        if (starts.at(index).finished) starts.at(index).finished(failure.isEmpty(), failure);
    }
    /// Ends the started command number `index` well, with a notice for the person.
    void finish_with_notice(std::size_t index, const QString& notice) {
        if (starts.at(index).finished) starts.at(index).finished(true, notice);
    }

    std::vector<Start> starts;            // the commands started, in order
    std::map<QString, QString> refusals;  // command line -> why it cannot be started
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

    QStringList titles() const {
        QStringList all;
        for (const Message& message : messages) all << message.title;
        return all;
    }
    QStringList texts() const {
        QStringList all;
        for (const Message& message : messages) all << message.text;
        return all;
    }

    std::vector<Message> messages;
};

}  // namespace test_support
