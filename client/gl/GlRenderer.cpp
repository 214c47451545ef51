/*
 * Draws a DrawList into the current GL context: the world first, when there is a camera, then the
 * interface items over it in list order. Each item picks one of four small programs, and its quads
 * are gathered in scratch_ and sent through one streaming buffer. During the interface pass
 * texture unit 0 keeps the glyph atlas and unit 1 takes pictures, and code that switches unit or
 * blending puts it back for the next item. Init has to succeed before the first Draw, and the
 * context must be current for every GL call, the destructor's included.
 */
#include "client/gl/GlRenderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>

#include "client/gl/GlShader.h"
#include "client/gl/ImageFile.h"
#include "engine/assets/ContentRoot.h"
#include "engine/core/Log.h"
#include "client/gl/TextLayout.h"
#include "client/scene/Utf8.h"

namespace islet::client {
namespace {

// Positions are pixels from the bottom left, so y needs no flip: on a screen 450 wide, x = 225
// gives 225 / 450 * 2 - 1 = 0, the middle.
constexpr const char* kUiVertex = R"(
attribute vec2 aPos;
attribute vec2 aUv;
uniform vec2 uScreen;
varying vec2 vUv;
void main() {
  vUv = aUv;
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
})";

// What every interface fragment program starts with: full precision where the device has it,
// and the item's colour.
constexpr const char* kUiFragmentHead = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform vec4 uColor;
)";

// One program for each kind of item, so that a pixel of one pays for none of the others' work
// (a software renderer runs every branch of a shader for every pixel).
constexpr const char* kTextFragment = R"(
uniform sampler2D uTex;
varying vec2 vUv;
void main() {
  gl_FragColor = vec4(uColor.rgb, uColor.a * texture2D(uTex, vUv).a);
})";

// Premultiplied texels, tinted: the result is premultiplied too.
constexpr const char* kPictureFragment = R"(
uniform sampler2D uPic;
varying vec2 vUv;
void main() {
  gl_FragColor = texture2D(uPic, vUv) * vec4(uColor.rgb * uColor.a, uColor.a);
})";

// Gives straight alpha, as the text and masked programs do, which is what the blend function set
// in DrawUi expects.
constexpr const char* kPlainFragment = R"(
void main() {
  gl_FragColor = uColor;
})";

// A circle, or a shape filled up to uAmount. uFill: 0 whole, 1 horizontal, 2 vertical, 3
// radial (clockwise from the top).
constexpr const char* kMaskedFragment = R"(
uniform float uCircle;
uniform float uFill;
uniform float uAmount;
varying vec2 vUv;
void main() {
  vec2 d = vUv * 2.0 - 1.0;
  if (uCircle > 0.5 && dot(d, d) > 1.0) discard;
  if (uFill > 0.5 && uFill < 1.5 && vUv.x > uAmount) discard;
  if (uFill > 1.5 && uFill < 2.5 && vUv.y > uAmount) discard;
  if (uFill > 2.5) {
    float a = atan(d.x, d.y);
    if (a < 0.0) a += 6.2831853;
    if (a / 6.2831853 > uAmount) discard;
  }
  gl_FragColor = uColor;
})";

// Gives -1 for a uniform the program does not have, and GL ignores writes to location -1; that
// lets Init ask every program for the same names.
int U(unsigned program, const char* name) { return glGetUniformLocation(program, name); }

}  // namespace

GlRenderer::~GlRenderer() {
  // The first program is the first GL object Init makes, so without it there is nothing to
  // release.
  if (!ui_[0].id) return;
  glDeleteBuffers(1, &streamVbo_);
  glDeleteTextures(1, &texture_);
  for (auto& [path, tex] : pictures_)
    if (tex) glDeleteTextures(1, &tex);
  for (const UiProgram& p : ui_) glDeleteProgram(p.id);
}

bool GlRenderer::Init(std::vector<unsigned char> fontData, std::string& error) {
  if (!atlas_.Load(std::move(fontData))) {
    error = "the font file is not a TrueType or OpenType font";
    return false;
  }
  // The order must match the kUi constants, since UseUi takes them as indices into ui_.
  const char* fragments[] = {kTextFragment, kPictureFragment, kPlainFragment, kMaskedFragment};
  for (int i = 0; i < kUiPrograms; ++i) {
    std::string fragment = std::string(kUiFragmentHead) + fragments[i];
    unsigned id = LinkProgram(kUiVertex, fragment.c_str(), {"aPos", "aUv"}, error);
    if (!id) return false;
    ui_[i] = {id, U(id, "uScreen"), U(id, "uColor"), U(id, "uCircle"), U(id, "uFill"), U(id, "uAmount")};
    glUseProgram(id);
    // Sampler units are kept by each program, so setting them once is enough, but the program must
    // be in use when they are set.
    glUniform1i(U(id, "uTex"), 0);
    glUniform1i(U(id, "uPic"), 1);
  }
  if (!world_.Init(error)) return false;
  glGenBuffers(1, &streamVbo_);
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // Rows of pixels are tightly packed, with no padding to four bytes, both in uploads and in
  // ReadPixels.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, TextAtlas::kSize, TextAtlas::kSize, 0, GL_ALPHA, GL_UNSIGNED_BYTE,
               atlas_.Bitmap().data());
  atlas_.ClearDirty();
  // The world is left-handed and the projection keeps it so: faces towards the camera wind
  // clockwise on the screen.
  glFrontFace(GL_CW);
  return true;
}

