/*
 * Checks that the game's interface can be read, in two separate ways. One gathers the text ids
 * that the strings tables and the content use and looks each up in each loaded table. The other
 * plays a game in the simulator with a hook on the engine's frames: when the open windows have
 * settled, the hook lays the same moment out at several screen sizes and languages, builds a draw
 * list for each and measures its texts, buttons and shapes. Problems carry a key without figures,
 * so a fault that lasts over many frames is reported once. The web build has stubs in place of the
 * second way.
 */
#include "app/UiCheck.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <ostream>
#include <set>

#include "engine/assets/ContentRoot.h"
#include "engine/ui/UiStrings.h"
#include "game/model/refdata/RefTask.h"
#include "game/view/ui/TaskIcons.h"

#ifndef __EMSCRIPTEN__
#include "app/SimRunner.h"
#include "app/TempDir.h"
#include "client/gl/FontFile.h"
#include "client/gl/TextAtlas.h"
#include "client/gl/TextLayout.h"
#include "client/scene/DrawListBuilder.h"
#include "engine/core/Engine.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasLayer.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/view/ads/AdsWindow.h"
#include "game/view/ui/WindowMgr.h"
#endif

namespace islet::app {

// The order of the two colours does not matter, since the lighter one goes on top of the fraction.
// Black and white give (1 + 0.05) / (0 + 0.05) = 21, and equal colours give 1.
double ContrastRatio(float r1, float g1, float b1, float r2, float g2, float b2) {
  auto channel = [](float c) {
    double v = std::clamp(static_cast<double>(c), 0.0, 1.0);
    // Undoes the sRGB curve, which is a straight line near black and a power above it. A channel
    // of 0.5 becomes about 0.214, so mid grey on white has a ratio of about 1.05 / 0.264 = 3.98.
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  auto luminance = [&](float r, float g, float b) { return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b); };
  double a = luminance(r1, g1, b1), b = luminance(r2, g2, b2);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

namespace {

// The texts of a template file and its children, in file order.
void TemplateTexts(const nlohmann::json& node, std::vector<std::string>& out) {
  if (!node.is_object()) return;
  // The is_object test in the loop must come before value(), which throws on JSON that is not an
  // object.
  if (auto comps = node.find("components"); comps != node.end() && comps->is_array())
    for (const auto& c : *comps)
      if (c.is_object() && c.value("type", "") == "UiText") {
        auto t = c.find("text");
        if (t != c.end() && t->is_string() && !t->get<std::string>().empty()) out.push_back(t->get<std::string>());
      }
  if (auto kids = node.find("children"); kids != node.end() && kids->is_array())
    for (const auto& k : *kids) TemplateTexts(k, out);
}

std::optional<nlohmann::json> ReadJson(const std::string& resource) {
  auto text = ContentRoot::ReadText(resource);
  if (!text) return std::nullopt;
  // The last argument turns exceptions off, so bad JSON comes back as a discarded value and ends
  // as nullopt, like a file that cannot be read.
  auto doc = nlohmann::json::parse(*text, nullptr, false);
  if (doc.is_discarded()) return std::nullopt;
  return doc;
}

// The JSON files directly in a resource folder, sorted.
std::vector<std::string> JsonFiles(std::string_view folder) {
  std::vector<std::string> files;
  for (std::string& entry : ContentRoot::List(folder, false))
    if (entry.ends_with(".json")) files.push_back(std::move(entry));
  return files;
}

}  // namespace

// Builds one set of ids from all the sources, then looks each id up in each table. A table that
// does not load gives one problem and is left out of the comparison.
std::vector<std::string> CheckStrings() {
  std::vector<std::string> problems;
  std::vector<UiStrings> tables;
  for (const std::string& lang : UiStrings::Languages()) {
    UiStrings s;
    std::string error;
    if (s.Load(lang, error))
      tables.push_back(std::move(s));
    else
      problems.push_back("strings: " + error);
  }
  // With no table the last loop has nothing to go through, so an empty strings folder would pass
  // unnoticed without this line.
  if (tables.empty()) problems.push_back("strings: no strings table in strings/");
  // Where each id comes from, for the message.
  std::map<std::string, std::string> ids;
  // emplace keeps the first source of an id, so the tables, gathered first, are named before a
  // template or a task that uses the same id.
  for (const auto& t : tables)
    for (const auto& [key, value] : t.Entries()) ids.emplace(key, "strings/" + t.Language() + ".json");
  for (const char* folder : {"ui", "ui/Prefab", "Prefab/UI"}) {
    for (const std::string& f : JsonFiles(folder)) {
      std::vector<std::string> texts;
      if (auto doc = ReadJson(f)) TemplateTexts(*doc, texts);
      for (auto& t : texts) ids.emplace(t, f);
    }
  }
  // The words drawn on pictures, from every atlas.
  for (const std::string& f : JsonFiles("Atlas")) {
    auto atlas = ReadJson(f);
    if (!atlas || !atlas->is_object() || !atlas->contains("sprites") || !(*atlas)["sprites"].is_object()) continue;
    for (const auto& [name, sprite] : (*atlas)["sprites"].items())
      if (sprite.is_object() && sprite.contains("label") && sprite["label"].is_string() && !sprite["label"].get<std::string>().empty())
        ids.emplace(sprite["label"].get<std::string>(), f + " " + name);
  }
  // The name is looked up in the form Capitalize gives it, the description as it stands. With the
  // task table not loaded this loop adds nothing and no problem tells of it.
  for (const auto& [id, task] : RefTask::cacheMap()) {
    ids.emplace(TaskIcons::Capitalize(task.Name), fmt::format("refdata/task {0}", id));
    if (!task.Desc.empty()) ids.emplace(task.Desc, fmt::format("refdata/task {0}", id));
  }
  for (const auto& t : tables)
    for (const auto& [id, from] : ids)
      if (!t.Find(id)) problems.push_back(fmt::format("strings/{0}.json: no string for \"{1}\" (from {2})", t.Language(), id, from));
  return problems;
}

#ifndef __EMSCRIPTEN__
namespace {

using client::DrawList;
using client::ScreenRect;
using client::TextLayout;
using client::UiItem;
using client::UiItemKind;

// Texts and shapes fainter than this are not checked at all.
constexpr float kVisible = 0.05f;
// From this alpha up a shape counts as hiding what lies under it, and an outline as a full
// background.
constexpr float kOpaque = 0.95f;
constexpr float kSlack = 1.5f;  // pixels a box may pass another's edge by (rounding of the pens)

struct Rgb {
  float r = 0, g = 0, b = 0;
};

// The window a node belongs to (the child of its layer's root, or "world" for UI placed in the
// world) and its path below it.
std::pair<std::string, std::string> WindowAndPath(const Node* node) {
  std::vector<std::string> names;
  const Node* n = node;
  // Names are gathered from the node upwards and joined in reverse. A node Icon in Root in
  // MainWindow, whose parent carries the CanvasLayer, gives "MainWindow" and "Root/Icon"; the
  // window node itself gives the path ".".
  for (; n && n->Parent(); n = n->Parent()) {
    if (n->Parent()->GetComponent<CanvasLayer>()) return {n->Name(), [&] {
                                                             std::string p;
                                                             for (auto it = names.rbegin(); it != names.rend(); ++it)
                                                               p += (p.empty() ? "" : "/") + *it;
                                                             return p.empty() ? std::string(".") : p;
                                                           }()};
    names.push_back(n->Name());
  }
  std::string p;
  // Without a layer above it the node is known by its last three names at most: A/B/C/D below the
  // topmost node becomes "B/C/D".
  for (size_t i = std::min<size_t>(names.size(), 3); i-- > 0;) p += (p.empty() ? "" : "/") + names[i];
  return {"world", p};
}

// Whether a shape item paints the point.
bool Paints(const UiItem& s, float x, float y) {
  if (s.kind != UiItemKind::Shape || s.color.a < 0.01f) return false;
  if (s.clipped && !s.clip.Contains({x, y})) return false;
  ScreenRect b = s.Bounds();
  if (!b.Contains({x, y})) return false;
  // The circle is the ellipse that fits the bounds: distances from the centre are divided by the
  // half sizes, so a corner gives 1 + 1 = 2 and lies outside.
  if (s.circle) {
    float dx = (x - (b.x0 + b.x1) / 2) / ((b.x1 - b.x0) / 2), dy = (y - (b.y0 + b.y1) / 2) / ((b.y1 - b.y0) / 2);
    if (dx * dx + dy * dy > 1) return false;
  }
  // A horizontal fill paints from x0: 200 px wide at 0.3 from x0 = 10 reaches x = 70. For the
  // other fill methods a partial shape is not traced, so it counts as painting nothing until it is
  // full.
  if (s.filled) {
    if (s.fillMethod == FillMethod::Horizontal) return x <= b.x0 + (b.x1 - b.x0) * s.fillAmount;
    if (s.fillMethod == FillMethod::Vertical) return y <= b.y0 + (b.y1 - b.y0) * s.fillAmount;
    return s.fillAmount >= 1;
  }
  return true;
}

// Works on one finished draw list, whose order is the painting order: a later item lies over an
// earlier one. The list, font and strings are held by reference and must outlive the object.
// Problems pile up in a member that Run does not clear, so an object serves for one Run.
class DrawListCheck {
 public:
  DrawListCheck(const DrawList& list, client::TextAtlas& font, const UiStrings& strings)
      : list_(list), font_(font), strings_(strings) {}

  struct Found {
    std::string key;  // the node and the rule, to report each once
    std::string line;
  };

  std::vector<Found> Run() {
    const auto& ui = list_.ui;
    // A text's outline and shadow are copies drawn just before it on the same node.
    std::vector<size_t> texts;
    std::map<size_t, UiItem> halo;
    for (size_t i = 0; i < ui.size(); ++i) {
      if (ui[i].kind != UiItemKind::Text) continue;
      // An item followed by another text of the same node is a copy, not the text itself. If items
      // 4, 5 and 6 share a node, 4 and 5 are passed over, 6 is the text and item 4 becomes its
      // halo.
      if (i + 1 < ui.size() && ui[i + 1].kind == UiItemKind::Text && ui[i + 1].node == ui[i].node) continue;
      size_t first = i;
      while (first > 0 && ui[first - 1].kind == UiItemKind::Text && ui[first - 1].node == ui[i].node) --first;
      if (first < i) halo.emplace(i, ui[first]);
      texts.push_back(i);
    }
    std::map<size_t, TextLayout> layouts;
    for (size_t i : texts) {
      const UiItem& t = ui[i];
      if (t.color.a < kVisible) continue;
      TextLayout layout = TextLayout::Of(t, font_);
      // A text behind an opaque window is dropped here, before the overlap pass, so it cannot
      // clash with the texts of the window above it.
      if (Hidden(i, layout.ink)) continue;
      CheckText(i, layout, halo.count(i) ? &halo[i] : nullptr);
      layouts.emplace(i, std::move(layout));
    }
    // The map is sorted by draw index, so b is drawn after a; both the message and the range
    // Covered looks through rely on this.
    for (auto a = layouts.begin(); a != layouts.end(); ++a)
      for (auto b = std::next(a); b != layouts.end(); ++b) {
        if (ui[a->first].node == ui[b->first].node) continue;
        // Both boxes lose 1.5 px on each side, so two inks may run into each other by up to 3 px
        // before it counts.
        ScreenRect both = Shrunk(a->second.ink).Intersect(Shrunk(b->second.ink));
        if (both.Empty() || Covered(a->first, b->first, both)) continue;
        Problem(ui[b->first], "overlap", fmt::format("text \"{0}\" lies over the text \"{1}\" of {2}", ui[b->first].text, ui[a->first].text,
                                          Name(ui[a->first])));
      }
    std::set<const Node*> buttons;
    for (size_t i = 0; i < ui.size(); ++i) {
      const UiItem& s = ui[i];
      if (s.kind != UiItemKind::Shape || s.color.a < kVisible) continue;
      ScreenRect b = s.Bounds();
      if (b.Empty() || Hidden(i, b)) continue;  // a shape of no size draws nothing
      const UiButton* button = s.node ? s.node->GetComponent<UiButton>() : nullptr;
      // The insert comes before the size test, so a button is judged by its first visible shape
      // and its later ones are not measured. The half pixel lets 43.5 px pass as 44.
      if (button && button->Enabled() && buttons.insert(s.node).second &&
          (b.x1 - b.x0 < kMinTapPixels - 0.5f || b.y1 - b.y0 < kMinTapPixels - 0.5f))
        Problem(s, "tap", fmt::format("button of {0:.0f}x{1:.0f} px, under {2:.0f}x{2:.0f}", b.x1 - b.x0, b.y1 - b.y0, kMinTapPixels));
      CheckOnScreen(s, b);
    }
    return problems_;
  }

 private:
  static ScreenRect Shrunk(ScreenRect r) { return {r.x0 + kSlack, r.y0 + kSlack, r.x1 - kSlack, r.y1 - kSlack}; }

  std::string Name(const UiItem& item) const {
    auto [window, path] = WindowAndPath(item.node);
    return fmt::format("{0} \"{1}\"", window, path);
  }
  void Problem(const UiItem& item, const char* rule, const std::string& what) {
    problems_.push_back({Name(item) + " " + rule, Name(item) + ": " + what});
  }

  // Whether an opaque shape drawn after item i covers the whole box: the item is not seen.
  bool Hidden(size_t i, const ScreenRect& box) const {
    const auto& ui = list_.ui;
    if (ui[i].clipped && ui[i].clip.Intersect(box).Empty()) return true;
    // One shape has to cover all four corners by itself; two that cover half each do not count.
    // The areas Paints knows are convex, so a shape that holds the corners holds the box between
    // them.
    for (size_t j = i + 1; j < ui.size(); ++j)
      if (ui[j].color.a >= kOpaque && Paints(ui[j], box.x0, box.y0) && Paints(ui[j], box.x1, box.y1) &&
          Paints(ui[j], box.x0, box.y1) && Paints(ui[j], box.x1, box.y0))
        return true;
    return false;
  }
  // Whether an opaque shape drawn between items a and b covers the box.
  bool Covered(size_t a, size_t b, const ScreenRect& box) const {
    // The middle of the box stands for the whole of it, so a shape over one edge does not count as
    // cover.
    for (size_t j = a + 1; j < b; ++j)
      if (list_.ui[j].color.a >= kOpaque && Paints(list_.ui[j], (box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2)) return true;
    return false;
  }
  // The colours the shapes drawn before item i make at a point over a black and over a white
  // world, and how much of the point they cover (below 1: the world shows through).
  std::pair<Rgb, Rgb> Under(size_t i, float x, float y, float& coverage) const {
    // Both colours start as the bare world and take the same blends, so they end up apart by the
    // share of the world that still shows.
    Rgb dark, light{1, 1, 1};
    coverage = 0;
    for (size_t j = 0; j < i; ++j) {
      const UiItem& s = list_.ui[j];
      if (!Paints(s, x, y)) continue;
      float a = std::clamp(s.color.a, 0.0f, 1.0f);
      for (Rgb* c : {&dark, &light}) *c = {c->r + (s.color.r - c->r) * a, c->g + (s.color.g - c->g) * a, c->b + (s.color.b - c->b) * a};
      // Each shape covers its alpha's share of what was still open: two shapes of alpha 0.5 give
      // 0.5, then 0.5 + 0.5 * 0.5 = 0.75.
      coverage += a * (1 - coverage);
    }
    return {dark, light};
  }

  static double Contrast(const UiItem& t, const Rgb& back) {
    // A see-through text is first mixed with its background, because the mixed colour is what is
    // seen. White at alpha 0.5 on black is compared as mid grey and gets about 5.3 instead of 21.
    float a = std::clamp(t.color.a, 0.0f, 1.0f);
    Rgb drawn{back.r + (t.color.r - back.r) * a, back.g + (t.color.g - back.g) * a, back.b + (t.color.b - back.b) * a};
    return ContrastRatio(drawn.r, drawn.g, drawn.b, back.r, back.g, back.b);
  }

  void CheckText(size_t i, const TextLayout& layout, const UiItem* halo) {
    const UiItem& t = list_.ui[i];
    if (t.fontPixels < kMinTextPixels - 0.01f)
      Problem(t, "size", fmt::format("text \"{0}\" is {1:.1f} px high, under {2:.0f}", t.text, t.fontPixels, kMinTextPixels));
    ScreenRect box = t.Bounds();
    const ScreenRect& ink = layout.ink;
    if (ink.x0 < box.x0 - kSlack || ink.x1 > box.x1 + kSlack || ink.y0 < box.y0 - kSlack || ink.y1 > box.y1 + kSlack)
      Problem(t, "rect", fmt::format("text \"{0}\" needs {1:.0f}x{2:.0f} px, its rect is {3:.0f}x{4:.0f}", t.text, ink.x1 - ink.x0,
                             ink.y1 - ink.y0, box.x1 - box.x0, box.y1 - box.y0));
    // Against its outline or shadow when it has an opaque one; else against what is under it,
    // over the darkest and the lightest world where that shows through.
    const bool haloed = halo && halo->color.a >= kOpaque;
    // 21 is the highest ratio there is, so a text without a sampled point, such as one with all
    // its points clipped away, raises no contrast problem.
    double worst = 21;
    float leastCover = 1;
    for (const auto& line : layout.lines) {
      if (line.width <= 0) continue;
      float y = line.baseline + 0.3f * static_cast<float>(layout.pixels);
      // Three points per line, near both ends and in the middle, catch a text that runs from one
      // background onto another.
      for (float x : {line.pen + 2, line.pen + line.width / 2, line.pen + line.width - 2}) {
        if (t.clipped && !t.clip.Contains({x, y})) continue;
        // The halo's colour replaces the background here, and leastCover stays at 1, so a poor
        // outline gets the plain contrast message and not the one about the world.
        if (haloed) {
          worst = std::min(worst, Contrast(t, {halo->color.r, halo->color.g, halo->color.b}));
          continue;
        }
        float coverage = 0;
        auto [dark, light] = Under(i, x, y, coverage);
        leastCover = std::min(leastCover, coverage);
        worst = std::min({worst, Contrast(t, dark), Contrast(t, light)});
      }
    }
    if (worst < kMinContrast && leastCover < kOpaque)
      Problem(t, "contrast", fmt::format("text \"{0}\" lies on the world ({1:.0f}% covered) without an outline or a shadow: "
                                         "a contrast down to {2:.2f}:1", t.text, leastCover * 100, worst));
    else if (worst < kMinContrast)
      Problem(t, "contrast", fmt::format("text \"{0}\" has a contrast of {1:.2f}:1, under {2}:1", t.text, worst, kMinContrast));
    // The drawn text may already be the translated one, so the id is taken from the node: the
    // UiText's own text or, where that is absent or empty, the label of its sprite. The drawn text
    // serves when neither is there.
    std::string id = t.text;
    if (const auto* text = t.node ? t.node->GetComponent<UiText>() : nullptr; text && !text->Text().empty())
      id = text->Text();
    else if (const auto* img = t.node ? t.node->GetComponent<UiImage>() : nullptr; img && img->GetSprite())
      id = img->GetSprite()->label;
    if (!strings_.Find(id)) Problem(t, "string", fmt::format("no {0} string for \"{1}\"", strings_.Language(), id));
  }

  void CheckOnScreen(const UiItem& s, const ScreenRect& b) {
    if (!s.node || !CanvasLayer::Of(s.node)) return;  // UI in the world moves with the camera
    const float w = static_cast<float>(list_.width), h = static_cast<float>(list_.height);
    // A backdrop may pass the screen's edges on every side.
    if (b.x0 <= 0 && b.y0 <= 0 && b.x1 >= w && b.y1 >= h) return;
    // A shape cut by its clip, such as a list row scrolled partly out, may reach past the screen
    // without harm; one wholly inside its clip is still tested.
    if (s.clipped && !(s.clip.x0 <= b.x0 && s.clip.x1 >= b.x1 && s.clip.y0 <= b.y0 && s.clip.y1 >= b.y1)) return;
    if (b.x0 < -kSlack || b.y0 < -kSlack || b.x1 > w + kSlack || b.y1 > h + kSlack)
      Problem(s, "screen", fmt::format("lies off the {0}x{1} screen at {2:.0f},{3:.0f}..{4:.0f},{5:.0f}", list_.width, list_.height, b.x0,
                             b.y0, b.x1, b.y1));
  }

  const DrawList& list_;
  client::TextAtlas& font_;
  const UiStrings& strings_;
  std::vector<Found> problems_;
};

struct Screen {
  int width, height;
};
// The three sizes share the shape 9:16, so they differ in scale and not in proportion.
constexpr Screen kScreens[] = {{450, 800}, {360, 640}, {1080, 1920}};
// A window arrangement is looked at once it has held this long (windows pop in), and again
// after this much play.
constexpr double kSettleSeconds = 0.4;
constexpr double kRecheckSeconds = 20.0;
// In game seconds; it bounds both the script's wait for the end and the simulator's whole run.
constexpr double kGameLimit = 3000;

// Lives through one simulated game: Frame is called on each engine frame and decides when to look,
// Look measures, and Report sums up after the play.
class UiCheckRun {
 public:
  UiCheckRun(client::TextAtlas& font, std::vector<UiStrings> tables) : font_(font), tables_(std::move(tables)) {
    // Each builder keeps a pointer to its table, at the same index. The tables must therefore not
    // be moved or added to afterwards, nor this object copied.
    for (const auto& t : tables_) builders_.emplace_back().SetStrings(&t);
  }

  void Frame() {
    const double now = Engine::Instance().TimeSinceStart();
    std::string key;
    for (const auto& w : WindowMgr::Instance().OpenList()) {
      key += (key.empty() ? "" : "+") + w;
      // The ad window shows one of its panels: each is an arrangement of its own.
      if (AdsWindow* ads = AdsWindow::Instance(); ads && w == AdsWindow::kTypeName) key += ":" + EnumName(ads->CurRewardType());
    }
    // Any change restarts the settling time, so windows that follow one another faster than 0.4 s
    // are not looked at on the way.
    if (key != key_) {
      key_ = key;
      changedAt_ = now;
      return;
    }
    if (now - changedAt_ < kSettleSeconds) return;
    // The 20 seconds run from the last look at any arrangement. If A is looked at after 10 s and a
    // new B after 12 s, going back to A at 15 s gives no look before 32 s.
    if (checked_.count(key) && now - lastCheck_ < kRecheckSeconds) return;
    checked_.insert(key);
    lastCheck_ = now;
    ++states_;
    Look(fmt::format("{0:.0f} s, windows {1}", now, key.empty() ? "none" : key));
  }

  int Report(std::ostream& out) const {
    std::string seen;
    for (const auto& k : checked_) seen += (seen.empty() ? "" : ", ") + (k.empty() ? std::string("none") : k);
    out << "ui: windows looked at: " << seen << "\n";
    for (const auto& p : problems_) out << "  " << p << "\n";
    out << fmt::format("ui: {0} states at {1} screens in {2} languages: {3}\n", states_, std::size(kScreens), tables_.size(),
                       problems_.empty() ? std::string("no problem") : fmt::format("{0} problems", problems_.size()));
    // A run that never got to look at a state fails too; otherwise a game that did not start would
    // pass.
    return problems_.empty() && states_ > 0 ? 0 : 1;
  }

 private:
  void Look(const std::string& state) {
    Input& input = Input::Instance();
    // The game's own screen size is put back at the end, so that play goes on as if nobody had
    // looked.
    const int w = input.ScreenWidth(), h = input.ScreenHeight();
    for (const Screen& s : kScreens) {
      SetScreen(s.width, s.height);
      for (size_t k = 0; k < tables_.size(); ++k) {
        builders_[k].Build(list_, Engine::Instance().TimeSinceStart());
        for (const auto& p : DrawListCheck(list_, font_, tables_[k]).Run()) {
          std::string where = fmt::format("{0}x{1} {2}", s.width, s.height, tables_[k].Language());
          // The key holds the screen, language, node and rule but not the state, so a lasting
          // problem is listed with the first state that showed it.
          if (seen_.insert(where + " " + p.key).second) problems_.push_back(fmt::format("{0} ({1}): {2}", where, state, p.line));
        }
      }
    }
    SetScreen(w, h);
  }
  static void SetScreen(int w, int h) {
    // The size has to be set before the layers are applied, so that the next draw list is built
    // from layers fitted to the new screen.
    Input::Instance().SetScreenSize(w, h);
    for (CanvasLayer* layer : CanvasLayer::TopDown()) layer->Apply();
  }

  client::TextAtlas& font_;
  std::vector<UiStrings> tables_;
  std::vector<client::DrawListBuilder> builders_;
  DrawList list_;
  // No list of open windows gives this key, so the first frame counts as a change even when no
  // window is open.
  std::string key_ = "-";
  double changedAt_ = 0, lastCheck_ = 0;
  std::set<std::string> checked_;
  int states_ = 0;
  std::set<std::string> seen_;
  std::vector<std::string> problems_;
};

}  // namespace

std::vector<std::string> CheckUiDrawList(const client::DrawList& list, client::TextAtlas& font, const UiStrings& strings) {
  std::vector<std::string> lines;
  for (auto& p : DrawListCheck(list, font, strings).Run()) lines.push_back(std::move(p.line));
  return lines;
}

int RunUiCheck(std::ostream& out) {
  std::string error;
  auto file = client::FontFile::Load(error);
  client::TextAtlas font;
  if (!file || !font.Load(std::move(file->data))) {
    out << "ui: " << (file ? "the font file is not a font" : error) << "\n";
    return 1;
  }
  std::vector<UiStrings> tables;
  for (const std::string& lang : UiStrings::Languages()) {
    UiStrings s;
    // A table that does not load is passed over here; CheckStrings is the one that reports it.
    if (s.Load(lang, error)) tables.push_back(std::move(s));
  }
  if (tables.empty()) {
    out << "ui: no strings table\n";
    return 1;
  }
  UiCheckRun run(font, std::move(tables));
  TempDir store;  // a fresh game, never a player's save
  SimOptions sim;
  sim.dataDir = store.Path();
  sim.quiet = true;
  sim.ads = SimAds::Complete;
  sim.maxGameSeconds = kGameLimit;
  // The settings, which the autoplayer never opens, then the whole game to its end screen.
  ParsedScript script = ParseScript(fmt::format(
      "until main\nwait 1\nclick MainWindow Root/BtnSetting\nwait 1\nuntil boat-complete within {0}\nwait 10\n", kGameLimit));
  sim.script = script.commands;
  // Stays at -1 until the boot hook has run, so the finish hook removes nothing that was not
  // added. The hooks refer to this variable and to run, so both are declared ahead of the runner
  // and outlive it.
  int system = -1;
  sim.onBoot = [&] { system = Engine::Instance().AddSystem(FramePhase::Input, [&] { run.Frame(); }); };
  sim.onFinish = [&] {
    if (system >= 0) Engine::Instance().RemoveSystem(system);
  };
  bool console = Log::ConsoleEnabled();
  Log::SetConsoleEnabled(false);
  int played = 0;
  {
    // The inner block destroys the runner while the console is still silent, so what it logs on
    // closing stays out of the report as well.
    SimRunner runner(sim);
    played = runner.Run();
  }
  Log::SetConsoleEnabled(console);
  // The report comes out even when the play stopped early, since the states seen up to then still
  // count; the early stop makes the status 1 by itself.
  int status = run.Report(out);
  if (played != 0) out << "ui: the game was not played to its end\n";
  return status != 0 || played != 0 ? 1 : 0;
}
#else
// The empty result here means that nothing was checked, not that the list has no problem.
std::vector<std::string> CheckUiDrawList(const client::DrawList&, client::TextAtlas&, const UiStrings&) { return {}; }

// Returns 1 so that a build unable to check is not taken for a pass.
int RunUiCheck(std::ostream& out) {
  out << "ui: the UI check needs the native build (a font and the draw list)\n";
  return 1;
}
#endif

}  // namespace islet::app
