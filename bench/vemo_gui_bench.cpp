// vemo_gui on a roster of 10,000 persons: a spreadsheet's CSV of 10,000 rows read into the roster
// box (Ctrl+O's whole way: the file read and taken apart off the window's thread, the box filled),
// and the real scorer's report of those persons read back, as the scores window reads it. Prints
// the fastest and the median of RUNS runs of each; offscreen unless QT_QPA_PLATFORM says otherwise:
//   vemo_gui_bench [RUNS]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "fitness_frontend/files.h"
#include "fitness_frontend/form1.h"
#include "fitness_frontend/roster_csv.h"
#include "fitness_frontend/scores_csv.h"
#include "fitness_report/report.h"
#include "test_support/qt/recording_fakes.h"

namespace {

constexpr int persons = 10000;

// Rows as a spreadsheet in a country with decimal commas writes them: a byte-order mark,
// semicolons, a column the roster does not use, names of all lengths, some of them quoted.
std::string roster_csv() {
    std::string csv = "\xEF\xBB\xBFName;Class;Age;Sex;Push-ups;Sit-ups;Run minutes;Run seconds\r\n";
    for (int i = 0; i < persons; ++i) {
        const std::string name =
            "Person" + std::to_string(i) + std::string(static_cast<std::size_t>(i % 17), 'x');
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
           file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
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

    test_support::RecordingLauncher launcher;
    test_support::RecordingPresenter messages;
    std::vector<double> into_box;
    std::string roster;
    for (int run = 0; run < runs; ++run) {
        vemo_gui::Form1 window(launcher, messages);
        into_box.push_back(milliseconds([&] {
            window.import_roster(csv_path);
            while (window.importing()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }));
        roster = window.roster_text();
        if (!messages.texts().isEmpty() || std::count(roster.begin(), roster.end(), '\n') != persons) {
            std::fprintf(stderr, "vemo_gui_bench: the roster was not read into the box\n");
            return 1;
        }
    }
    print("10,000-row CSV into the roster box (Ctrl+O's whole way)", into_box, 100);
    std::vector<double> read_alone;
    for (int run = 0; run < runs; ++run) {
        std::string text, err;
        read_alone.push_back(
            milliseconds([&] { (void)vemo_gui::read_roster_csv(csv_path.toStdString(), text, err); }));
    }
    print("  of which the file read and taken apart", read_alone, 100);

    // The scorer's report of that roster, as the window has it written.
    std::string err;
    if (!vemo_gui::write_roster_file(roster, dir.path().toStdString(), err)) return 1;
    QProcess scorer;
    scorer.setStandardErrorFile(dir.filePath(QStringLiteral("output.txt")));
    scorer.setStandardOutputFile(QProcess::nullDevice());
    scorer.start(QStringLiteral(VEMO_PATH), {QStringLiteral("vemo.txt")});
    if (!scorer.waitForFinished(-1) || scorer.exitCode() != 0) return 1;
    const std::filesystem::path report_path = (dir.path() + QStringLiteral("/output.txt")).toStdString();

    std::vector<double> report_read, csv_made;
    vemo_gui::Report report;
    for (int run = 0; run < runs; ++run) {
        report_read.push_back(milliseconds([&] {
            if (!vemo_gui::read_report(report_path, report, err)) std::fprintf(stderr, "%s\n", err.c_str());
        }));
        if (report.persons.size() != persons) return 1;
        const std::vector<vemo_gui::RosterWords> words = vemo_gui::roster_persons(roster);
        csv_made.push_back(milliseconds([&] { (void)vemo_gui::scores_csv(report, words); }));
    }
    // The goal is the scores window's, from the report to the window shown; these are its parts
    // without a window.
    print("report of 10,000 persons read", report_read, 200);
    print("scores CSV of 10,000 persons made", csv_made, 200);
    return 0;
}
