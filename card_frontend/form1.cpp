#include "card_frontend/form1.h"

#include <algorithm>
#include <iterator>

#include <QAccessible>
#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMimeData>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QUrl>

#include "card_frontend/form2.h"
#include "card_frontend/program_about.h"
#include "window_kit/geometry.h"
#include "window_kit/message_presenter.h"
#include "window_kit/standard_keys.h"
#include "window_kit/system_colours.h"
#include "window_kit/window_access.h"

namespace mervak_win {

namespace {

// ---- The window's design, in twips from the top-left corner of the client area. ----

constexpr int client_width = 7365;
constexpr int client_height = 3015;
constexpr int inactive_title_text_colour = 19;  // system colour index of the background

constexpr int row_pitch = 360;  // row n's top edge is row_pitch × (n − 1)
constexpr int check_left = 120;
constexpr int check_width = 255;
constexpr int check_height(int row) { return row <= 2 ? 255 : 195; }
constexpr int text_box_height = 285;

struct ColumnDesign {
    QLineEdit* CardRowControls::*box;
    const char* name;  // the box of row n is called name_n
    int left;
    int width;
    const char* text;
    const char* row_1_tooltip;    // read out as the description of the box in every row
    const char* accessible_name;  // %1 is the row number
};

constexpr ColumnDesign card_columns[] = {
    {&CardRowControls::NAME, "NAME", 360, 1695, "Credit Card", "Name of Credit Card (No spaces)",
     "Card %1 name"},
    {&CardRowControls::INTEREST, "INTEREST", 2160, 1575, "Interest", "Interest rate (Ex 9.2)",
     "Card %1 interest rate in percent"},
    {&CardRowControls::DEBT, "DEBT", 3840, 1695, "Debt", "Amount of debt. (Ex. 1500.00)",
     "Card %1 debt in dollars"},
    {&CardRowControls::CHARGE, "CHARGE", 5640, 1695, "Max Chargability",
     "Max amount you can charge to the card.", "Card %1 charge limit in dollars"},
};

const char* const check_accessible_name = "Use card %1";
const char* const check_accessible_description =
    "While ticked, card %1 is part of the plan and its boxes can be filled in";
const char* const separator_accessible_name = "Line between the cards and the budget";

struct LineDesign {
    const char* name;
    int left, top, right;
};

constexpr LineDesign separator{"Line1", 120, 2160, 7320};

struct ControlDesign {
    const char* name;
    int left, top, width, height;
    const char* text;
    const char* tooltip;  // empty: none; read out as the control's description
    const char* accessible_name;
    const char* accessible_description = "";  // for a control without a tooltip
};

// In tab order, after the card rows.
constexpr ControlDesign budget_boxes[] = {
    {"Payments", 120, 2280, 1935, text_box_height, "Payment Per Month", "", "Monthly payment",
     "The amount paid on all cards together each month, in dollars"},
    {"High_debts", 2160, 2280, 1575, text_box_height, "Amount for High Debts",
     "Amount of your payment to be a high debt cache", "Part of the monthly payment for high debts"},
    {"High_priority", 3840, 2280, 1695, text_box_height, "Amount for High Priority",
     "Amount of your payment to be a High Priority cache",
     "Part of the monthly payment for high-priority cards"},
};

// The names begin with the captions, so that what a person sees is what they can ask for by voice.
constexpr ControlDesign buttons[] = {
    {"GO", 5640, 2280, 1695, 735, "GO", "Let it go to work!", "GO: work out the payoff plan and show it"},
    {"howto_read", 120, 2640, 1935, 375, "How to Read the output", "The output text explained",
     "How to Read the output"},
    {"help_high_debts", 2160, 2640, 1575, 375, "High Debts?", "What's a High Debt?", "High Debts? Explained"},
    {"help_high_priority", 3840, 2640, 1695, 375, "High Priority?", "What's a High Priority?",
     "High Priority? Explained"},
};

const char* const window_caption = "Quillaby";

struct HelpText {
    const char* title;
    const char* text;
};

// The thresholds say what the engine does: a debt above 500.00 and a month's interest above 5.00
// qualify, exactly 500.00 and 5.00 do not.
constexpr HelpText high_debts_help{
    "High Debts - Explained",
    "High Debts are determined if they are above $500.00. if so, this amount is divided by ALL that qualify. "
    "If none qualify, it pools back with the main pool. In this way, the payments can be divided to pay off "
    "larger sums and help avoid longer terms of interest and loss of money."};

constexpr HelpText high_priority_help{
    "High Priority - Explained",
    "High Priority, is determined merely if the interest returned from this (or any) month is above $5.00. "
    "The "
    "High Priority, is divided to all that qualify for this. If none qualify, it pools back with the main "
    "pool. "
    "This is to help reduce your debts to under $5 interest per each, if it's not a high priority, it will "
    "probably be paid off very soon."};

template <std::size_t N>
const ControlDesign& design_of(const ControlDesign (&table)[N], const char* name) {
    return *std::find_if(std::begin(table), std::end(table),
                         [name](const ControlDesign& design) { return qstrcmp(design.name, name) == 0; });
}

void set_tooltip(QWidget& control, const char* tooltip) {
    if (*tooltip != '\0') control.setToolTip(QString::fromUtf8(tooltip));
}

void set_accessible(QWidget& control, const ControlDesign& design) {
    control.setAccessibleName(QString::fromUtf8(design.accessible_name));
    if (*design.accessible_description != '\0')
        control.setAccessibleDescription(QString::fromUtf8(design.accessible_description));
}

QLineEdit* add_text_box(QWidget& window, const QString& name, int left, int top, int width,
                        const char* text) {
    auto* box = new window_kit::SelectingLineEdit(QString::fromUtf8(text), &window);
    box->setObjectName(name);
    box->setCursorPosition(0);  // a text longer than the box shows its beginning
    window_kit::place(*box, left, top, width, text_box_height);
    return box;
}

QLineEdit* add_text_box(QWidget& window, const ControlDesign& design) {
    QLineEdit* box = add_text_box(window, QString::fromUtf8(design.name), design.left, design.top,
                                  design.width, design.text);
    set_tooltip(*box, design.tooltip);
    set_accessible(*box, design);
    return box;
}

QPushButton* add_button(QWidget& window, const ControlDesign& design) {
    auto* button = new QPushButton(QString::fromUtf8(design.text), &window);
    button->setObjectName(QString::fromUtf8(design.name));
    window_kit::place(*button, design.left, design.top, design.width, design.height);
    set_tooltip(*button, design.tooltip);
    set_accessible(*button, design);
    window_kit::press_on_enter(*button);
    return button;
}

}  // namespace

Form1::Form1(window_kit::Launcher& launcher, window_kit::MessagePresenter& presenter, QWidget* parent)
    : QWidget(parent),
      presenter_(presenter),
      pipeline_(launcher, *this),
      background_(window_kit::system_colour(inactive_title_text_colour)) {
    window_kit::expose_as_window(*this);
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromUtf8(window_caption));
    window_kit::set_fixed_client_size(*this, client_width, client_height, true);

