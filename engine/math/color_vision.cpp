/*
 * Converts encoded colours to linear RGB, where the vision matrices and luminance weights apply,
 * and from there either back to an encoded colour or on to Lab for comparison. Simulate and
 * VisionDistance share the same simulation step, so a measured distance matches the colours a
 * viewer is shown. Simulated and grey results keep the input's alpha; distance and lightness
 * ignore it. Nothing here holds state.
 */
#include "engine/math/color_vision.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

using Matrix = std::array<std::array<float, 3>, 3>;

// Rows give output red, green and blue. Each row of the three matrices sums to 1 within rounding,
// so greys, black and white pass through unchanged.
constexpr Matrix kDeuteranopia{{{0.367322f, 0.860646f, -0.227968f},
                                {0.280085f, 0.672501f, 0.047413f},
                                {-0.011820f, 0.042940f, 0.968881f}}};
constexpr Matrix kProtanopia{{{0.152286f, 1.052583f, -0.204868f},
                              {0.114503f, 0.786281f, 0.099216f},
                              {-0.003882f, -0.048116f, 1.051998f}}};
constexpr Matrix kTritanopia{{{1.255528f, -0.076749f, -0.178779f},
                              {-0.078411f, 0.930809f, 0.147602f},
                              {0.004733f, 0.691367f, 0.303900f}}};

float ToLinear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
float ToEncoded(float c) {
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1 / 2.4f) - 0.055f;
}

std::array<float, 3> Linear(Color c) {
    return {ToLinear(c.r), ToLinear(c.g), ToLinear(c.b)};
}

// The clamp is needed because the matrices have negative weights and weights above 1: pure blue
// under kDeuteranopia gives red -0.228, which becomes 0.
std::array<float, 3> Apply(const Matrix& m, std::array<float, 3> v) {
    std::array<float, 3> out{};
    for (int row = 0; row < 3; ++row)
        out[row] = std::clamp(m[row][0] * v[0] + m[row][1] * v[1] + m[row][2] * v[2], 0.0f, 1.0f);
    return out;
}

std::array<float, 3> SimulatedLinear(Color c, Vision vision) {
    switch (vision) {
        case Vision::Deuteranopia:
            return Apply(kDeuteranopia, Linear(c));
        case Vision::Protanopia:
            return Apply(kProtanopia, Linear(c));
        case Vision::Tritanopia:
            return Apply(kTritanopia, Linear(c));
        case Vision::Normal:
            break;
    }
    return Linear(c);
}

float Luminance(std::array<float, 3> rgb) {
    return 0.2126f * rgb[0] + 0.7152f * rgb[1] + 0.0722f * rgb[2];
}

// Takes linear RGB. The divisors scale white to about 1 on each axis, so white gives L 100 with a
// and b near 0; black gives 116 * 16/116 - 16 = 0.
std::array<float, 3> Lab(std::array<float, 3> rgb) {
    float x = (0.4124f * rgb[0] + 0.3576f * rgb[1] + 0.1805f * rgb[2]) / 0.95047f;
    float y = Luminance(rgb);
    float z = (0.0193f * rgb[0] + 0.1192f * rgb[1] + 0.9505f * rgb[2]) / 1.08883f;
    auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

}  // namespace

std::string_view VisionName(Vision vision) {
    switch (vision) {
        case Vision::Deuteranopia:
            return "deuteranopia";
        case Vision::Protanopia:
            return "protanopia";
        case Vision::Tritanopia:
            return "tritanopia";
        case Vision::Normal:
            break;
    }
    return "normal vision";
}

Color Simulate(Color color, Vision vision) {
    // Returning early spares normal vision the rounding of a round trip through linear RGB.
    if (vision == Vision::Normal) return color;
    std::array<float, 3> v = SimulatedLinear(color, vision);
    return {ToEncoded(v[0]), ToEncoded(v[1]), ToEncoded(v[2]), color.a};
}

float VisionDistance(Color a, Color b, Vision vision) {
    std::array<float, 3> la = Lab(SimulatedLinear(a, vision)), lb = Lab(SimulatedLinear(b, vision));
    return std::hypot(la[0] - lb[0], la[1] - lb[1], la[2] - lb[2]);
}

float Lightness(Color color) {
    return Lab(Linear(color))[0];
}

// Weighs the channels while linear and encodes last, which keeps Lightness equal: pure green has
// luminance 0.7152 and becomes a grey of about 0.86.
Color Grey(Color color) {
    float grey = ToEncoded(Luminance(Linear(color)));
    return {grey, grey, grey, color.a};
}

}  // namespace engine
