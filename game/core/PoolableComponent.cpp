#include "game/core/PoolableComponent.h"

#include "engine/scene/TypeRegistry.h"

namespace Quarn::Core::Helper::ObjectPooling {

FC_REGISTER_COMPONENT(PoolableComponent);

}  // namespace Quarn::Core::Helper::ObjectPooling