    QList<QWidget*> tab_order;
    add_card_rows(tab_order);
    add_budget_and_buttons(tab_order);
    for (qsizetype i = 1; i < tab_order.size(); ++i) setTabOrder(tab_order[i - 1], tab_order[i]);

    connect(GO, &QPushButton::clicked, this, &Form1::GO_click);
    connect(howto_read, &QPushButton::clicked, this, &Form1::howto_read_click);
    connect(help_high_debts, &QPushButton::clicked, this, &Form1::help_high_debts_click);
    connect(help_high_priority, &QPushButton::clicked, this, &Form1::help_high_priority_click);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(pattern_interval_ms);
    connect(Timer1, &QTimer::timeout, this, &Form1::tick_pattern);
    Timer1->start();

    new window_kit::FocusRing(*this);
    window_kit::install_standard_keys(*this, program_about(), window_kit::WindowRole::main);
    add_file_keys();
    refresh_rows();
    rows_[0].Check->setFocus();
}

// Ctrl+S and Ctrl+O, a file dropped on the window, and Ctrl+Z after an open. A change of any box or
// check box ends what Ctrl+Z can bring back: it would be lost with the open undone.
void Form1::add_file_keys() {
    const auto add = [this](QKeySequence::StandardKey key, void (Form1::*action)()) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, action);
    };
    add(QKeySequence::Save, &Form1::save_cards);
    add(QKeySequence::Open, &Form1::open_cards);
    setAcceptDrops(true);
    for (QLineEdit* box : findChildren<QLineEdit*>()) {
        box->installEventFilter(this);
        connect(box, &QLineEdit::textEdited, this, [this] { before_open_.reset(); });
    }
    for (const CardRowControls& row : rows_)
        connect(row.Check, &QCheckBox::clicked, this, [this] { before_open_.reset(); });
}

