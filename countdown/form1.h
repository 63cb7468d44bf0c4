#pragma once
// The countdown window: start and target date with the hour offsets of their zones, the check box
// that lets the timer count, and the four-line box that shows the countdown. The boxes are kept
// in "sendral.ini" in the current folder from one start to the next.

#include <array>
#include <iostream>
#include <string>

#include <QWidget>

#include "countdown/alert_schedule.h"
#include "countdown/notifier.h"
#include "window_kit/clock.h"
#include "window_kit/kept_bytes.h"
#include "window_kit/message_presenter.h"

class QCheckBox;
class QCloseEvent;
class QLineEdit;
class QPlainTextEdit;
class QTimer;

namespace sendral {

class Form1 final : public QWidget {
    Q_OBJECT

public:
    /// Builds the window and loads the boxes from "sendral.ini" in the current folder; when that
    /// file exists the start date becomes today and counting starts. `clock` gives today and the
    /// time of day; failures of the settings file are shown through `presenter` and written to
    /// `errors`; `notifier` tells the person when the target date comes. All must outlive the window.
    Form1(window_kit::Clock& clock, window_kit::MessagePresenter& presenter, Notifier& notifier,
          std::ostream& errors = std::cerr, QWidget* parent = nullptr);

    /// One countdown tick at the clock's current reading: while Check1 is ticked, shows the
    /// countdown of the four boxes in the caption and in Text3, renews the start date at midnight,
    /// and alerts once when the count passes zero. Rejected input and a closed window change
    /// nothing. Timer1 calls it once a second.
    void tick();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void load_settings();
    std::string bytes_of(std::size_t box) const;
    void report(const std::string& failure);
    void fit_countdown_lines();
    void timer_fired();
    void arm_timer();

    QLineEdit* From_Date;
    QLineEdit* From_Time_Offset;
    QLineEdit* To_Date;
    QLineEdit* To_Time_Offset;
    QCheckBox* Check1;
    QPlainTextEdit* Text3;
    // Single-shot, re-armed after every tick for just after the clock's next whole second.
    QTimer* Timer1;

    window_kit::Clock& clock_;
    window_kit::MessagePresenter& presenter_;
    Notifier& notifier_;
    // Counting starts anew whenever Check1 is ticked: a date that came while it was not is no news.
    ZeroWatch zero_;
    std::ostream& errors_;
    // The four input boxes' bytes as loaded, written back unchanged while a box is not edited.
    std::array<window_kit::KeptBytes, 4> kept_;
    // A settings file that could not be read whole is never replaced: it may hold dates that this
    // window never showed.
    bool settings_unread_ = false;
    bool closed_ = false;
};

}  // namespace sendral
