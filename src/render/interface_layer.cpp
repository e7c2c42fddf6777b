// interface_layer.cpp: the interface kept as a texture while it stays the same
// (interface_layer.h).
// Depends on: interface_layer.h.
#include "render/interface_layer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace render {

using engine::Vec2;

namespace {

bool Overlap(const engine::PixelRect& a, const engine::PixelRect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// The screen's rectangles the triangles reach, in whole pixels and one more all round for the
// edges' blending, joined wherever they overlap: no two share a pixel, so laying the layer
// through each blends every pixel once, and what lies between the widgets is left alone.
std::vector<engine::PixelRect> Covered(const std::vector<UiVertex>& vertices, Vec2 screen) {
  std::vector<engine::PixelRect> rects;
  for (std::size_t t = 0; t + 2 < vertices.size(); t += 3) {
    const Vec2 a = vertices[t].position, b = vertices[t + 1].position, c = vertices[t + 2].position;
    engine::PixelRect r;
    r.min = glm::clamp(glm::floor(glm::min(a, glm::min(b, c))) - 1.0f, Vec2(0.0f), screen);
    r.max = glm::clamp(glm::ceil(glm::max(a, glm::max(b, c))) + 1.0f, Vec2(0.0f), screen);
    if (r.max.x <= r.min.x || r.max.y <= r.min.y) continue;
    // Join it with every rectangle it meets, and again while the joined one meets another.
    for (bool joined = true; joined;) {
      joined = false;
      for (std::size_t i = 0; i < rects.size(); ++i) {
        if (!Overlap(rects[i], r)) continue;
        r.min = glm::min(r.min, rects[i].min);
        r.max = glm::max(r.max, rects[i].max);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(i));
        joined = true;
        break;
      }
    }
    rects.push_back(r);
  }
  return rects;
}

}  // namespace

InterfaceLayer::~InterfaceLayer() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (texture_) glDeleteTextures(1, &texture_);
}

InterfaceLayer::Use InterfaceLayer::Next(const std::vector<UiVertex>& vertices, int width, int height, float unit) {
  const bool same = width == width_ && height == height_ && unit == unit_ && vertices.size() == last_.size() &&
                    std::memcmp(vertices.data(), last_.data(), vertices.size() * sizeof(UiVertex)) == 0;
  if (!same) {
    last_ = vertices;
    width_ = width, height_ = height, unit_ = unit;
    filled_ = false;
    still_ = 0;
    return Use::Direct;
  }
  if (filled_) return Use::Reuse;
  // A run's counters change every few frames: filling a layer for each would cost more than it
  // saves, so only an interface that has stood still a while gets one.
  if (++still_ < kStillFrames) return Use::Direct;
  covered_ = Covered(vertices, Vec2(static_cast<float>(width), static_cast<float>(height)));
  filled_ = true;
  return Use::Fill;
}

void InterfaceLayer::BeginFill() {
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous_);
  if (!texture_ || textureWidth_ != width_ || textureHeight_ != height_) {
    if (!texture_) glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Read texel for pixel: the layer is laid back exactly where it was drawn.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (!framebuffer_) glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    textureWidth_ = width_, textureHeight_ = height_;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  glClear(GL_COLOR_BUFFER_BIT);
}

void InterfaceLayer::EndFill() { glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous_)); }

void InterfaceLayer::AddComposite(UiBatch& batch) const {
  const Vec2 size(static_cast<float>(width_), static_cast<float>(height_));
  for (const engine::PixelRect& r : covered_) batch.Image(r, r.min / size, r.max / size, engine::Vec4(1.0f));
}

}  // namespace render
