// advert_painter.h: the local advertising service's pictures: the house banner along the
// screen's bottom, and over everything a full-screen house advert with its countdown on
// unscaled time and its close control, a cross once it works, until then the seconds left.
// Depends on: brush.h, engine/local_ad_service.h.
#pragma once

#include "engine/local_ad_service.h"
#include "render/brush.h"

namespace render {

void PaintBanner(Brush& brush);
void PaintAdvert(Brush& brush, const engine::LocalAdService::FullScreenAdvert& advert);

}  // namespace render
