/*
 * Holds the single instantiation of PropertyTween for the types declared extern.
 */
#include "engine/tween/PropertyTween.h"

namespace engine {

template class PropertyTween<float>;
template class PropertyTween<Vec2>;
template class PropertyTween<Vec3>;
template class PropertyTween<Color>;

}  // namespace engine