// The six card rows, each a check box and the four boxes of the card.
void Form1::add_card_rows(QList<QWidget*>& tab_order) {
    for (int n = 1; n <= card_row_count; ++n) {
        CardRowControls& row = rows_[static_cast<std::size_t>(n - 1)];
        const int top = row_pitch * (n - 1);
        row.Check = new QCheckBox(this);
        row.Check->setObjectName(QStringLiteral("Check%1").arg(n));
        row.Check->setChecked(n == 1);
        row.Check->setAccessibleName(QString::fromUtf8(check_accessible_name).arg(n));
        row.Check->setAccessibleDescription(QString::fromUtf8(check_accessible_description).arg(n));
        window_kit::place(*row.Check, check_left, top, check_width, check_height(n));
        connect(row.Check, &QCheckBox::clicked, this, &Form1::refresh_rows);
        tab_order << row.Check;
        for (const ColumnDesign& column : card_columns) {
            QLineEdit* box =
                add_text_box(*this, QStringLiteral("%1_%2").arg(QLatin1String(column.name)).arg(n),
                             column.left, top, column.width, column.text);
            if (n == 1) set_tooltip(*box, column.row_1_tooltip);
            box->setAccessibleName(QString::fromUtf8(column.accessible_name).arg(n));
            box->setAccessibleDescription(QString::fromUtf8(column.row_1_tooltip));
            row.*column.box = box;
            tab_order << box;
        }
    }
}

// Below the separator line: the budget boxes and the four buttons.
void Form1::add_budget_and_buttons(QList<QWidget*>& tab_order) {
    Line1 = new window_kit::Separator(this);  // sunken: it shows on any background colour
    Line1->setObjectName(QString::fromUtf8(separator.name));
    Line1->setAccessibleName(QString::fromUtf8(separator_accessible_name));
    window_kit::place(*Line1, separator.left, separator.top, separator.right - separator.left,
                      2 * window_kit::twips_per_pixel);

    Payments = add_text_box(*this, design_of(budget_boxes, "Payments"));
    High_debts = add_text_box(*this, design_of(budget_boxes, "High_debts"));
    High_priority = add_text_box(*this, design_of(budget_boxes, "High_priority"));
    GO = add_button(*this, design_of(buttons, "GO"));
    howto_read = add_button(*this, design_of(buttons, "howto_read"));
    help_high_debts = add_button(*this, design_of(buttons, "help_high_debts"));
    help_high_priority = add_button(*this, design_of(buttons, "help_high_priority"));
    tab_order << Payments << High_debts << High_priority << GO << howto_read << help_high_debts
              << help_high_priority;
}

Form1::~Form1() {
    // The explanation window has no parent, so that it can outlive this one on screen; it must not
    // outlive the program's last window.
    delete Form2_.data();
    delete plan_window_.data();
}

Form2* Form1::explanation_window() const { return Form2_.data(); }

card_plan::PlanInputs Form1::plan_inputs() const {
    card_plan::PlanInputs inputs;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const CardRowControls& row = rows_[i];
        inputs.rows[i] = {row.Check->isChecked(), row.NAME->text().toStdString(),
                          row.INTEREST->text().toStdString(), row.DEBT->text().toStdString(),
                          row.CHARGE->text().toStdString()};
    }
    inputs.payments = Payments->text().toStdString();
    inputs.high_priority = High_priority->text().toStdString();
    inputs.high_debts = High_debts->text().toStdString();
    return inputs;
}

void Form1::refresh_rows() {
    // Every row follows its own check box, whichever box was clicked; texts are kept.
    for (const CardRowControls& row : rows_) {
        const bool ticked = row.Check->isChecked();
        for (QLineEdit* box : {row.NAME, row.INTEREST, row.DEBT, row.CHARGE}) box->setEnabled(ticked);
    }
}

void Form1::GO_click() {
    const card_plan::PlanInputs inputs = plan_inputs();
    // A click while a run is under way is refused; its report stays that run's.
    if (!pipeline_.busy()) running_source_ = PlanSource{card_plan::answer_stream(inputs), inputs};
    pipeline_.run(inputs);
}

void Form1::howto_read_click() {
    if (!Form2_) {
        Form2_ = new Form2;
        window_kit::install_standard_keys(*Form2_, program_about(), window_kit::WindowRole::secondary);
    }
    Form2_->setWindowState(Form2_->windowState() & ~Qt::WindowMinimized);
    Form2_->show();
    Form2_->raise();
    Form2_->activateWindow();
}

void Form1::help_high_debts_click() {
    presenter_.show_message(this, QString::fromUtf8(high_debts_help.title),
                            QString::fromUtf8(high_debts_help.text));
}

