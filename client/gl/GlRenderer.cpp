#include "client/gl/GlRenderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>

#include "client/gl/ImageFile.h"
#include "client/gl/PrimitiveMesh.h"
#include "engine/assets/ContentRoot.h"
#include "engine/core/Log.h"
#include "client/gl/TextLayout.h"

namespace islet::client {
namespace {

constexpr const char* kWorldVertex = R"(
attribute vec3 aPos;
attribute vec3 aNormal;
uniform mat4 uMvp;
uniform mat3 uNormalMat;
varying vec3 vNormal;
void main() {
  vNormal = uNormalMat * aNormal;
  gl_Position = uMvp * vec4(aPos, 1.0);
})";

// Flat light: a fixed ambient part plus the part facing the sun.
constexpr const char* kWorldFragment = R"(
precision mediump float;
uniform vec4 uColor;
uniform vec3 uLight;
uniform float uLit;
varying vec3 vNormal;
void main() {
  float facing = max(dot(normalize(vNormal), -uLight), 0.0);
  float k = mix(1.0, 0.55 + 0.45 * facing, uLit);
  gl_FragColor = vec4(uColor.rgb * k, uColor.a);
})";

constexpr const char* kUiVertex = R"(
attribute vec2 aPos;
attribute vec2 aUv;
uniform vec2 uScreen;
varying vec2 vUv;
void main() {
  vUv = aUv;
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
})";

// uFill: 0 whole, 1 horizontal, 2 vertical, 3 radial (clockwise from the top).
constexpr const char* kUiFragment = R"(
precision mediump float;
uniform vec4 uColor;
uniform float uText;
uniform float uCircle;
uniform float uFill;
uniform float uAmount;
uniform float uPicture;
uniform sampler2D uTex;
uniform sampler2D uPic;
varying vec2 vUv;
void main() {
  if (uText > 0.5) {
    gl_FragColor = vec4(uColor.rgb, uColor.a * texture2D(uTex, vUv).a);
    return;
  }
  if (uPicture > 0.5) {
    // Premultiplied texels, tinted: the result is premultiplied too.
    gl_FragColor = texture2D(uPic, vUv) * vec4(uColor.rgb * uColor.a, uColor.a);
    return;
  }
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

// An outlined shape's shell is this much larger per unit of outline width.
constexpr float kShellPerWidth = 0.08f;

unsigned Compile(unsigned type, const char* source, std::string& error) {
  unsigned s = glCreateShader(type);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  int ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    error = std::string("shader: ") + log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

unsigned Link(const char* vertex, const char* fragment, const char* attr0, const char* attr1, std::string& error) {
  unsigned vs = Compile(GL_VERTEX_SHADER, vertex, error);
  unsigned fs = vs ? Compile(GL_FRAGMENT_SHADER, fragment, error) : 0;
  if (!fs) {
    if (vs) glDeleteShader(vs);
    return 0;
  }
  unsigned p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glBindAttribLocation(p, 0, attr0);
  glBindAttribLocation(p, 1, attr1);
  glLinkProgram(p);
  glDeleteShader(vs);
  glDeleteShader(fs);
  int ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    error = std::string("shader link: ") + log;
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

int U(unsigned program, const char* name) { return glGetUniformLocation(program, name); }

// The normals' transform: the inverse transpose of the model's 3x3 part, up to a positive
// factor (the shader normalises), as its cofactor matrix.
void NormalMatrix(const Mat4& m, float out[9]) {
  auto a = [&](int r, int c) { return m.At(r, c); };
  float cof[3][3];
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      int r1 = (r + 1) % 3, r2 = (r + 2) % 3, c1 = (c + 1) % 3, c2 = (c + 2) % 3;
      cof[r][c] = a(r1, c1) * a(r2, c2) - a(r1, c2) * a(r2, c1);
    }
  float det = a(0, 0) * cof[0][0] + a(0, 1) * cof[0][1] + a(0, 2) * cof[0][2];
  // Scaled to unit size so that thin shapes (a plane 0.01 high) stay in range at medium
  // precision.
  float largest = 0;
  for (auto& row : cof)
    for (float v : row) largest = std::max(largest, std::fabs(v));
  float k = (det < 0 ? -1.0f : 1.0f) / (largest > 0 ? largest : 1.0f);
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) out[c * 3 + r] = cof[r][c] * k;
}

}  // namespace

