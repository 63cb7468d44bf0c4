#include "fitness_frontend/form1.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTextCursor>
#include <QThread>
#include <QUrl>

#include "fitness_frontend/editor_text.h"
#include "fitness_frontend/program_about.h"
#include "fitness_frontend/scoring_run.h"
#include "fitness_scores/files.h"
#include "fitness_scores/roster_csv.h"
#include "fitness_scores/scores_csv.h"
#include "window_kit/geometry.h"
#include "window_kit/standard_keys.h"
#include "window_kit/window_access.h"

namespace vemo_gui {

namespace {

const QString caption = QStringLiteral("Simple VEMO calculator");
constexpr char initial_roster[] = "Ted 23 M 45 45 14 20\r\n";

// The design in twips, in tab order, with what a screen reader says of each control. The names
// begin with the captions, so that what a person sees is what they can ask for by voice.
constexpr int client_width = 7815;
constexpr int client_height = 2730;
// Text1's tooltip is the design's own, set with the box; without a description a screen reader
// reads the tooltip.
constexpr window_kit::Placement design[] = {
    {"Text1", 0, 0, 7815, 2055, "", "Roster, one person per line", ""},
    {"Command1", 1560, 2160, 6135, 495, "", "Full Calculate to Notepad",
     "Scores the roster and shows the report in the text viewer"},
    {"Check1", 120, 2160, 1095, 255, "", "Max at 100 points per event",
     "Caps the points of every event at 100"},
};

// The one local file of a drag, if it brings exactly one.
std::optional<QString> dropped_file(const QMimeData* mime) {
    if (mime == nullptr || !mime->hasUrls() || mime->urls().size() != 1) return std::nullopt;
    const QUrl url = mime->urls().front();
    if (!url.isLocalFile()) return std::nullopt;
    return url.toLocalFile();
}

}  // namespace

std::optional<QString> DialogOpenChooser::choose(QWidget* parent) {
    const QString path = QFileDialog::getOpenFileName(
        parent, QStringLiteral("Open a roster"), {},
        QStringLiteral("Spreadsheet CSV files (*.csv *.tsv *.txt);;All files (*)"));
    if (path.isEmpty()) return std::nullopt;
    return path;
}

/// What the reading of a roster file brought back to the window's thread.
struct Form1::Imported {
    bool read = false;              // the file was read as a roster
    fitness_scores::CsvRoster csv;  // the box's text, UTF-8 with CR LF, and what was done to make it
    std::string err;                // why not, naming the file
};

Form1::Form1(window_kit::Launcher& launcher, window_kit::MessagePresenter& presenter, std::ostream& errors,
             QWidget* parent)
    : QWidget(parent),
      Text1(new window_kit::SelectingPlainTextEdit(this)),
      Command1(new QPushButton(QStringLiteral("Full Calculate to Notepad"), this)),
      Check1(new QCheckBox(QStringLiteral("Max at 100"), this)),
      run_(launcher),
      presenter_(presenter),
      errors_(errors) {
    window_kit::expose_as_window(*this);
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(caption);
    window_kit::set_fixed_client_size(*this, client_width, client_height, false);

    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab walks the controls, as the tab order promises, instead of typing a tab into the roster.
    Text1->setTabChangesFocus(true);
    Text1->setToolTip(QStringLiteral(
        "Example. (Ted 23 M 45 45 14 20) (Name, Age, Sex, Pushups, Situps, Minutes, Seconds)"));

    QWidget* const controls[] = {Text1, Command1, Check1};
    static_assert(std::size(controls) == std::size(design));
    window_kit::place_in_tab_order(controls, design);
    window_kit::press_on_enter(*Command1);
    new window_kit::FocusRing(*this);
    window_kit::install_standard_keys(*this, program_about(), window_kit::WindowRole::main);

    // The design was drawn for a narrower font than desktops use today. Rather than cut off its
    // caption, the check box takes what it needs of the free strip up to the button (its size hint
    // ends in blank padding, so touching the button's edge would still look apart).
    const int room = Command1->x() - 1 - Check1->x();
    Check1->resize(std::max(Check1->width(), std::min(Check1->sizeHint().width(), room)), Check1->height());

    connect(Command1, &QPushButton::clicked, this, &Form1::run_scorer);
    // A roster from a spreadsheet: Ctrl+O, or its file dropped on the box.
    connect(new QShortcut(QKeySequence::Open, this), &QShortcut::activated, this, &Form1::open_roster);
    Text1->viewport()->installEventFilter(this);

    std::optional<std::string> saved;
    std::string load_failure;
    const bool loaded = fitness_scores::load_settings({}, &saved, load_failure);
    set_roster_text(saved.value_or(initial_roster));
    // The example is there to be typed over; a roster of the user's own is kept whole when the
    // focus comes back to it, as one click would otherwise have a keystroke replace all of it.
    Text1->select_only_while([this] { return roster_text() == initial_roster; });
    if (!loaded) {
        settings_unread_ = true;
        report(QString::fromLocal8Bit(load_failure) +
               QStringLiteral(
                   " It is left as it is: the roster will not be saved in it when the window closes."));
    }
}

std::string Form1::roster_text() const { return kept_.for_text(Text1->toPlainText(), file_text); }

void Form1::set_roster_text(const std::string& text) {
    Text1->setPlainText(editor_text(text));
    kept_ = {Text1->toPlainText(), text};
}

Form1::~Form1() {
    for (QThread* thread : {import_thread_, scores_thread_}) {
        if (thread == nullptr) continue;
        thread->wait();
        delete thread;
    }
    delete scores_window_.data();
}

void Form1::off_thread(QThread*& thread, std::function<void()> work, std::function<void()> done) {
    thread = QThread::create(std::move(work));
    connect(thread, &QThread::finished, this, [this, &thread, done = std::move(done)] {
        thread->deleteLater();
        thread = nullptr;
        done();
    });
    thread->start();
}

void Form1::open_roster() {
    if (importing()) return;
    if (const std::optional<QString> path = open_chooser_->choose(this)) import_roster(*path);
}

void Form1::import_roster(const QString& path) {
    if (importing()) return;
    Text1->setReadOnly(true);
    auto imported = std::make_shared<Imported>();
    const std::filesystem::path file(QDir::toNativeSeparators(path).toStdU16String());
    // A file of megabytes takes a moment to read and take apart; the window keeps answering.
    auto work = [imported, file] {
        imported->read = fitness_scores::read_roster_csv(file, imported->csv, imported->err);
    };
    off_thread(import_thread_, std::move(work), [this, path, imported] {
        Text1->setReadOnly(false);
        take_imported(path, *imported);
    });
}

void Form1::take_imported(const QString& path, const Imported& imported) {
    const QString shown_path = QDir::toNativeSeparators(path);
    if (!imported.read) {
        report(QString::fromLocal8Bit(imported.err) + QStringLiteral(" The roster box keeps what it had."));
        return;
    }
    // What was done beyond taking the rows as they are (an encoding guessed, names joined, absent
    // persons left out) is said, so that nobody takes the box for the file unchanged.
    const QString notes = QString::fromUtf8(fitness_scores::csv_roster_notes(imported.csv));
    if (imported.csv.persons == 0) {
        report(
            QStringLiteral("\"%1\" holds no person below its header row. The roster box keeps what it had.")
                .arg(shown_path) +
            (notes.isEmpty() ? QString() : QLatin1Char(' ') + notes));
        return;
    }
    QString text = QString::fromUtf8(imported.csv.roster);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Through the cursor rather than anew, so that Ctrl+Z brings back the roster it replaced.
    QTextCursor cursor(Text1->document());
    cursor.select(QTextCursor::Document);
    cursor.insertText(text);
    if (!notes.isEmpty())
        report(QStringLiteral("%1 read from \"%2\" into the roster box. %3")
                   .arg(imported.csv.persons == 1
                            ? QStringLiteral("1 person was")
                            : QStringLiteral("%1 persons were").arg(imported.csv.persons),
                        shown_path, notes));
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
    if (watched != Text1->viewport()) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (!dropped_file(drag->mimeData())) break;
            drag->acceptProposedAction();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const std::optional<QString> file = dropped_file(drop->mimeData());
            if (!file) break;
            drop->acceptProposedAction();
            import_roster(*file);
            return true;
        }
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

void Form1::run_scorer() {
    RunRequest request{Check1->isChecked(), roster_text()};
    auto ended = [this, request](bool ended_well, const QString& text) {
        // A run that breaks off (no viewer, a file it cannot open, a report that could not be
        // written) would otherwise end in silence: the user would wait for a report that never
        // comes.
        if (!ended_well) {
            report(QStringLiteral("The scoring run did not finish, so no report is shown: %1").arg(text));
            return;
        }
        if (!text.isEmpty()) report(text);
        read_scores(request);
    };
    if (std::string refused; !run_.start(request, ended, refused)) report(QString::fromStdString(refused));
}

void Form1::read_scores(const RunRequest& request) {
    // A run that ends while the last one's report is still read waits for nothing: it is read
    // after that one, as the next run's scores replace the last ones anyway.
    if (reading_scores()) {
        connect(scores_thread_, &QThread::destroyed, this, [this, request] { read_scores(request); });
        return;
    }
    auto scores = std::make_shared<fitness_scores::Scores>();
    // Whether the report was read, and why not: told apart by a flag, never by an empty text.
    auto read = std::make_shared<std::pair<bool, std::string>>(false, std::string());
    auto work = [scores, read, request] {
        scores->capped = request.cap;
        scores->roster = fitness_scores::roster_persons(request.roster, &scores->roster_lines);
        read->first =
            fitness_scores::read_report(fitness_scores::report_file_name, scores->report, read->second);
        if (!read->first) scores->report = {};
    };
    off_thread(scores_thread_, std::move(work), [this, scores, read] {
        show_scores(read->first ? scores : nullptr, QString::fromLocal8Bit(read->second));
    });
}

void Form1::show_scores(const std::shared_ptr<const fitness_scores::Scores>& scores, const QString& refusal) {
    // The same window shows each run's scores; placed beside this one when it first opens.
    const bool first = !scores_window_;
    if (first) scores_window_ = new ScoresWindow(*save_chooser_, presenter_);
    if (scores)
        scores_window_->show_scores(scores);
    else
        scores_window_->show_refusal(refusal);
    if (first) {
        // Wholly on this window's screen, beside this window or elsewhere that leaves the button
        // free, shrunk to fit the screen where it must be. Its frame, not yet made, is taken to be as
        // wide as this window's.
        const QSize frame = frameGeometry().size() - geometry().size();
        const QRect available = screen()->availableGeometry();
        scores_window_->resize(window_kit::fit_within(scores_window_->size() + frame,
                                                      scores_window_->minimumSizeHint() + frame, available) -
                               frame);
        const QRect button(Command1->mapToGlobal(QPoint(0, 0)), Command1->size());
        scores_window_->move(window_kit::place_clear_of(frameGeometry(), button,
                                                        scores_window_->size() + frame, available, 8));
    }
    scores_window_->setWindowState(scores_window_->windowState() & ~Qt::WindowMinimized);
    scores_window_->show();
    scores_window_->raise();
}

void Form1::report(const QString& failure) { presenter_.show_message(this, caption, failure); }

void Form1::closeEvent(QCloseEvent* event) {
    std::string failed;
    if (settings_unread_) {
        if (Text1->toPlainText() == kept_.shown) {
            event->accept();  // nothing typed that the file would lose
            return;
        }
        failed = std::string("\"") + fitness_scores::settings_file_name +
                 "\" could not be read at start, so it is left as it is.";
    } else if (fitness_scores::save_settings(roster_text(), {}, failed)) {
        event->accept();
        return;
    }
    errors_ << "vemo_gui: " << failed
            << " The roster typed since the last start was not saved; the file is as it was.\n"
            << std::flush;
    if (save_failed_once_) {
        // The user was told and chose to leave; keeping them would trap them in the window.
        event->accept();
        return;
    }
    // The roster exists nowhere else, so the first failed close keeps it on screen for copying.
    save_failed_once_ = true;
    event->ignore();
    report(QString::fromLocal8Bit(failed) +
           QStringLiteral("\n\nThe roster was not saved and stays in the window so that you can copy it. "
                          "Closing the window again quits without saving it."));
}

}  // namespace vemo_gui
