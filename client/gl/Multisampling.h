#pragma once

namespace islet::client {

// Whether the current context's screen really smooths edges by multisampling: a slanted
// triangle is drawn into a corner of it and read back for pixels between its colour and the
// background's. A driver may report samples that it never resolves (a software renderer on a
// virtual display does); this asks the pixels instead. Leaves the triangle on the screen (the
// next frame clears it), no program bound and nothing in flight. Needs a current context.
bool EdgesMultisampled();

}  // namespace islet::client
