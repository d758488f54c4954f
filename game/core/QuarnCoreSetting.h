#pragma once
// Base of the toolbox's settings assets; each names itself by an identifier.
#include <string>

#include "engine/scene/Asset.h"

namespace Quarn::Core::Setting {

class QuarnCoreSetting : public fc::Asset {
protected:
    virtual std::string Identifier() const = 0;
};

}  // namespace Quarn::Core::Setting
