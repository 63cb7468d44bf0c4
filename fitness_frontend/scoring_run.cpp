#include "fitness_frontend/scoring_run.h"

#include "fitness_frontend/files.h"

#include <utility>

namespace vemo_gui {

QString start_scoring(const RunRequest& request, window_kit::Launcher& launcher,
                      window_kit::Launcher::Finished finished) {
    if (std::string failed = write_batch_file(request.cap); !failed.empty())
        return QString::fromStdString(failed);
    if (std::string failed = write_roster_file(request.roster); !failed.empty())
        return QString::fromStdString(failed);
    // The report reaches the user through the viewer that the batch file opens; nothing comes
    // back here but whether the run could go through its lines.
    const QString batch = QString::fromLatin1(batch_file_name);
    if (QString failed; !launcher.start(batch, platform::WindowStyle::hidden, finished, &failed))
        return QStringLiteral("Cannot start \"%1\": %2").arg(batch, failed);
    return {};
}

}  // namespace vemo_gui
