#include "tools/picture_generator/picture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace mervak_win {
namespace {

constexpr QSize picture_size{800, 600};
// The viewer window stands across the middle, leaving bands above and below for the notes.
constexpr QRect viewer_rect{21, 156, 747, 314};
constexpr int frame_width = 3;
constexpr int title_height = 18;
constexpr int menu_height = 19;
constexpr int scroll_bar_width = 16;
constexpr int text_margin = 3;

const QColor face{212, 208, 200};
const QColor shadow{128, 128, 128};
const QColor dark_shadow{64, 64, 64};
const QColor note_red{215, 0, 0};

// The bilinear blend of the four corner colours, computed for every device pixel.
QImage gradient_background(qreal ratio) {
    const QColor top_left{30, 60, 210};       // blue
    const QColor top_right{40, 170, 70};      // green
    const QColor bottom_left{245, 140, 30};   // orange
    const QColor bottom_right{40, 205, 215};  // cyan
    QImage image(QSize(qRound(picture_size.width() * ratio), qRound(picture_size.height() * ratio)),
                 QImage::Format_RGB32);
    const double w = image.width() - 1;
    const double h = image.height() - 1;
    auto mix = [](int a, int b, int c, int d, double u, double v) {
        return qRound((a * (1 - u) + b * u) * (1 - v) + (c * (1 - u) + d * u) * v);
    };
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const double v = y / h;
        for (int x = 0; x < image.width(); ++x) {
            const double u = x / w;
            line[x] = qRgb(
                mix(top_left.red(), top_right.red(), bottom_left.red(), bottom_right.red(), u, v),
                mix(top_left.green(), top_right.green(), bottom_left.green(), bottom_right.green(), u, v),
                mix(top_left.blue(), top_right.blue(), bottom_left.blue(), bottom_right.blue(), u, v));
        }
    }
    image.setDevicePixelRatio(ratio);  // painted on in the picture's own 800 x 600 coordinates
    return image;
}

// A 3D edge: light on the top and left, dark on the bottom and right (swapped when sunken).
void draw_edge(QPainter& painter, const QRect& r, const QColor& outer_light, const QColor& outer_dark,
               const QColor& inner_light, const QColor& inner_dark) {
    auto edge = [&](const QRect& e, const QColor& light, const QColor& dark) {
        painter.setPen(light);
        painter.drawLine(e.topLeft(), e.topRight());
        painter.drawLine(e.topLeft(), e.bottomLeft());
        painter.setPen(dark);
        painter.drawLine(e.bottomLeft(), e.bottomRight());
        painter.drawLine(e.topRight(), e.bottomRight());
    };
    edge(r, outer_light, outer_dark);
    edge(r.adjusted(1, 1, -1, -1), inner_light, inner_dark);
}

void draw_raised_button(QPainter& painter, const QRect& r) {
    painter.fillRect(r, face);
    draw_edge(painter, r, face, dark_shadow, Qt::white, shadow);
}

