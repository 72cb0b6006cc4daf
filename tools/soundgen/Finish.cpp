#include "tools/soundgen/Clips.h"

namespace soundgen {

Clip finish(std::string name, Buffer b) {
  highpass(b, 30.0);  // no DC or sub-bass rumble on phone speakers
  fadeEdges(b, 0.002, 0.03);
  normalise(b, kPeakDb);
  return {std::move(name), std::move(b)};
}

}  // namespace soundgen