GlRenderer::~GlRenderer() {
  if (!worldProgram_) return;
  for (Mesh& m : meshes_) {
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  glDeleteBuffers(1, &streamVbo_);
  glDeleteTextures(1, &texture_);
  for (auto& [path, tex] : pictures_)
    if (tex) glDeleteTextures(1, &tex);
  glDeleteProgram(worldProgram_);
  glDeleteProgram(uiProgram_);
}

bool GlRenderer::Init(std::vector<unsigned char> fontData, std::string& error) {
  if (!atlas_.Load(std::move(fontData))) {
    error = "the font file is not a TrueType or OpenType font";
    return false;
  }
  worldProgram_ = Link(kWorldVertex, kWorldFragment, "aPos", "aNormal", error);
  uiProgram_ = worldProgram_ ? Link(kUiVertex, kUiFragment, "aPos", "aUv", error) : 0;
  if (!uiProgram_) return false;
  for (int i = 0; i < static_cast<int>(meshes_.size()); ++i) {
    PrimitiveMesh pm = PrimitiveMesh::Build(static_cast<PrimitiveShape>(i));
    Mesh& m = meshes_[i];
    glGenBuffers(1, &m.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<long>(pm.vertices.size() * sizeof(float)), pm.vertices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &m.ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<long>(pm.indices.size() * sizeof(uint16_t)), pm.indices.data(),
                 GL_STATIC_DRAW);
    m.count = static_cast<int>(pm.indices.size());
  }
  glGenBuffers(1, &streamVbo_);
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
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
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(list.clearColor.r, list.clearColor.g, list.clearColor.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (list.hasCamera) DrawWorld(list);
  DrawUi(list);
}

void GlRenderer::DrawWorld(const DrawList& list) {
  glUseProgram(worldProgram_);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  for (const WorldShape& s : list.opaque) DrawShape(s, list.viewProjection, list.lightDirection, false);
  for (const WorldShape& s : list.opaque)
    if (s.outlined) DrawShape(s, list.viewProjection, list.lightDirection, true);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  for (const WorldShape& s : list.translucent) DrawShape(s, list.viewProjection, list.lightDirection, false);
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);
}

void GlRenderer::DrawShape(const WorldShape& s, const Mat4& viewProjection, const Vector3& light, bool shell) {
  bool twoSided = PrimitiveMesh::TwoSided(s.shape);
  if (shell && twoSided) return;
  Mat4 model = s.model;
  Color color = s.color;
  float lit = s.lit ? 1.0f : 0.0f;
  if (shell) {
    // The shell shows only its far side, so the shape itself covers all but the rim.
    float f = 1 + kShellPerWidth * s.outlineWidth;
    model = model * Mat4::Compose({}, Quaternion::Identity(), {f, f, f});
    color = s.outlineColor;
    lit = 0;
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
  } else if (twoSided) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
  }
  Mat4 mvp = viewProjection * model;
  float normal[9];
  NormalMatrix(s.model, normal);
  glUniformMatrix4fv(U(worldProgram_, "uMvp"), 1, GL_FALSE, mvp.m);
  glUniformMatrix3fv(U(worldProgram_, "uNormalMat"), 1, GL_FALSE, normal);
  glUniform4f(U(worldProgram_, "uColor"), color.r, color.g, color.b, color.a);
  glUniform3f(U(worldProgram_, "uLight"), light.x, light.y, light.z);
  glUniform1f(U(worldProgram_, "uLit"), lit);
  const Mesh& m = meshes_[static_cast<int>(s.shape)];
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<const void*>(3 * sizeof(float)));
  glDrawElements(GL_TRIANGLES, m.count, GL_UNSIGNED_SHORT, nullptr);
}

void GlRenderer::Stream(const std::vector<float>& vertices) {
  glBindBuffer(GL_ARRAY_BUFFER, streamVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<long>(vertices.size() * sizeof(float)), vertices.data(), GL_STREAM_DRAW);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), reinterpret_cast<const void*>(2 * sizeof(float)));
  glDrawArrays(GL_TRIANGLES, 0, static_cast<int>(vertices.size() / 4));
}

