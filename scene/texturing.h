#pragma once

// The texture environment of a context, once when it has been created: textures modulate the
// lit colour, and s and t are generated from the object's x and y. Every tglTexture sets its
// own wrap mode and filters.
void SetupTexturing();