void GlRenderer::Draw(const DrawList& list) {
  screenW_ = list.width;
  screenH_ = list.height;
  atlas_.BeginFrame();
  glViewport(0, 0, list.width, list.height);
  // glClear obeys the scissor box and the depth mask, so both are reset first; otherwise parts of
  // the last frame or its depths could remain.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(list.clearColor.r, list.clearColor.g, list.clearColor.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (list.hasCamera) DrawWorld(list);
  DrawUi(list);
}

void GlRenderer::DrawWorld(const DrawList& list) { world_.Draw(list); }

// Replaces the buffer's contents and draws them as triangles, four floats to a vertex (x, y, u,
// v): 24 floats are 6 vertices, one quad. DrawUi has already enabled attributes 0 and 1.
void GlRenderer::Stream(const std::vector<float>& vertices) {
  glBindBuffer(GL_ARRAY_BUFFER, streamVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<long>(vertices.size() * sizeof(float)), vertices.data(), GL_STREAM_DRAW);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), reinterpret_cast<const void*>(2 * sizeof(float)));
  glDrawArrays(GL_TRIANGLES, 0, static_cast<int>(vertices.size() / 4));
}

// Skips the switch when the program is already in use, which holds only while every switch during
// the item loop goes through here.
const GlRenderer::UiProgram& GlRenderer::UseUi(int kind) {
  if (kind != uiInUse_) {
    glUseProgram(ui_[kind].id);
    uiInUse_ = kind;
  }
  return ui_[kind];
}

void GlRenderer::DrawUi(const DrawList& list) {
  // Later items cover earlier ones by order alone, and with culling off the corners may wind
  // either way.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  for (const UiProgram& p : ui_) {
    glUseProgram(p.id);
    glUniform2f(p.screen, static_cast<float>(list.width), static_cast<float>(list.height));
  }
  // The loop above leaves the last program in use; recording it keeps UseUi from trusting a value
  // from the previous frame, since the world was drawn in between.
  uiInUse_ = kUiPrograms - 1;
  for (const UiItem& item : list.ui) {
    if (item.clipped) {
      glEnable(GL_SCISSOR_TEST);
      // The clip is rounded outwards, so partly covered pixels stay: 10.4 to 20.2 becomes x 10 and
      // width 21 - 10 = 11.
      int x0 = static_cast<int>(std::floor(item.clip.x0)), y0 = static_cast<int>(std::floor(item.clip.y0));
      glScissor(x0, y0, static_cast<int>(std::ceil(item.clip.x1)) - x0, static_cast<int>(std::ceil(item.clip.y1)) - y0);
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    // The colour goes to whichever program is in use, so it is set after the switch, and again for
    // each item.
    auto use = [&](int kind) -> const UiProgram& {
      const UiProgram& p = UseUi(kind);
      glUniform4f(p.color, item.color.r, item.color.g, item.color.b, item.color.a);
      return p;
    };
    if (item.kind == UiItemKind::Text) {
      use(kUiText);
      DrawText(item);
      continue;
    }
    // An image without a texture falls through and is drawn as a plain or masked shape. The call
    // also makes the texture that DrawPicture then looks up.
    if (!item.image.empty() && PictureTexture(item.image)) {
      use(kUiPicture);
      DrawPicture(item);
      continue;
    }
    if (item.circle || item.filled) {
      const UiProgram& p = use(kUiMasked);
      glUniform1f(p.circle, item.circle ? 1.0f : 0.0f);
      float mode = 0;
      if (item.filled) mode = item.fillMethod == FillMethod::Horizontal ? 1.0f : item.fillMethod == FillMethod::Vertical ? 2.0f : 3.0f;
      glUniform1f(p.fill, mode);
      glUniform1f(p.amount, item.fillAmount);
    } else {
      use(kUiPlain);
    }
    const Vector2* c = item.corners;
    // Corners run bottom left, top left, top right, bottom right, split into triangles 0 1 2 and 0
    // 2 3. v is 1 at the top, so a vertical fill of 0.25 keeps the bottom quarter.
    scratch_ = {c[0].x, c[0].y, 0, 0, c[1].x, c[1].y, 0, 1, c[2].x, c[2].y, 1, 1,
                c[0].x, c[0].y, 0, 0, c[2].x, c[2].y, 1, 1, c[3].x, c[3].y, 1, 0};
    Stream(scratch_);
  }
  glDisable(GL_SCISSOR_TEST);
}