void draw_arrow(QPainter& painter, const QRect& button, bool up) {
    const QPointF c = QRectF(button).center();
    const double s = 3.5;
    QPolygonF arrow;
    if (up) {
        arrow << QPointF(c.x() - s, c.y() + s / 2) << QPointF(c.x() + s, c.y() + s / 2)
              << QPointF(c.x(), c.y() - s / 2);
    } else {
        arrow << QPointF(c.x() - s, c.y() - s / 2) << QPointF(c.x() + s, c.y() - s / 2)
              << QPointF(c.x(), c.y() + s / 2);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawPolygon(arrow);
    painter.setBrush(Qt::NoBrush);
}

// The title bar: a page as the window's icon, the caption, and minimise, maximise and close.
void draw_title_bar(QPainter& painter, const QRect& title) {
    QLinearGradient title_fill(title.topLeft(), title.topRight());
    title_fill.setColorAt(0, QColor(10, 36, 106));
    title_fill.setColorAt(1, QColor(166, 202, 240));
    painter.fillRect(title, title_fill);

    // A small page as the window's icon.
    const QRect icon{title.left() + 3, title.top() + 2, 11, 14};
    painter.fillRect(icon, Qt::white);
    painter.setPen(QColor(0, 0, 128));
    painter.drawRect(icon.adjusted(0, 0, -1, -1));
    for (int y = icon.top() + 4; y < icon.bottom() - 1; y += 3)
        painter.drawLine(icon.left() + 2, y, icon.right() - 3, y);

    QFont caption_font("DejaVu Sans");
    caption_font.setPixelSize(12);
    caption_font.setBold(true);
    painter.setFont(caption_font);
    painter.setPen(Qt::white);
    painter.drawText(title.adjusted(icon.width() + 8, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                     QStringLiteral("out.txt - Notepad"));

    // Minimise, maximise and close.
    const int button_w = 16;
    const int button_h = 14;
    const int button_top = title.top() + 2;
    const QRect close_button{title.right() - 2 - button_w + 1, button_top, button_w, button_h};
    const QRect max_button = close_button.translated(-button_w - 2, 0);
    const QRect min_button = max_button.translated(-button_w, 0);
    for (const QRect& b : {min_button, max_button, close_button}) draw_raised_button(painter, b);
    painter.setPen(QPen(Qt::black, 2));
    painter.drawLine(min_button.left() + 4, min_button.bottom() - 4, min_button.right() - 5,
                     min_button.bottom() - 4);
    painter.setPen(Qt::black);
    painter.drawRect(max_button.adjusted(4, 3, -5, -4));
    painter.drawLine(max_button.left() + 4, max_button.top() + 4, max_button.right() - 5,
                     max_button.top() + 4);
    painter.setPen(QPen(Qt::black, 1.6));
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.drawLine(QPointF(close_button.left() + 4.5, close_button.top() + 3.5),
                     QPointF(close_button.right() - 4.5, close_button.bottom() - 3.5));
    painter.drawLine(QPointF(close_button.left() + 4.5, close_button.bottom() - 3.5),
                     QPointF(close_button.right() - 4.5, close_button.top() + 3.5));
    painter.setRenderHint(QPainter::Antialiasing, false);
}

void draw_menu_bar(QPainter& painter, const QRect& menu) {
    QFont menu_font("DejaVu Sans");
    menu_font.setPixelSize(12);
    painter.setFont(menu_font);
    painter.setPen(Qt::black);
    const QFontMetrics menu_metrics(menu_font);
    int x = menu.left() + 6;
    for (const char* entry : {"File", "Edit", "Format", "View", "Help"}) {
        const QString text = QString::fromLatin1(entry);
        painter.drawText(QRect(x, menu.top(), menu_metrics.horizontalAdvance(text), menu.height()),
                         Qt::AlignVCenter | Qt::AlignLeft, text);
        // The access key of every menu is its first letter.
        const int underline_y = menu.top() + (menu.height() + menu_metrics.ascent()) / 2 + 1;
        painter.drawLine(x, underline_y, x + menu_metrics.horizontalAdvance(text.left(1)) - 1, underline_y);
        x += menu_metrics.horizontalAdvance(text) + 14;
    }
}

// The vertical scroll bar along the right edge of `inside`, the client area's white inside.
void draw_scroll_bar(QPainter& painter, const QRect& inside) {
    const QRect bar{inside.right() - scroll_bar_width + 1, inside.top(), scroll_bar_width, inside.height()};
    // The track's dither, as the system draws it.
    QImage dither(2, 2, QImage::Format_RGB32);
    dither.setPixel(0, 0, qRgb(255, 255, 255));
    dither.setPixel(1, 1, qRgb(255, 255, 255));
    dither.setPixel(1, 0, face.rgb());
    dither.setPixel(0, 1, face.rgb());
    painter.fillRect(bar, QBrush(dither));
    const QRect up{bar.left(), bar.top(), scroll_bar_width, scroll_bar_width};
    const QRect down{bar.left(), bar.bottom() - scroll_bar_width + 1, scroll_bar_width, scroll_bar_width};
    // The report goes on below the three months shown, so the thumb sits at the top and is short.
    const QRect thumb{bar.left(), up.bottom() + 1, scroll_bar_width, 40};
    for (const QRect& b : {up, down, thumb}) draw_raised_button(painter, b);
    draw_arrow(painter, up, true);
    draw_arrow(painter, down, false);
}

// The viewer's window around the text; returns the rectangle left for the text.
QRect draw_viewer_window(QPainter& painter) {
    painter.fillRect(viewer_rect, face);
    draw_edge(painter, viewer_rect.adjusted(0, 0, -1, -1), face, dark_shadow, Qt::white, shadow);

    const QRect inner = viewer_rect.adjusted(frame_width, frame_width, -frame_width - 1, -frame_width - 1);
    const QRect title{inner.left(), inner.top(), inner.width(), title_height};
    draw_title_bar(painter, title);
    const QRect menu{inner.left(), title.bottom() + 2, inner.width(), menu_height};
    draw_menu_bar(painter, menu);

    const QRect client{inner.left(), menu.bottom() + 2, inner.width(), inner.bottom() - menu.bottom() - 1};
    draw_edge(painter, client, shadow, Qt::white, dark_shadow, face);
    const QRect inside = client.adjusted(2, 2, -2, -2);
    painter.fillRect(inside, Qt::white);
    draw_scroll_bar(painter, inside);

    return QRect(inside.left() + text_margin, inside.top() + 1,
                 inside.width() - scroll_bar_width - text_margin, inside.height() - 1);
}

// The character grid of the viewer's fixed-width font: where each cell of the text stands.
struct TextGrid {
    QFont font;
    QPointF origin;
    double cell_width = 0;
    double line_height = 0;
    double ascent = 0;
    bool fits = false;

    QRectF cells(const CellArea& a) const {
        return QRectF(origin.x() + a.left_column * cell_width, origin.y() + a.top_row * line_height,
                      (a.right_column - a.left_column) * cell_width,
                      (a.bottom_row - a.top_row + 1) * line_height);
    }
};

// The largest font size with which every line of the excerpt fits the text area whole.
TextGrid fit_grid(const ReportExcerpt& excerpt, const QRect& area, QPaintDevice* device) {
    std::size_t columns = 0;
    for (const std::string& line : excerpt.lines) columns = std::max(columns, line.size());
    TextGrid grid;
    for (int pixel_size = 16; pixel_size >= 6; --pixel_size) {
        QFont font("DejaVu Sans Mono");
        font.setStyleHint(QFont::TypeWriter);
        font.setPixelSize(pixel_size);
        const QFontMetricsF metrics(font, device);
        grid.font = font;
        grid.cell_width = metrics.horizontalAdvance(QLatin1Char('0'));
        grid.line_height = std::ceil(metrics.lineSpacing());
        grid.ascent = metrics.ascent();
        grid.origin = area.topLeft();
        if (columns * grid.cell_width <= area.width() &&
            static_cast<double>(excerpt.lines.size()) * grid.line_height <= area.height()) {
            grid.fits = true;
            break;
        }
    }
    return grid;
}

void draw_text(QPainter& painter, const ReportExcerpt& excerpt, const TextGrid& grid) {
    painter.setFont(grid.font);
    painter.setPen(Qt::black);
    // One character per cell, so that the text stands exactly where the ellipses expect it.
    for (std::size_t row = 0; row < excerpt.lines.size(); ++row) {
        const std::string& line = excerpt.lines[row];
        for (std::size_t column = 0; column < line.size(); ++column) {
            if (line[column] == ' ') continue;
            painter.drawText(QPointF(grid.origin.x() + column * grid.cell_width,
                                     grid.origin.y() + row * grid.line_height + grid.ascent),
                             QString(QLatin1Char(line[column])));
        }
    }
}

struct Note {
    QString text;   // lines separated by '\n'
    QPointF place;  // top-left corner of the lettering
    std::function<CellArea(const ReportExcerpt&)> item;
};

CellArea required(std::optional<CellArea> area, const char* what) {
    if (!area) throw std::runtime_error(std::string("the report excerpt has no ") + what);
    return *area;
}

// Where each note stands was chosen by eye: the top band holds five notes in two staggered rows and
// the bottom band four, each placed so that its line runs to its item without crossing another note.
std::vector<Note> notes() {
    auto card = [](int block, CardColumn column, const char* what) {
        return [=](const ReportExcerpt& e) { return required(locate_card_column(e, block, column), what); };
    };
    auto total = [](int block, TotalsItem item, const char* what) {
        return [=](const ReportExcerpt& e) { return required(locate_total(e, block, item), what); };
    };
    // clang-format off
    return {
        {QStringLiteral("Names of Debts"), {12, 96}, card(1, CardColumn::name, "card names in month 1")},
        {QStringLiteral("Current Debts"), {150, 22}, card(2, CardColumn::debt, "debts in month 2")},
        {QStringLiteral("Interest this time"), {300, 8}, card(1, CardColumn::interest, "interest in month 1")},
        {QStringLiteral("Actually Paid off"), {470, 52}, total(1, TotalsItem::total_gainway, "gainway in month 1")},
        {QStringLiteral("Suggested\nPayments"), {640, 84}, card(1, CardColumn::paying, "payments in month 1")},
        {QStringLiteral("Percent of Interest"), {215, 552}, card(2, CardColumn::share, "shares in month 2")},
        {QStringLiteral("Interest and Debt\nThis time"), {12, 500},
         [](const ReportExcerpt& e) {
             return unite(required(locate_total(e, 3, TotalsItem::total_interest), "total interest in month 3"),
                          required(locate_total(e, 3, TotalsItem::total_debt), "total debt in month 3"));
         }},
        {QStringLiteral("Lost to Interest"), {430, 500},
         total(3, TotalsItem::accumulated_interest, "accumulated interest in month 3")},
        {QStringLiteral("The interest it would\nBe if they were all together"), {500, 540},
         total(2, TotalsItem::average_interest, "average interest in month 2")},
    };
    // clang-format on
}

QFont note_font() {
    QFont font("DejaVu Serif");
    font.setStyleHint(QFont::Serif);
    font.setPixelSize(19);
    return font;
}

QPainterPath note_path(const Note& note, const QFont& font) {
    const QFontMetricsF metrics(font);
    QPainterPath path;
    const QStringList lines = note.text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        path.addText(note.place + QPointF(0, metrics.ascent() + i * metrics.lineSpacing()), font, lines[i]);
    }
    return path;
}

// The point where the ray from the ellipse's centre towards `toward` leaves the ellipse.
QPointF ellipse_exit(const QRectF& ellipse, const QPointF& toward) {
    const QPointF c = ellipse.center();
    const QPointF d = toward - c;
    const double a = ellipse.width() / 2;
    const double b = ellipse.height() / 2;
    const double scale = 1.0 / std::sqrt((d.x() / a) * (d.x() / a) + (d.y() / b) * (d.y() / b));
    return c + d * scale;
}

bool crosses(const QLineF& line, const QRectF& r) {
    const QLineF edges[] = {{r.topLeft(), r.topRight()},
                            {r.topRight(), r.bottomRight()},
                            {r.bottomRight(), r.bottomLeft()},
                            {r.bottomLeft(), r.topLeft()}};
    for (const QLineF& e : edges) {
        if (line.intersects(e, nullptr) == QLineF::BoundedIntersection) return true;
    }
    return r.contains(line.p1()) || r.contains(line.p2());
}

// A note's marks: the ellipse around its item and the line from the lettering to the ellipse.
struct Marks {
    std::vector<QRectF> ellipses;
    std::vector<QLineF> lines;
};

// Places the marks of every note, with a warning for each line that crosses another note.
Marks place_marks(const std::vector<Note>& all, const std::vector<QRectF>& boxes,
                  const ReportExcerpt& excerpt, const TextGrid& grid, QStringList& warnings) {
    Marks marks;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const QRectF cells = grid.cells(all[i].item(excerpt));
        // The ellipse through the corners of the cells' rectangle, a little wider so that it clears
        // the first and last character.
        const double a = cells.width() / 2 * M_SQRT2 + 3;
        const double b = cells.height() / 2 * M_SQRT2;
        const QRectF& ellipse =
            marks.ellipses.emplace_back(cells.center() - QPointF(a, b), QSizeF(2 * a, 2 * b));
        const QRectF box = boxes[i].adjusted(-3, -3, 3, 3);
        const QPointF start(std::clamp(ellipse.center().x(), box.left(), box.right()),
                            std::clamp(ellipse.center().y(), box.top(), box.bottom()));
        const QLineF& line = marks.lines.emplace_back(start, ellipse_exit(ellipse, start));
        for (std::size_t j = 0; j < all.size(); ++j) {
            if (j != i && crosses(line, boxes[j])) {
                warnings << QStringLiteral("the line of \"%1\" crosses \"%2\"").arg(all[i].text, all[j].text);
            }
        }
    }
    return marks;
}

}  // namespace

