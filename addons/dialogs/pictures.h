#pragma once

#include "platform/widgets/images.h"

/// The add-on's own pictures, painted in the theme.
namespace pictures {

// The toolbar's icons.
Image open();
Image save();
Image setup();
Image transmit();
Image receive();
Image library();
Image importVoices();
Image monitor();
Image edit();
Image store();
Image compare();

// The emblems of the about box, and the module it shows before it runs.
Image moduleEmblem();
Image addOnsEmblem();
Image midiEmblem();
Image recallEmblem();

} // namespace pictures
