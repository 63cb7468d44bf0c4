#pragma once
// The countdown window: start and target date with the hour offsets of their zones, the check box
// that lets the timer count, and the four-line box that shows the countdown. The boxes are kept
// in "sendral.ini" in the current folder from one start to the next.

#include <QWidget>

#include <iostream>

#include "window_kit/clock.h"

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
    /// time of day; failures of the settings file are written to `errors`. Both must outlive the
    /// window.
    explicit Form1(window_kit::Clock& clock, std::ostream& errors = std::cerr, QWidget* parent = nullptr);

    /// One countdown tick at the clock's current reading: while Check1 is ticked, shows the
    /// countdown of the four boxes in the caption and in Text3, and renews the start date at
    /// midnight. Rejected input and a closed window change nothing. Timer1 calls it once a second.
    void tick();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void load_settings();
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
    std::ostream& errors_;
    bool closed_ = false;
};

}  // namespace sendral
