// vemo_gui on a roster of 10,000 persons: a spreadsheet's CSV of 10,000 rows read into the roster
// box (Ctrl+O's whole way: the file read and taken apart off the window's thread, the box filled),
// and the real scorer's report of those persons from the file to the scores window shown (the
// report read, the table declared, the window shown and painted whole). Prints the fastest and the
// median of RUNS runs of each; offscreen unless QT_QPA_PLATFORM says otherwise:
//   vemo_gui_bench [RUNS]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "fitness_frontend/form1.h"
#include "fitness_frontend/scores_window.h"
#include "fitness_scores/files.h"
#include "fitness_scores/roster_csv.h"
#include "test_support/qt/recording_fakes.h"
#include "window_kit/results_table.h"

namespace {

constexpr int persons = 10000;

// Rows as a spreadsheet in a country with decimal commas writes them: a byte-order mark,
// semicolons, a column the roster does not use, names of all lengths, some of them quoted.
std::string roster_csv() {
    std::string csv = "\xEF\xBB\xBFName;Class;Age;Sex;Push-ups;Sit-ups;Run minutes;Run seconds\r\n";
    for (int i = 0; i < persons; ++i) {
        const std::string name = "Person" + std::to_string(i) + std::string(std::size_t(i % 17), 'x');
        csv += (i % 5 == 0 ? "\"" + name + "\"" : name) + ";7b;" + std::to_string(17 + i % 60) + ";" +
               (i % 2 == 0 ? "M" : "female") + ";" + std::to_string(i % 80) + ";" + std::to_string(i % 90) +
               ";" + std::to_string(11 + i % 10) + ";" + std::to_string(i % 60) + "\r\n";
    }
    return csv;
}

double milliseconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void print(const char* what, std::vector<double> times, double goal) {
    std::sort(times.begin(), times.end());
    std::printf("%-58s fastest %7.2f ms, median %7.2f ms (goal: under %.0f ms)\n", what, times.front(),
                times[times.size() / 2], goal);
}

bool write(const QString& path, const std::string& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size());
}

// The CSV into the box, the whole way and its reading alone; the box's roster text.
std::string measure_import(const QString& csv_path, int runs) {
    test_support::RecordingLauncher launcher;
    test_support::RecordingPresenter messages;
    std::vector<double> into_box, read_alone;
    std::string roster;
    for (int run = 0; run < runs; ++run) {
        vemo_gui::Form1 window(launcher, messages);
        into_box.push_back(milliseconds([&] {
            window.import_roster(csv_path);
            while (window.importing()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }));
        roster = window.roster_text();
        if (!messages.texts().isEmpty() || std::count(roster.begin(), roster.end(), '\n') != persons)
            return {};
        std::string text, err;
        read_alone.push_back(
            milliseconds([&] { (void)fitness_scores::read_roster_csv(csv_path.toStdString(), text, err); }));
    }
    print("10,000-row CSV into the roster box (Ctrl+O's whole way)", into_box, 100);
    print("  of which the file read and taken apart", read_alone, 100);
    return roster;
}

class NoChooser final : public vemo_gui::ScoresSaveChooser {
public:
    std::optional<window_kit::SavePlace> choose(QWidget*, const QString&,
                                                const std::vector<window_kit::FileKind>&) override {
        return std::nullopt;
    }
};

// The report file to the scores window shown, and the report's reading alone.
bool measure_window(const std::filesystem::path& report, const std::string& roster, int runs) {
    test_support::RecordingPresenter messages;
    NoChooser chooser;
    std::vector<double> shown, read_alone;
    for (int run = 0; run < runs; ++run) {
        vemo_gui::ScoresWindow window(chooser, messages);
        bool ok = true;
        shown.push_back(milliseconds([&] {
            auto scores = std::make_shared<fitness_scores::Scores>();
            std::string err;
            ok = fitness_scores::read_report(report, scores->report, err);
            scores->roster = fitness_scores::roster_persons(roster);
            window.show_scores(std::move(scores));
            window.show();
            ok = ok && QTest::qWaitForWindowExposed(&window);
            window.repaint();  // painted whole, the chart and the table's first rows
        }));
        if (!ok || window.table()->model()->rowCount() != persons) return false;
        fitness_scores::Report alone;
        std::string err;
        read_alone.push_back(milliseconds([&] { (void)fitness_scores::read_report(report, alone, err); }));
    }
    print("report of 10,000 persons to the scores window shown", shown, 200);
    print("  of which the report read", read_alone, 200);
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    QTemporaryDir dir;
    // The window reads and writes its settings in the current folder.
    if (!dir.isValid() || !QDir::setCurrent(dir.path())) return 1;
    const QString csv_path = dir.filePath(QStringLiteral("roster.csv"));
    if (!write(csv_path, roster_csv())) return 1;
    const std::string roster = measure_import(csv_path, runs);
    if (roster.empty()) {
        std::fprintf(stderr, "vemo_gui_bench: the roster was not read into the box\n");
        return 1;
    }

    // The scorer's report of that roster, as the window has it written.
    std::string err;
    if (!fitness_scores::write_roster_file(roster, dir.path().toStdString(), err)) return 1;
    QProcess scorer;
    scorer.setStandardErrorFile(dir.filePath(QStringLiteral("output.txt")));
    scorer.setStandardOutputFile(QProcess::nullDevice());
    scorer.start(QStringLiteral(VEMO_PATH), {QStringLiteral("vemo.txt")});
    if (!scorer.waitForFinished(-1) || scorer.exitCode() != 0) return 1;
    if (!measure_window((dir.path() + QStringLiteral("/output.txt")).toStdString(), roster, runs)) {
        std::fprintf(stderr, "vemo_gui_bench: the scores window did not show the report\n");
        return 1;
    }
    return 0;
}
