#pragma once
// The plan window: the report of the last run as a headline in words, a chart of each card's debt
// month by month and a table of the months, to be saved as CSV, PNG or PDF. It reads the report
// file that the run wrote; the figures come from the report reader (plan_report.h), the texts
// that leave the window from plan_export.h (both in card_plan/).

#include <filesystem>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QPolygonF>
#include <QString>
#include <QWidget>

#include "card_plan/plan_report.h"

class QLabel;
class QPainter;
class QPushButton;
class QTableView;

namespace window_kit {
class MessagePresenter;
}

namespace mervak_win {

class PlanTableModel;

/// The kinds of file a plan is saved as.
enum class SaveFormat { csv, png, pdf };

/// Asks where to save and as what, behind an interface so that tests answer without a dialog.
class SaveChooser {
public:
    struct Choice {
        QString path;
        SaveFormat format = SaveFormat::csv;
    };
    virtual ~SaveChooser() = default;
    /// The file and its kind, chosen among `formats`; nothing when the user cancels.
    virtual std::optional<Choice> choose(QWidget* parent, const QString& suggested_name,
                                         const std::vector<SaveFormat>& formats) = 0;
};

/// The desktop's save dialog, the kind chosen by its file type filter.
class DialogSaveChooser final : public SaveChooser {
public:
    std::optional<Choice> choose(QWidget* parent, const QString& suggested_name,
                                 const std::vector<SaveFormat>& formats) override;
};

/// Colours that a chart is drawn in: the window's palette on screen, black on white on paper.
struct ChartColours {
    QColor background;
    QColor text;
    QColor grid;
    QColor cursor;
};

/// Each card's debt month by month as lines, with a legend, axes in dollars and months and a
/// cursor that follows the mouse and the Left and Right keys.
class PlanChart final : public QWidget {
    Q_OBJECT

public:
    explicit PlanChart(QWidget* parent = nullptr);

    /// The plan to draw; null draws nothing. It must outlive the chart or the next call.
    void set_plan(const Plan* plan);
    /// The month (from 0) under the cursor, if any.
    std::optional<std::size_t> cursor() const { return cursor_; }
    void set_cursor(std::optional<std::size_t> month);

    /// Draws the chart into `area` of `painter`, with the cursor when `with_cursor`; returns the
    /// plot's rectangle within it.
    QRectF paint(QPainter& painter, const QRectF& area, const ChartColours& colours, bool with_cursor) const;

    QSize sizeHint() const override { return {640, 300}; }
    QSize minimumSizeHint() const override { return {320, 180}; }

signals:
    void cursor_moved(std::size_t month);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Layout;
    Layout layout(const QRectF& area, const QFontMetricsF& metrics) const;
    std::optional<std::size_t> month_at(double x) const;

    const Plan* plan_ = nullptr;
    double highest_ = 0;  // dollars: the largest and smallest debt of any card in any month
    double lowest_ = 0;
    std::optional<std::size_t> cursor_;
    // Each card's line for the plot width it was last drawn at: one point per month, or per
    // pixel column the lowest and highest debt where months are more than columns.
    mutable QRectF cached_plot_;
    mutable std::vector<QPolygonF> cached_lines_;
    QRectF shown_plot_;  // where the plot was last drawn on screen, for the mouse
};

/// The plan window. Caption "Payoff plan"; shows one report at a time, replaced by the next run's.
class PlanWindow final : public QWidget {
    Q_OBJECT

public:
    /// `chooser` and `presenter` must outlive the window.
    PlanWindow(SaveChooser& chooser, window_kit::MessagePresenter& presenter, QWidget* parent = nullptr);
    ~PlanWindow() override;

    /// Reads the report file and shows it, or why it has no plan to show.
    void show_report(const std::filesystem::path& report);
    /// Shows a plan read elsewhere.
    void show_plan(Plan plan);

    /// The headline as shown, or the reason why there is no plan.
    QString headline() const;
    const Plan* plan() const { return plan_ ? &*plan_ : nullptr; }
    PlanChart* chart() const { return chart_; }
    QTableView* table() const { return table_; }

    /// Asks where to save and saves there; a failure is shown in a message box.
    void save();
    /// Saves as `choice` says: the file is written whole or not at all. False with `err` set.
    bool save_to(const SaveChooser::Choice& choice, QString& err) const;
    /// The chart as a PNG file, at `scale` device pixels per pixel of its size on screen.
    QByteArray chart_png(qreal scale) const;
    /// The headline, the chart and the table as a PDF file on the locale's paper.
    QByteArray plan_pdf() const;
    /// Copies the table's selected cells (all of them without a selection) as tab-separated text.
    void copy_table() const;

private:
    void show_refusal(const QString& why);
    void show_cursor(std::size_t month);

    SaveChooser& chooser_;
    window_kit::MessagePresenter& presenter_;
    std::optional<Plan> plan_;
    QString headline_;
    QLabel* headline_label_ = nullptr;
    PlanChart* chart_ = nullptr;
    QLabel* cursor_label_ = nullptr;
    QTableView* table_ = nullptr;
    PlanTableModel* model_ = nullptr;
    QPushButton* save_button_ = nullptr;
    QPushButton* close_button_ = nullptr;
};

/// The window's caption.
inline constexpr char plan_window_caption[] = "Payoff plan";

}  // namespace mervak_win
