// interface_layer.h: the interface kept as a picture of its own while it stays the same. The
// menu's interface is the same frame after frame, and on the software rasteriser its plates,
// labels and shadows cost about as much again as the whole scene; so once the interface has come
// out exactly the same for a few frames, it is drawn once into a texture, and from then on that
// texture is laid over the scene in one quad until anything in it changes. Blending is
// premultiplied throughout, so the layer over the scene is the widgets over the scene, to within
// the texture's rounding (two levels of colour at most).
// Depends on: ui_batch.h, OpenGL ES 3.0 (a current context).
#pragma once

#include <GLES3/gl3.h>

#include <vector>

#include "engine/screen_layout.h"
#include "render/ui_batch.h"

namespace render {

class InterfaceLayer {
 public:
  InterfaceLayer() = default;
  ~InterfaceLayer();
  InterfaceLayer(const InterfaceLayer&) = delete;
  InterfaceLayer& operator=(const InterfaceLayer&) = delete;

  // Frames an interface stands still, exactly the same, before it is kept as a layer.
  static constexpr int kStillFrames = 8;

  // What to do with this frame's vertices: draw them as they are (they changed, or have not
  // stood still long enough yet), draw them into the layer and lay it over (they have just stood
  // still long enough), or only lay the layer over (the layer already holds them).
  enum class Use { Direct, Fill, Reuse };
  Use Next(const std::vector<UiVertex>& vertices, int width, int height, float unit);

  // Around drawing the vertices into the layer: binds it, cleared, and gives the framebuffer
  // that was bound back.
  void BeginFill();
  void EndFill();
  // The quad that lays the layer over the picture, as an icon over what the widgets cover.
  void AddComposite(UiBatch& batch) const;
  GLuint texture() const { return texture_; }

 private:
  std::vector<UiVertex> last_;
  int width_ = 0, height_ = 0;
  float unit_ = 0.0f;
  bool filled_ = false;
  int still_ = 0;                           // frames the vertices came out as the last ones
  std::vector<engine::PixelRect> covered_;  // where the layer is laid over the picture
  GLuint framebuffer_ = 0, texture_ = 0;
  int textureWidth_ = 0, textureHeight_ = 0;
  GLint previous_ = 0;
};

}  // namespace render
