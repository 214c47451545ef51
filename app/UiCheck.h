#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace islet {
class UiStrings;
namespace client {
struct DrawList;
class TextAtlas;
}  // namespace client
}  // namespace islet

namespace islet::app {

// The legibility rules every drawn screen keeps: text at least kMinTextPixels high, text
// against what is drawn under it (or against its outline or shadow, where the world shows
// through) at least kMinContrast, every text inside its rectangle and clear of the others, every
// button at least kMinTapPixels each way, and every node of a screen layer on the screen.
inline constexpr float kMinTextPixels = 11;
inline constexpr float kMinContrast = 4.5f;
inline constexpr float kMinTapPixels = 44;

// The contrast ratio of two opaque colours (1..21), from their relative luminances.
double ContrastRatio(float r1, float g1, float b1, float r2, float g2, float b2);

// Checks one frame's draw list against the rules, with the texts laid out in `font` as the
// renderer lays them out. Every text id the table `strings` has no entry for is named too.
// Each problem reads `WINDOW "NODE": what, with its figure`.
std::vector<std::string> CheckUiDrawList(const client::DrawList& list, client::TextAtlas& font,
                                         const UiStrings& strings);

// Every strings table against the others (an id one has and another lacks) and against the
// ids the content gives (the templates' texts, the task rows' names and descriptions, the
// pictures' words). Needs the tables loaded. One line per missing string; empty when none.
std::vector<std::string> CheckStrings();

// `islet check --ui`: plays a whole game with the autoplayer (offers taken, every ad earned)
// and, whenever the open windows have settled in a new arrangement and every 20 game seconds,
// draws the frame at 450x800, 360x640 and 1080x1920 in every language and checks it. Prints
// each problem once, with the screen, the language and the windows open; returns 0 when there
// is none, 1 otherwise (also when the font is missing or the game cannot be played).
int RunUiCheck(std::ostream& out);

}  // namespace islet::app