QImage draw_howto_read(const ReportExcerpt& excerpt, QStringList& warnings, qreal ratio) {
    QImage image = gradient_background(ratio);
    QPainter painter(&image);

    const QRect text_area = draw_viewer_window(painter);
    // The grid is measured on a plain picture, so that every ratio puts the text and its marks in
    // the same places and only draws them finer.
    QImage plain(1, 1, QImage::Format_RGB32);
    const TextGrid grid = fit_grid(excerpt, text_area, &plain);
    if (!grid.fits) warnings << QStringLiteral("the report does not fit the viewer window and is cut off");

    const QFont font = note_font();
    const std::vector<Note> all = notes();
    std::vector<QPainterPath> paths;
    std::vector<QRectF> boxes;
    for (const Note& note : all) {
        paths.push_back(note_path(note, font));
        boxes.push_back(paths.back().boundingRect());
    }
    const Marks marks = place_marks(all, boxes, excerpt, grid, warnings);

    // Lines first and the report over them, so that a line running to a later month never hides a
    // digit of the months it passes.
    const QPen red_pen(note_red, 2);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(red_pen);
    for (const QLineF& line : marks.lines) painter.drawLine(line);
    painter.setClipRect(text_area);
    draw_text(painter, excerpt, grid);
    painter.setClipping(false);
    painter.setPen(red_pen);
    painter.setBrush(Qt::NoBrush);
    for (const QRectF& ellipse : marks.ellipses) painter.drawEllipse(ellipse);

    // The lettering goes last, with a pale rim that keeps it readable on the dark corners of the
    // gradient.
    for (const QPainterPath& path : paths) {
        painter.strokePath(path,
                           QPen(QColor(255, 255, 255, 200), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.fillPath(path, note_red);
    }
    return image;
}

}  // namespace mervak_win