void Form1::help_high_priority_click() {
    presenter_.show_message(this, QString::fromUtf8(high_priority_help.title),
                            QString::fromUtf8(high_priority_help.text));
}

QLineEdit* Form1::box_at(BoxRef where) const {
    if (where.row >= 1 && where.row <= card_row_count) {
        const CardRowControls& row = rows_[static_cast<std::size_t>(where.row - 1)];
        switch (where.box) {
            case Box::name:
                return row.NAME;
            case Box::rate:
                return row.INTEREST;
            case Box::debt:
                return row.DEBT;
            case Box::limit:
                return row.CHARGE;
            default:
                break;
        }
    }
    switch (where.box) {
        case Box::payments:
            return Payments;
        case Box::high_priority:
            return High_priority;
        case Box::high_debts:
            return High_debts;
        default:
            return nullptr;
    }
}

void Form1::report_input_problem(const InputProblem& problem) {
    presenter_.show_message(this, QString::fromUtf8(window_caption), problem.message);
    // The box gets the focus with its whole text selected, ready to be typed over, whether the
    // window is still active or is activated again only once a real message box has gone.
    if (QLineEdit* box = box_at(problem.where)) {
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
    }
}

void Form1::report_run_failure(const QString& message, FailedStep step) {
    // A batch run that failed leaves no report: the plan window keeps its plan but must not pass
    // it off as this run's. A click refused before anything ran leaves its plan the last one, and
    // a failed viewer comes after the plan window has read this run's report.
    if (step == FailedStep::batch && plan_window_ && plan_window_->plan())
        plan_window_->show_previous(message);
    presenter_.show_message(this, QString::fromUtf8(window_caption), message);
}

void Form1::report_notice(const QString& message) {
    presenter_.show_message(this, QString::fromUtf8(window_caption), message);
}

void Form1::report_ready() {
    // The same window shows each run's plan; placed beside this one when it first opens.
    const bool first = !plan_window_;
    if (first) plan_window_ = new PlanWindow(save_chooser_, presenter_);
    plan_window_->show_report("out.txt", running_source_);
    if (first) {
        // Wholly on this window's screen, where each of its controls can be reached, shrunk to fit
        // it where it must be (at 200 % a 1000-pixel-high screen has room for 480 pixels); beside
        // this window, or elsewhere that leaves GO free. Its frame, not yet made, is taken to be as
        // wide as this window's.
        const QSize frame = frameGeometry().size() - geometry().size();
        const QRect available = screen()->availableGeometry();
        plan_window_->resize(window_kit::fit_within(plan_window_->size() + frame,
                                                    plan_window_->minimumSizeHint() + frame, available) -
                             frame);
        const QRect go(GO->mapToGlobal(QPoint(0, 0)), GO->size());
        plan_window_->move(
            window_kit::place_clear_of(frameGeometry(), go, plan_window_->size() + frame, available, 8));
    }
    plan_window_->setWindowState(plan_window_->windowState() & ~Qt::WindowMinimized);
    plan_window_->show();
    plan_window_->raise();
}

namespace {

QString text_of(const std::string& text) { return QString::fromStdString(text); }

// The one local file of a drag, if it carries one.
std::optional<QString> dragged_file(const QMimeData* mime) {
    if (mime == nullptr || !mime->hasUrls() || mime->urls().size() != 1 ||
        !mime->urls().front().isLocalFile())
        return std::nullopt;
    return mime->urls().front().toLocalFile();
}

}  // namespace

card_plan::CardFile Form1::cards() const {
    const card_plan::PlanInputs inputs = plan_inputs();
    card_plan::CardFile file;
    file.rows.assign(inputs.rows.begin(), inputs.rows.end());
    file.payments = inputs.payments;
    file.high_priority = inputs.high_priority;
    file.high_debts = inputs.high_debts;
    return file;
}

void Form1::show_cards(const card_plan::CardFile& file) {
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const card_plan::CardRow row = i < file.rows.size() ? file.rows[i] : card_plan::CardRow{};
        rows_[i].Check->setChecked(row.ticked);
        const std::pair<QLineEdit*, const std::string*> boxes[] = {{rows_[i].NAME, &row.name},
                                                                   {rows_[i].INTEREST, &row.rate},
                                                                   {rows_[i].DEBT, &row.debt},
                                                                   {rows_[i].CHARGE, &row.limit}};
        for (const auto& [box, text] : boxes) box->setText(text_of(*text));
    }
    const std::pair<QLineEdit*, const std::optional<std::string>*> budget[] = {
        {Payments, &file.payments}, {High_priority, &file.high_priority}, {High_debts, &file.high_debts}};
    for (const auto& [box, text] : budget)
        if (*text) box->setText(text_of(**text));
    // A text longer than its box shows its beginning, as at the start.
    for (QLineEdit* box : findChildren<QLineEdit*>()) box->setCursorPosition(0);
    refresh_rows();
}

