#include "card_frontend/pattern.h"

#include <algorithm>

#include <QPainter>
#include <QPen>
#include <QtMath>

#include "window_kit/geometry.h"

namespace mervak_win {

PatternColours pattern_colours(int k) {
    static constexpr int first[pattern_pair_count][3] = {
        {128, 0, 0}, {255, 0, 255}, {64, 0, 0}, {0, 0, 0}, {200, 32, 200}};
    const auto& [r, g, b] = first[std::clamp(k, 0, pattern_pair_count - 1)];
    // The second colour mirrors red and blue and keeps green.
    return {QColor(r, g, b), QColor(255 - r, g, 255 - b)};
}

int pattern_k(double uniform) {
    return std::clamp(static_cast<int>(uniform * pattern_pair_count), 0, pattern_pair_count - 1);
}

int PatternSequence::next_k() {
    // Scaled by hand rather than with std::uniform_real_distribution, whose results may differ
    // between standard libraries and may even reach 1.0.
    const double span = static_cast<double>(std::minstd_rand::max() - std::minstd_rand::min()) + 1.0;
    return pattern_k(static_cast<double>(generator_() - std::minstd_rand::min()) / span);
}

std::vector<PatternLine> pattern_lines(int width, int height) {
    std::vector<PatternLine> lines;
    lines.reserve(static_cast<std::size_t>(std::max(0, width) + std::max(0, height)));
    for (int i = 1; i <= width; ++i) lines.push_back({QLine(i, 0, width - i, height), i % 2 == 1});
    for (int i = 1; i <= height; ++i) lines.push_back({QLine(0, i, width, height - i), i % 2 == 1});
    return lines;
}

QImage draw_pattern(int k, QSize pixels, qreal ratio) {
    // Sized in device pixels and given its ratio only once drawn, so that the pen below is one
    // device pixel wide rather than one pixel scaled up.
    QImage image(QSize(qCeil(pixels.width() * ratio), qCeil(pixels.height() * ratio)),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const PatternColours colours = pattern_colours(k);
    QPen first(colours.first, 0);  // width 0: one device pixel at any scale
    QPen second(colours.second, 0);
    {
        QPainter painter(&image);
        painter.scale(ratio / window_kit::twips_per_pixel, ratio / window_kit::twips_per_pixel);
        for (const PatternLine& line :
             pattern_lines(window_kit::to_twips(pixels.width()), window_kit::to_twips(pixels.height()))) {
            painter.setPen(line.first_colour ? first : second);
            painter.drawLine(line.twips);
        }
    }
    image.setDevicePixelRatio(ratio);
    return image;
}

const QImage& PatternCache::image(int k, QSize pixels, qreal ratio) {
    if (pixels != size_ || !qFuzzyCompare(ratio, ratio_)) {
        images_ = {};
        size_ = pixels;
        ratio_ = ratio;
    }
    QImage& image = images_[static_cast<std::size_t>(std::clamp(k, 0, pattern_pair_count - 1))];
    if (image.isNull()) image = draw_pattern(k, pixels, ratio);
    return image;
}

}  // namespace mervak_win
