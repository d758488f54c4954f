#pragma once
// A settings asset: designer-made data shared by the components that reference it.
#include <string>

#include "engine/base/Object.h"
#include "engine/scene/FieldVisitor.h"

namespace fc {

class Asset : public Object {
public:
    virtual const char* TypeName() const = 0;
    virtual void Fields(FieldVisitor&) {}
    // Content path it was loaded from ("settings/Level.json"); empty for assets made in code.
    const std::string& Path() const { return _path; }
    void SetPath(std::string p) { _path = std::move(p); }

private:
    std::string _path;
};

#define FC_ASSET(Type)                              \
public:                                             \
    static constexpr const char* kTypeName = #Type; \
    const char* TypeName() const override { return kTypeName; }

}  // namespace fc
