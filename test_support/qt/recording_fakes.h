#pragma once
// Stand-ins that record what a window asks of the platform, so that no test starts a real program
// or waits for a real message box.

#include <cstddef>
#include <map>
#include <vector>

#include <QString>
#include <QStringList>
#include <QTest>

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
    /// is empty, otherwise badly with that sentence. A command that was never started fails the
    /// test, saying which commands were, and false is returned.
    bool finish(std::size_t index, const QString& failure = {}) {
        if (!started(index)) return false;
        if (starts[index].finished) starts[index].finished(failure.isEmpty(), failure);
        return true;
    }
    /// Ends the started command number `index` well, with a notice for the person.
    bool finish_with_notice(std::size_t index, const QString& notice) {
        if (!started(index)) return false;
        if (starts[index].finished) starts[index].finished(true, notice);
        return true;
    }

    std::vector<Start> starts;            // the commands started, in order
    std::map<QString, QString> refusals;  // command line -> why it cannot be started

private:
    bool started(std::size_t index) const {
        if (index < starts.size()) return true;
        QStringList lines;
        for (const Start& start : starts) lines << start.command_line;
        const QString message = QStringLiteral(
                                    "The launcher was asked to end command number %1, which was never "
                                    "started; the started ones are: [%2]")
                                    .arg(index)
                                    .arg(lines.join(QStringLiteral(", ")));
        // Outside a test (a tool or a benchmark showing the windows) there is nobody to tell.
        if (!QTest::currentTestFunction()) qFatal("%s", qPrintable(message));
        QTest::qFail(qPrintable(message), __FILE__, __LINE__);
        return false;
    }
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