void GlRenderer::DrawUi(const DrawList& list) {
  glUseProgram(uiProgram_);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glUniform1i(U(uiProgram_, "uTex"), 0);
  glUniform1i(U(uiProgram_, "uPic"), 1);
  glUniform1f(U(uiProgram_, "uPicture"), 0);
  glUniform2f(U(uiProgram_, "uScreen"), static_cast<float>(list.width), static_cast<float>(list.height));
  const int uColor = U(uiProgram_, "uColor"), uText = U(uiProgram_, "uText"), uCircle = U(uiProgram_, "uCircle"),
            uFill = U(uiProgram_, "uFill"), uAmount = U(uiProgram_, "uAmount");
  for (const UiItem& item : list.ui) {
    if (item.clipped) {
      glEnable(GL_SCISSOR_TEST);
      int x0 = static_cast<int>(std::floor(item.clip.x0)), y0 = static_cast<int>(std::floor(item.clip.y0));
      glScissor(x0, y0, static_cast<int>(std::ceil(item.clip.x1)) - x0, static_cast<int>(std::ceil(item.clip.y1)) - y0);
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glUniform4f(uColor, item.color.r, item.color.g, item.color.b, item.color.a);
    if (item.kind == UiItemKind::Text) {
      glUniform1f(uText, 1);
      DrawText(item);
      continue;
    }
    glUniform1f(uText, 0);
    if (!item.image.empty() && PictureTexture(item.image)) {
      DrawPicture(item);
      continue;
    }
    glUniform1f(uCircle, item.circle ? 1.0f : 0.0f);
    float mode = 0;
    if (item.filled) mode = item.fillMethod == FillMethod::Horizontal ? 1.0f : item.fillMethod == FillMethod::Vertical ? 2.0f : 3.0f;
    glUniform1f(uFill, mode);
    glUniform1f(uAmount, item.fillAmount);
    const Vector2* c = item.corners;
    scratch_ = {c[0].x, c[0].y, 0, 0, c[1].x, c[1].y, 0, 1, c[2].x, c[2].y, 1, 1,
                c[0].x, c[0].y, 0, 0, c[2].x, c[2].y, 1, 1, c[3].x, c[3].y, 1, 0};
    Stream(scratch_);
  }
  glDisable(GL_SCISSOR_TEST);
}

unsigned GlRenderer::PictureTexture(const std::string& resourcePath) {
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
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUniform1f(U(uiProgram_, "uPicture"), 1);
  scratch_.clear();
  for (const UiQuad& q : PictureQuads(item)) {
    const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int k : order) scratch_.insert(scratch_.end(), {q.corners[k].x, q.corners[k].y, q.uv[k].x, q.uv[k].y});
  }
  if (!scratch_.empty()) Stream(scratch_);
  glUniform1f(U(uiProgram_, "uPicture"), 0);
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
    for (size_t pos = 0; pos < text.size();) {
      const TextAtlas::Glyph* g = atlas_.Get(TextAtlas::NextCodepoint(text, pos), px);
      if (!g) continue;
      float x0 = pen + static_cast<float>(g->x0), x1 = pen + static_cast<float>(g->x1);
      float yTop = baseline - static_cast<float>(g->y0), yBottom = baseline - static_cast<float>(g->y1);
      if (x1 > x0) {
        float quad[] = {x0, yBottom, g->u0, g->v1, x0, yTop, g->u0, g->v0, x1, yTop, g->u1, g->v0,
                        x0, yBottom, g->u0, g->v1, x1, yTop, g->u1, g->v0, x1, yBottom, g->u1, g->v1};
        scratch_.insert(scratch_.end(), std::begin(quad), std::end(quad));
      }
      pen += g->advance;
    }
  }
  if (atlas_.Dirty()) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, TextAtlas::kSize, TextAtlas::kSize, GL_ALPHA, GL_UNSIGNED_BYTE,
                    atlas_.Bitmap().data());
    atlas_.ClearDirty();
  }
  if (!scratch_.empty()) Stream(scratch_);
}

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
