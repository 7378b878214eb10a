/*
 * Draws one playthrough as an SVG page with a panel for each stage, three to a row. WriteSvg sizes
 * the page from the number of stages, writes the title and legend, and places the panels;
 * WritePanel works out its own axes from the stage's samples before drawing. Money and tap income
 * share one logarithmic scale within a panel, but scales differ between panels, so heights cannot
 * be compared across stages.
 */
#include "app/sim/BalanceChart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/GameConst.h"

namespace stall {

namespace {

constexpr int kColumns = 3;
constexpr double kPanelWidth = 380.0;
constexpr double kPanelHeight = 230.0;
constexpr double kMarginLeft = 60.0;
constexpr double kMarginTop = 70.0;
constexpr double kGap = 40.0;
constexpr const char* kMoneyColour = "#2F6FD0";
constexpr const char* kIncomeColour = "#E07A1F";

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

// "1만", "3억": a power of ten in the myriad units players read on the money counter.
std::string PowerLabel(int exponent) {
  static const char* const kUnits[] = {"", "만", "억", "조", "경"};
  const int unit = exponent / 4;
  if (unit > 4) return "1e" + std::to_string(exponent);
  return std::to_string(static_cast<long long>(std::pow(10.0, exponent % 4))) + kUnits[unit];
}

// Amounts below 1, zero included, count as 0, which keeps infinities and NaN out of the
// coordinates.
double Log10OrZero(double value) { return value >= 1.0 ? std::log10(value) : 0.0; }

void WritePanel(std::ostream& out, const BalanceStageResult& stage, double x0, double y0) {
  // Starting at 1 makes the top of the scale at least 10, even for a stage without samples.
  double top = 1.0;
  for (const BalanceSample& sample : stage.samples) {
    top = std::max({top, Log10OrZero(static_cast<double>(sample.money)), Log10OrZero(sample.incomePerSecond)});
  }
  const int high = static_cast<int>(std::ceil(top));
  // Only income sets the lower end, so small money amounts do not stretch the scale.
  double bottom = high;
  for (const BalanceSample& sample : stage.samples) {
    if (sample.incomePerSecond >= 1.0) bottom = std::min(bottom, Log10OrZero(sample.incomePerSecond));
  }
  // Leaves one spare decade under the lowest income, never goes below 0, and stays under high so
  // that the divisions by high - low are valid. A highest value of 10^6.3 and a lowest income of
  // 10^3.8 give high 7 and low 2.
  const int low = std::max(0, std::min(high - 1, static_cast<int>(std::floor(bottom)) - 1));
  // At least one minute wide, so a stage of zero length does not divide by zero; a 30-second stage
  // fills half the panel.
  const double minutes = std::max(stage.seconds / 60.0, 1.0);
  const auto px = [&](double seconds) { return x0 + seconds / 60.0 / minutes * kPanelWidth; };
  // SVG y grows downwards, hence the subtraction. Values outside the scale are drawn on the
  // panel's edge: with low 2, money of 50 lies on the bottom line.
  const auto py = [&](double value) {
    const double v = std::clamp(Log10OrZero(value), static_cast<double>(low), static_cast<double>(high));
    return y0 + kPanelHeight - (v - low) / (high - low) * kPanelHeight;
  };

  out << "<text x=\"" << Number(x0) << "\" y=\"" << Number(y0 - 10) << "\" font-size=\"15\" font-weight=\"bold\">"
      << stage.stageId << ". " << GameConst::GetStageName(stage.stageId) << " — " << Number(stage.seconds / 60.0)
      << " min</text>\n";
  out << "<rect x=\"" << Number(x0) << "\" y=\"" << Number(y0) << "\" width=\"" << kPanelWidth << "\" height=\""
      << kPanelHeight << "\" fill=\"#FAFAF7\" stroke=\"#999999\"/>\n";
  for (int e = low; e <= high; ++e) {
    const double y = y0 + kPanelHeight - static_cast<double>(e - low) / (high - low) * kPanelHeight;
    out << "<line x1=\"" << Number(x0) << "\" y1=\"" << Number(y) << "\" x2=\"" << Number(x0 + kPanelWidth)
        << "\" y2=\"" << Number(y) << "\" stroke=\"#E2E2E2\"/>\n";
    out << "<text x=\"" << Number(x0 - 6) << "\" y=\"" << Number(y + 4)
        << "\" font-size=\"11\" text-anchor=\"end\">" << PowerLabel(e) << "</text>\n";
  }
  // Keeps the minute labels apart: a 45-minute stage is marked every 10 minutes, a 20-minute one
  // every 5 and an 8-minute one every 2.
  const int step = minutes > 30.0 ? 10 : (minutes > 12.0 ? 5 : 2);
  for (int m = 0; m <= static_cast<int>(minutes); m += step) {
    out << "<text x=\"" << Number(px(m * 60.0)) << "\" y=\"" << Number(y0 + kPanelHeight + 14)
        << "\" font-size=\"11\" text-anchor=\"middle\">" << m << "</text>\n";
  }
  const auto polyline = [&](const char* colour, bool money) {
    out << "<polyline fill=\"none\" stroke=\"" << colour << "\" stroke-width=\"1.6\" points=\"";
    for (const BalanceSample& sample : stage.samples) {
      const double value = money ? static_cast<double>(sample.money) : sample.incomePerSecond;
      out << Number(px(sample.seconds)) << ',' << Number(py(value)) << ' ';
    }
    out << "\"/>\n";
  };
  // Income is drawn second and so lies on top where the lines cross.
  polyline(kMoneyColour, true);
  polyline(kIncomeColour, false);
}

}  // namespace

void BalanceChart::WriteSvg(std::ostream& out, const std::string& modelName, const BalancePlaythroughResult& run) {
  // Rounds up, so 6 stages take 2 rows and 7 take 3.
  const int rows = (static_cast<int>(run.stages.size()) + kColumns - 1) / kColumns;
  const double width = kMarginLeft + kColumns * (kPanelWidth + kGap + 20.0);
  // An empty run still gets the height of one row. Two rows give 70 + 2 * 300 + 10 = 680.
  const double height = kMarginTop + std::max(rows, 1) * (kPanelHeight + kGap + 30.0) + 10.0;
  out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << Number(width) << "\" height=\"" << Number(height)
      << "\" viewBox=\"0 0 " << Number(width) << ' ' << Number(height) << "\" font-family=\"sans-serif\">\n";
  out << "<rect width=\"100%\" height=\"100%\" fill=\"#FFFFFF\"/>\n";
  out << "<text x=\"" << kMarginLeft << "\" y=\"28\" font-size=\"18\" font-weight=\"bold\">Playthrough "
      << run.gameNth << ", model " << modelName << ": " << Number(run.TotalSeconds() / 60.0)
      << " minutes of play (x: minutes into the stage, y: won, log scale)</text>\n";
  out << "<line x1=\"" << kMarginLeft << "\" y1=\"46\" x2=\"" << kMarginLeft + 24 << "\" y2=\"46\" stroke=\""
      << kMoneyColour << "\" stroke-width=\"3\"/><text x=\"" << kMarginLeft + 30
      << "\" y=\"50\" font-size=\"13\">money held</text>\n";
  out << "<line x1=\"" << kMarginLeft + 140 << "\" y1=\"46\" x2=\"" << kMarginLeft + 164 << "\" y2=\"46\" stroke=\""
      << kIncomeColour << "\" stroke-width=\"3\"/><text x=\"" << kMarginLeft + 170
      << "\" y=\"50\" font-size=\"13\">tap income per second</text>\n";
  for (std::size_t i = 0; i < run.stages.size(); ++i) {
    const int column = static_cast<int>(i) % kColumns;
    const int row = static_cast<int>(i) / kColumns;
    // The steps of 440 across and 300 down must match those in width and height above, or panels
    // run off the page. Index 4 is column 1, row 1, at x 500 and y 390; the extra 20 leaves room
    // for the stage title above the frame.
    WritePanel(out, run.stages[i], kMarginLeft + column * (kPanelWidth + kGap + 20.0),
               kMarginTop + row * (kPanelHeight + kGap + 30.0) + 20.0);
  }
  out << "</svg>\n";
}

}  // namespace stall
