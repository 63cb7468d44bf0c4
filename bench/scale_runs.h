#pragma once
// Qt fixes a process's screen scale when it starts, so the benchmarks of windows measure each
// scale in a run of its own: the program starts itself once per scale, as "PROGRAM COUNT
// --this-scale" with QT_SCALE_FACTOR set.

#include <cstdio>
#include <cstring>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

namespace bench {

inline constexpr char one_scale_flag[] = "--this-scale";

/// Whether this run is one of those, to measure the scale it was started with.
inline bool is_scale_run(int argc, char* argv[]) {
    return argc > 2 && std::strcmp(argv[2], one_scale_flag) == 0;
}

/// Runs this program once for each scale given after COUNT (100 % and 200 % without), COUNT passed
/// on; 0 when every run ended well, else 1, with the failed scale named on standard error.
inline int run_each_scale(int argc, char* argv[], int count, const char* name) {
    QStringList scales;
    for (int i = 2; i < argc; ++i) scales << QString::fromLocal8Bit(argv[i]);
    if (scales.isEmpty()) scales = {QStringLiteral("1"), QStringLiteral("2")};
    int status = 0;
    for (const QString& scale : scales) {
        QProcess run;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_SCALE_FACTOR"), scale);
        run.setProcessEnvironment(environment);
        run.setProcessChannelMode(QProcess::ForwardedChannels);
        run.start(QString::fromLocal8Bit(argv[0]),
                  {QString::number(count), QString::fromLatin1(one_scale_flag)});
        if (!run.waitForFinished(-1) || run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0) {
            std::fprintf(stderr, "%s: the run at scale %s failed\n", name, qPrintable(scale));
            status = 1;
        }
    }
    return status;
}

}  // namespace bench
