#pragma once
// SDL's software renderer draws two triangles in a row that form an axis-aligned rectangle as one copy of a
// picture rectangle, read from the texture coordinates of two opposite corners. That is right for a picture
// laid the usual way (u growing to the right, v downwards) over whole texels, and wrong for anything else: a
// level rope, a strip of quads each about a pixel long and a sliver of its texture wide, showed as stripes
// or not at all; so would a picture turned a quarter or mirrored, or plain colour (one texel stretched).

#include <SDL2/SDL_render.h>

#include <vector>

namespace engine {

/// Gives each rectangle SDL's software renderer would misread a corner of its own, a hundredth of a pixel
/// off, so that it is drawn as the triangles it is; `width` and `height` are the texture's, in texels.
/// False when every rectangle is read right (nothing changed).
bool KeepMisreadRectanglesTriangles(std::vector<SDL_Vertex>& vertices, std::vector<int>& indices, int width,
                                    int height);

}  // namespace engine