void Form1::save_cards() {
    const std::optional<QString> path = file_chooser_->save_path(this);
    if (!path) return;
    std::string err;
    if (!card_plan::write_card_file(std::filesystem::path(path->toStdU16String()), cards(), err))
        presenter_.show_message(this, QString::fromUtf8(window_caption),
                                QStringLiteral("The cards could not be saved.\n\n%1").arg(text_of(err)));
}

void Form1::open_cards() {
    if (const std::optional<QString> path = file_chooser_->open_path(this)) open_file(*path);
}

bool Form1::open_file(const QString& path) {
    card_plan::CardFile file;
    std::string err;
    if (!card_plan::read_card_file(std::filesystem::path(path.toStdU16String()), file, err)) {
        presenter_.show_message(this, QString::fromUtf8(window_caption),
                                QStringLiteral("The cards could not be opened; the window keeps what it "
                                               "had.\n\n%1")
                                    .arg(text_of(err)));
        return false;
    }
    card_plan::CardFile before = cards();
    show_cards(file);
    before_open_ = std::move(before);
    const auto ticked = std::count_if(file.rows.begin(), file.rows.end(),
                                      [](const card_plan::CardRow& row) { return row.ticked; });
    opened_text_ =
        QStringLiteral("Opened %1 %2 from %3")
            .arg(ticked)
            .arg(ticked == 1 ? QStringLiteral("card") : QStringLiteral("cards"), QFileInfo(path).fileName());
    // Heard at once, wherever the focus is: a change of the window's description is read out.
    setAccessibleDescription(opened_text_);
    QAccessibleEvent changed(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
    return true;
}

bool Form1::undo_open() {
    if (!before_open_) return false;
    const card_plan::CardFile before = std::move(*before_open_);
    before_open_.reset();
    show_cards(before);
    return true;
}

void Form1::dragEnterEvent(QDragEnterEvent* event) {
    if (dragged_file(event->mimeData())) event->acceptProposedAction();
}

void Form1::dropEvent(QDropEvent* event) {
    const std::optional<QString> path = dragged_file(event->mimeData());
    if (!path) return;
    event->acceptProposedAction();
    open_file(*path);
}

void Form1::keyPressEvent(QKeyEvent* event) {
    // A check box or button passes on a Ctrl+Z that it has no use for.
    if (event->matches(QKeySequence::Undo) && undo_open()) return;
    QWidget::keyPressEvent(event);
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box == nullptr) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::KeyPress:
            // A box undoes its own typing first; a box with nothing to undo lets Ctrl+Z undo the open.
            if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::Undo) && !box->isUndoAvailable())
                return undo_open();
            break;
        case QEvent::DragEnter:
        case QEvent::DragMove:
            // A file dropped on a box opens it, rather than putting its name into the box.
            if (dragged_file(static_cast<QDropEvent*>(event)->mimeData())) {
                static_cast<QDropEvent*>(event)->acceptProposedAction();
                return true;
            }
            break;
        case QEvent::Drop:
            if (dragged_file(static_cast<QDropEvent*>(event)->mimeData())) {
                dropEvent(static_cast<QDropEvent*>(event));
                return true;
            }
            break;
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

void Form1::tick_pattern() {
    shown_pattern_ = pattern_sequence_.next_k();
    // Painted at once rather than scheduled, so that paintEvent can tell this paint from the
    // window being drawn afresh for any other reason.
    drawing_tick_ = true;
    repaint();
    drawing_tick_ = false;
}

void Form1::paintEvent(QPaintEvent* event) {
    // The pattern is not kept: a repaint of the whole window for any reason but a tick (being
    // shown again, a theme change, ...) shows the plain background. Partial repaints under the
    // child controls keep it, so that a button's hover does not punch holes into it.
    if (!drawing_tick_ && event->rect().contains(rect())) shown_pattern_.reset();
    QPainter painter(this);
    painter.fillRect(event->rect(), background_);
    // Drawn for the device pixels of the window's screen, so that a scaled screen shows it sharp.
    if (shown_pattern_)
        painter.drawImage(0, 0, pattern_cache_.image(*shown_pattern_, size(), devicePixelRatioF()));
}

}  // namespace mervak_win
