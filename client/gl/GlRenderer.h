#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "client/gl/TextAtlas.h"
#include "client/gl/WorldPass.h"
#include "client/scene/DrawList.h"

namespace islet::client {

// Draws a draw list with OpenGL ES 2 (WebGL 1 in a browser) into the current context's
// framebuffer: the world (WorldPass: sunlight, shadows, sea and sky), then the UI items in order
// with blending, scissor clipping and the text atlas. Needs a current context for every call.
class GlRenderer {
 public:
  GlRenderer() = default;
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Compiles the shaders and uploads the meshes; takes the font's bytes. False with `error`
  // on failure.
  bool Init(std::vector<unsigned char> fontData, std::string& error);
  void Draw(const DrawList& list);
  // The framebuffer's pixels, RGB, top row first.
  std::vector<unsigned char> ReadPixels(int width, int height) const;

  TextAtlas& Atlas() { return atlas_; }
  // The world's draw calls in the last frame drawn.
  int WorldDrawCalls() const { return world_.DrawCalls(); }

 private:
  void DrawWorld(const DrawList& list);
  void DrawUi(const DrawList& list);
  void DrawText(const UiItem& item);
  void DrawPicture(const UiItem& item);
  // The texture of an atlas image (loaded from the content root on first use), or 0 when it
  // cannot be read (reported once; the item is then drawn as a plain shape).
  unsigned PictureTexture(const std::string& resourcePath);
  void Stream(const std::vector<float>& vertices);

  // The interface's programs, one per kind of item, and their uniforms.
  enum { kUiText, kUiPicture, kUiPlain, kUiMasked, kUiPrograms };
  struct UiProgram {
    unsigned id = 0;
    int screen = -1, color = -1, circle = -1, fill = -1, amount = -1;
  };
  // Makes the program of a kind current (a switch only when another one was).
  const UiProgram& UseUi(int kind);
  UiProgram ui_[kUiPrograms];
  int uiInUse_ = 0;
  WorldPass world_;
  unsigned streamVbo_ = 0, texture_ = 0;
  TextAtlas atlas_;
  std::vector<float> scratch_;
  std::map<std::string, unsigned> pictures_;
  int screenW_ = 0, screenH_ = 0;
};

}  // namespace islet::client
