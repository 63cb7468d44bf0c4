#include "countdown/form1.h"

#include <chrono>
#include <iterator>
#include <string>

#include <QCheckBox>
#include <QCloseEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTimer>
#include <QtMath>

#include "countdown/countdown.h"
#include "countdown/settings.h"
#include "countdown/tick_schedule.h"
#include "window_kit/file_text.h"
#include "window_kit/geometry.h"
#include "window_kit/standard_keys.h"
#include "window_kit/window_access.h"

namespace sendral {

namespace {

constexpr int client_width = 4815;
constexpr int client_height = 990;
// The design's boxes are 19 pixels high, the check box 153 wide and Text3 65 high, made for a small
// system font; at this size the check box caption fits and Text3 shows its four lines with room
// for a countdown long enough to wrap onto a fifth. Pixels, not points, as the design is in pixels.
constexpr int font_pixel_size = 10;
const QString design_caption = QStringLiteral("Sendral - 0");
const window_kit::ProgramAbout about{
    QStringLiteral("sendral"), QStringLiteral("Counts down the days and hours to a date, once a second.")};
// The caption changes with every tick; a message is titled with the program's name alone.
const QString message_title = QStringLiteral("Sendral");
const QString date_placeholder = QStringLiteral("MM/DD/YYYY");
const QString offset_placeholder = QStringLiteral("0");
constexpr char design_box_text[] = "Weeks:\r\nDays:\r\nTotal Days:\r\nTime Countdown:\r\n";

// The design in twips, in tab order, with the name a screen reader gives each control (the
// tooltip is its description). The check box's name begins with its caption, so that what a person
// sees is what they can ask for by voice.
constexpr window_kit::Placement design[] = {
    {"From_Date", 0, 0, 1575, 285, "Month/Day/Year - Starting date", "Start date, month/day/year", ""},
    {"From_Time_Offset", 1560, 0, 735, 285, "FROM TimeZone", "Start date's time zone, hours from UTC", ""},
    {"To_Date", 0, 240, 1575, 285, "Month/Day/Year - Date we wait till", "Target date, month/day/year", ""},
    {"To_Time_Offset", 1560, 240, 735, 285, "TO TimeZone", "Target date's time zone, hours from UTC", ""},
    {"Check1", 0, 600, 2295, 255, "Activate me, i update every second!",
     "Activate Controls / Minute: count down every second", ""},
    {"Text3", 2400, 0, 2415, 975, "I tell you all your basic information", "Countdown", ""},
};

// The computation and the design join lines with CR LF, while the text box separates its lines
// with LF and gives them back that way; converting here keeps what is shown equal to what is read
// back, whatever the widget would make of a CR.
QString shown_lines(const std::string& text) {
    return QString::fromUtf8(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

std::chrono::year_month_day calendar_date(const QDate& date) {
    return std::chrono::year_month_day{std::chrono::year{date.year()},
                                       std::chrono::month{static_cast<unsigned>(date.month())},
                                       std::chrono::day{static_cast<unsigned>(date.day())}};
}

}  // namespace

Form1::Form1(window_kit::Clock& clock, window_kit::MessagePresenter& presenter, Notifier& notifier,
             std::ostream& errors, QWidget* parent)
    : QWidget(parent),
      From_Date(new window_kit::SelectingLineEdit(date_placeholder, this)),
      From_Time_Offset(new window_kit::SelectingLineEdit(offset_placeholder, this)),
      To_Date(new window_kit::SelectingLineEdit(date_placeholder, this)),
      To_Time_Offset(new window_kit::SelectingLineEdit(offset_placeholder, this)),
      Check1(new QCheckBox(QStringLiteral("Activate Controls / Minute"), this)),
      Text3(new QPlainTextEdit(shown_lines(design_box_text), this)),
      Timer1(new QTimer(this)),
      clock_(clock),
      presenter_(presenter),
      notifier_(notifier),
      errors_(errors) {
    window_kit::expose_as_window(*this);
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(design_caption);
    QFont small_font = font();
    small_font.setPixelSize(font_pixel_size);
    setFont(small_font);
    window_kit::set_fixed_client_size(*this, client_width, client_height, false);

    Text3->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text3->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab walks on to the next control, as the tab order promises, instead of typing a tab.
    Text3->setTabChangesFocus(true);

    QWidget* const controls[] = {From_Date, From_Time_Offset, To_Date, To_Time_Offset, Check1, Text3};
    static_assert(std::size(controls) == std::size(design));
    window_kit::place_in_tab_order(controls, design);
    fit_countdown_lines();
    new window_kit::FocusRing(*this);
    window_kit::install_standard_keys(*this, about, window_kit::WindowRole::main);

    connect(Check1, &QCheckBox::toggled, this, [this] { zero_.forget(); });
    load_settings();

    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setTimerType(Qt::PreciseTimer);
    connect(Timer1, &QTimer::timeout, this, &Form1::timer_fired);
    arm_timer();
}

void Form1::load_settings() {
    std::optional<std::vector<std::string>> lines;
    std::string failure;
    if (!read_countdown_settings({}, &lines, failure)) {
        settings_unread_ = true;
        report(failure + " It is left as it is: the boxes will not be saved in it when the window closes.");
        return;
    }
    if (!lines) return;

    QLineEdit* const boxes[] = {From_Date, From_Time_Offset, To_Date, To_Time_Offset};
    for (std::size_t i = 0; i < lines->size(); ++i) {
        boxes[i]->setText(window_kit::text_from_file((*lines)[i]));
        kept_[i] = {boxes[i]->text(), (*lines)[i]};
    }
    // The stored start date is stale by the next start; counting always starts from today.
    From_Date->setText(QString::fromStdString(date_text(calendar_date(clock_.now().date()))));
    Check1->setChecked(true);
}

// Texts travel between the boxes, the settings file and the computation as UTF-8, as the file holds
// them (window_kit/file_text.h).
std::string Form1::bytes_of(std::size_t box) const {
    const QLineEdit* const boxes[] = {From_Date, From_Time_Offset, To_Date, To_Time_Offset};
    return kept_[box].for_text(boxes[box]->text(), window_kit::text_for_file);
}

void Form1::report(const std::string& failure) {
    // Standard error keeps it too, for whoever started the window from a terminal.
    errors_ << "sendral: " << failure << '\n' << std::flush;
    presenter_.show_message(this, message_title, QString::fromUtf8(failure));
}

void Form1::fit_countdown_lines() {
    // The design's height holds the four lines in a small system font. A face with more line
    // spacing at the same pixel size (wine's stand-in for the dialog font, say) would cut the
    // countdown line at the bottom, so Text3 and the window grow by what the four lines need.
    const int needed = 4 * Text3->fontMetrics().lineSpacing() +
                       2 * qCeil(Text3->document()->documentMargin()) + 2 * Text3->frameWidth();
    const int missing = needed - Text3->height();
    if (missing <= 0) return;
    Text3->resize(Text3->width(), needed);
    setFixedSize(width(), height() + missing);
}

void Form1::tick() {
    if (closed_ || !Check1->isChecked()) return;

    // One reading for the whole tick, so the renewed date and the time of day belong together.
    const QDateTime now = clock_.now();
    const QTime time = now.time();
    const CountdownInput input{
        bytes_of(0), bytes_of(1), bytes_of(2), bytes_of(3), {time.hour(), time.minute(), time.second()}};
    const CountdownResult result = compute_countdown(input);
    if (!result.accepted) return;

    const std::string today = date_text(calendar_date(now.date()));
    if (result.renew_start) From_Date->setText(QString::fromStdString(today));
    setWindowTitle(QString::fromUtf8(result.caption));
    Text3->setPlainText(shown_lines(result.box_text));
    if (zero_.passed(input, seconds_to_zero(input, result, today))) {
        const AlertText text = alert_text(input);
        notifier_.notify(*this, {QString::fromUtf8(text.summary), QString::fromUtf8(text.body)});
    }
}

void Form1::timer_fired() {
    tick();
    arm_timer();
}

void Form1::arm_timer() {
    if (closed_) return;
    Timer1->start(milliseconds_to_next_second(clock_.now().time().msec()));
}

void Form1::closeEvent(QCloseEvent* event) {
    // The file must hold what the window showed when it closed.
    closed_ = true;
    Timer1->stop();
    std::string failure;
    // There is nothing the user could do about it in the window, so the close goes ahead.
    if (!settings_unread_ &&
        !write_countdown_settings({bytes_of(0), bytes_of(1), bytes_of(2), bytes_of(3)}, {}, failure))
        report(failure + " The boxes were not saved; the settings file is as it was.");
    event->accept();
}

}  // namespace sendral
