#pragma once

#include "platform/widgets/images.h"

/// The pictures behind images::find().
namespace artwork {

Image productIcon(int side);
Image voiceCategories();
Image insertionRouting(int width, int height, bool withParallel);
Image drumKeyRouting();
Image lamp(const QColor& colour);

} // namespace artwork
