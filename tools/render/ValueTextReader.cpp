/*
 * Finds the plain value whose displayed text matches a given text by scanning decimal grids over
 * the parameter range. Each pass visits grid points inside the current windows and returns the
 * matching value nearest zero. Otherwise it keeps every visited point with the leading number of
 * its first text. Up to two decimals the whole range is scanned. After that only windows between
 * neighbours whose numbers bracket the wanted one are scanned, so the search narrows instead of
 * growing tenfold with each decimal.
 */
#include "ValueTextReader.h"

#include "CommandLine.h"

#include <cmath>
#include <vector>

namespace Render
{
namespace
{
// Every grid point of the range is tried up to this many decimals; finer grids only
// between neighbours whose leading numbers bracket the wanted one.
constexpr int fullScanDecimals = 2;
constexpr int maxDecimals = 6;
constexpr size_t maxWindows = 64;

struct Point
{
    double value;
    std::optional<double> key; // the leading number of its text
};
} // namespace

juce::String comparableText (const juce::String& text)
{
    return text.toLowerCase().removeCharacters (" \t\r\n");
}

std::optional<float> valueShowing (const juce::String& text, const std::vector<TextOfValue>& textsOf,
                                   const juce::NormalisableRange<float>& range)
{
    if (textsOf.empty())
        return std::nullopt;
    const auto wanted = comparableText (text);
    if (wanted.isEmpty())
        return std::nullopt;
    const auto wantedKey = leadingNumber (wanted);

    const double start = range.start, end = range.end;
    std::vector<std::pair<double, double>> windows { { start, end } };

    for (int decimals = 0; decimals <= maxDecimals && ! windows.empty(); ++decimals)
    {
        const double scale = std::pow (10.0, decimals);
        std::optional<float> best;
        std::vector<Point> points;

        auto visit = [&] (double v) {
            const auto candidate = static_cast<float> (v);
            if (candidate < range.start || candidate > range.end)
                return;
            bool shows = false;
            juce::String first;
            for (const auto& textOf : textsOf)
            {
                const auto shown = comparableText (textOf (candidate));
                shows = shows || shown == wanted;
                if (first.isEmpty())
                    first = shown;
            }
            // A tie in magnitude keeps the value visited first.
            if (shows && (! best || std::abs (candidate) < std::abs (*best)))
                best = candidate;
            points.push_back ({ v, leadingNumber (first) });
        };

        for (const auto& [low, high] : windows)
        {
            visit (low);
            const auto first = static_cast<juce::int64> (std::ceil (low * scale));
            // Interior grid points strictly between the window's ends, which are visited once each
            // above and below. Example: the window 0 to 1 at one decimal gives 0, then 0.1 up to
            // 0.9, then 1.
            for (auto k = first; static_cast<double> (k) / scale < high; ++k)
                if (static_cast<double> (k) / scale > low)
                    visit (static_cast<double> (k) / scale);
            visit (high);
        }
        if (best)
            return best;

        // The next grid: all of the range while it is coarse, then only where the wanted
        // number lies between two neighbours' numbers.
        if (decimals < fullScanDecimals)
            continue;
        windows.clear();
        // A wanted text with no leading number cannot narrow the windows, so the search ends after
        // the two-decimal pass.
        if (! wantedKey)
            break;
        for (size_t i = 0; i + 1 < points.size() && windows.size() < maxWindows; ++i)
        {
            const auto& a = points[i];
            const auto& b = points[i + 1];
            // Pairs whose values do not rise, such as one window's end followed by the next
            // window's equal start, are skipped.
            if (a.key && b.key && b.value > a.value && std::min (*a.key, *b.key) <= *wantedKey
                && *wantedKey <= std::max (*a.key, *b.key))
                windows.emplace_back (a.value, b.value);
        }
    }
    return std::nullopt;
}
} // namespace Render
