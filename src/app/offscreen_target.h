// offscreen_target.h: a framebuffer of its own size for the offscreen modes (screenshots, the
// render benchmark, the pixel check of the measuring mode).
// Depends on: GL ES 3.0 (a current context).
#pragma once

#include <GLES3/gl3.h>

#include <cstddef>
#include <vector>

namespace app {

// A framebuffer of its own size, so an offscreen picture does not depend on the window's (or
// the X screen's) size. Bound while it lives.
class OffscreenTarget {
 public:
  OffscreenTarget(int width, int height) : width_(width), height_(height) {
    glGenRenderbuffers(2, buffers_);
    glBindRenderbuffer(GL_RENDERBUFFER, buffers_[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, buffers_[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers_[0]);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, buffers_[1]);
    complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
  ~OffscreenTarget() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(2, buffers_);
  }
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  bool complete() const { return complete_; }
  void Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_); }
  // Its RGBA pixels, bottom row first.
  void Read(std::vector<unsigned char>& out) const {
    out.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
  }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  int width_, height_;
  GLuint framebuffer_ = 0;
  GLuint buffers_[2] = {0, 0};
  bool complete_ = false;
};

}  // namespace app
