#pragma once
// The two-colour starburst that the main window draws over its background every few seconds.
// Colours and geometry are pure functions; drawing a whole pattern is cached per colour pair.

#include <array>
#include <random>
#include <vector>

#include <QColor>
#include <QImage>
#include <QLine>
#include <QSize>

namespace mervak_win {

inline constexpr int pattern_pair_count = 5;

struct PatternColours {
    QColor first;   // odd lines
    QColor second;  // even lines
    friend bool operator==(const PatternColours&, const PatternColours&) = default;
};

/// The colour pair number k (0 to 4).
PatternColours pattern_colours(int k);

/// k for a uniform number in [0, 1): each pair equally likely.
int pattern_k(double uniform);

/// The k of each tick. Seeded the same at every start, so every run of the program shows the same
/// sequence of colours.
class PatternSequence {
public:
    int next_k();

private:
    std::minstd_rand generator_;  // default seed on purpose
};

struct PatternLine {
    QLine twips;  // end points in twips from the top-left corner of the client area
    bool first_colour;
};

/// The lines of the pattern in drawing order for a client area of width × height twips: first
/// (i, 0) to (width − i, height) for i = 1 … width, then (0, i) to (width, height − i) for
/// i = 1 … height, odd i in the first colour. All pass through the centre.
std::vector<PatternLine> pattern_lines(int width, int height);

/// The pattern for pair k over a client area of `pixels`, on a transparent image drawn at the
/// resolution of a screen with `ratio` device pixels to the pixel (and carrying that ratio): the
/// lines are one device pixel wide, so a scaled screen shows the finer pattern it can.
QImage draw_pattern(int k, QSize pixels, qreal ratio = 1.0);

/// Each pair's drawing, made once per size and ratio: a tick then costs one image copy.
class PatternCache {
public:
    const QImage& image(int k, QSize pixels, qreal ratio = 1.0);

private:
    QSize size_;
    qreal ratio_ = 1.0;
    std::array<QImage, pattern_pair_count> images_;
};

}  // namespace mervak_win
