/*
 * Registers PolygonCollider2D as a component; the class itself is defined inline.
 */
#include "engine/widgets/polygon_collider_2d.h"

namespace Korvane::Engine {

QEV_REGISTER_COMPONENT(PolygonCollider2D)

}  // namespace Korvane::Engine