unsigned GlRenderer::PictureTexture(const std::string& resourcePath) {
  // The entry is added as 0 before loading, so a failure is remembered: the file is not tried
  // again and the warning is logged once per path.
  auto [it, added] = pictures_.try_emplace(resourcePath, 0);
  if (!added) return it->second;
  auto file = ContentRoot::Resolve(resourcePath);
  int w = 0, h = 0;
  std::vector<unsigned char> rgba;
  std::string error;
  if (!file || !ReadImageRgba(file->string(), w, h, rgba, error)) {
    Log::Warning("atlas image " + resourcePath + " cannot be drawn: " + (file ? error : "outside the content"));
    return 0;
  }
  // Binding on unit 1 leaves the atlas bound on unit 0, where DrawText uploads and samples it.
  glActiveTexture(GL_TEXTURE1);
  glGenTextures(1, &it->second);
  glBindTexture(GL_TEXTURE_2D, it->second);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glActiveTexture(GL_TEXTURE0);
  return it->second;
}

void GlRenderer::DrawPicture(const UiItem& item) {
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, pictures_[item.image]);
  glActiveTexture(GL_TEXTURE0);
  // The picture program's output is already multiplied by alpha; multiplying again would darken
  // soft edges.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  scratch_.clear();
  for (const UiQuad& q : PictureQuads(item)) {
    const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int k : order) scratch_.insert(scratch_.end(), {q.corners[k].x, q.corners[k].y, q.uv[k].x, q.uv[k].y});
  }
  if (!scratch_.empty()) Stream(scratch_);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void GlRenderer::DrawText(const UiItem& item) {
  TextLayout layout = TextLayout::Of(item, atlas_);
  const int px = layout.pixels;
  scratch_.clear();
  for (const TextLayout::Line& line : layout.lines) {
    float pen = line.pen;
    const float baseline = line.baseline;
    std::string_view text = line.text;
    // NextCodepoint moves pos on. A character without a glyph is skipped and leaves the pen where
    // it was.
    for (size_t pos = 0; pos < text.size();) {
      const TextAtlas::Glyph* g = atlas_.Get(NextCodepoint(text, pos), px);
      if (!g) continue;
      float x0 = pen + static_cast<float>(g->x0), x1 = pen + static_cast<float>(g->x1);
      // Glyph offsets grow downwards but the screen's y grows upwards: with the baseline at 100,
      // y0 = -10 and y1 = 2 give a top of 110 and a bottom of 98.
      float yTop = baseline - static_cast<float>(g->y0), yBottom = baseline - static_cast<float>(g->y1);
      // A glyph with no width adds no quad but still advances the pen.
      if (x1 > x0) {
        float quad[] = {x0, yBottom, g->u0, g->v1, x0, yTop, g->u0, g->v0, x1, yTop, g->u1, g->v0,
                        x0, yBottom, g->u0, g->v1, x1, yTop, g->u1, g->v0, x1, yBottom, g->u1, g->v1};
        scratch_.insert(scratch_.end(), std::begin(quad), std::end(quad));
      }
      pen += g->advance;
    }
  }
  // Every glyph has been looked up by now, so one upload covers the whole item; it must come
  // before Stream, which samples the texture.
  if (atlas_.Dirty()) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, TextAtlas::kSize, TextAtlas::kSize, GL_ALPHA, GL_UNSIGNED_BYTE,
                    atlas_.Bitmap().data());
    atlas_.ClearDirty();
  }
  if (!scratch_.empty()) Stream(scratch_);
}

// Reads the bound framebuffer as RGBA, then drops alpha and flips the rows, as GL gives the bottom
// one first: with a height of 800, row 0 lands in row 799.
std::vector<unsigned char> GlRenderer::ReadPixels(int width, int height) const {
  std::vector<unsigned char> rgba(static_cast<size_t>(width) * height * 4);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  std::vector<unsigned char> rgb(static_cast<size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      for (int k = 0; k < 3; ++k)
        rgb[(static_cast<size_t>(height - 1 - y) * width + x) * 3 + k] = rgba[(static_cast<size_t>(y) * width + x) * 4 + k];
  return rgb;
}

}  // namespace islet::client
