#pragma once
// The properties panel's model, without a window: every saved field of a component as the field
// reflection lists it (the same list that loads and saves the files), with its kind, its hints
// and its value, and the edit of one field by its path ("placementRange", "grounds/2",
// "channels/0/name"), which runs the component's editor validation.
#include <string>
#include <vector>

#include "engine/data/JsonFields.h"
#include "engine/scene/FieldVisitor.h"

namespace fc {
class Asset;
class Component;
class Scene;
class ContentDatabase;
}  // namespace fc

namespace fc::editor {

struct PropertyField {
    enum Kind {
        Bool,
        Int,
        Float,
        Text,
        Vec2,
        Vec3,
        Vec4,
        Rotation,
        Colour,
        Enum,
        Reference,
        Layer,
        LayerMask,
        List,
        Struct
    };
    Kind kind = Int;
    std::string name;  // the field's name; "[i]" for a list element
    std::string path;  // from the component: "grounds/2"
    FieldHints hints;
    std::vector<EnumEntry> entries;  // enumerations
    // bool, number, text; [x, y, ...] for vectors, Euler degrees for a rotation, [r, g, b, a]
    // for a colour, the value for an enumeration, layer number or bits; for a reference the
    // object path or content path (null for none).
    Json value;
    RefAdapter adapt = nullptr;           // references: which objects fit
    Object* target = nullptr;             // references: what it reaches now
    std::vector<PropertyField> children;  // list elements, nested fields
    bool readOnly = false;                // run-time state, shown, never edited
};

// The saved fields of a component, in their order.
std::vector<PropertyField> PropertyFields(Component& c);
// A settings asset's fields, edited in place from the properties panel of a component that uses it.
std::vector<PropertyField> PropertyFields(Asset& a);
// Its run-time fields, read-only.
std::vector<PropertyField> RuntimePropertyFields(Component& c);
// One field by path; null when there is none.
const PropertyField* FindField(const std::vector<PropertyField>& fields, const std::string& path);

// Sets one field (a reference given as the text a designer writes, see SceneReferences.h), then
// runs the component's editor validation. Empty on success, else what was wrong (nothing changed).
std::string SetField(Component& c, const std::string& path, const Json& value, Scene& scene, ContentDatabase& content);
std::string SetField(Asset& a, const std::string& path, const Json& value, Scene& scene, ContentDatabase& content);
// Grows or shrinks a list field; new elements start as a new element of the list's type.
std::string ResizeList(Component& c, const std::string& path, size_t size);
std::string ResizeList(Asset& a, const std::string& path, size_t size);

// Whether `o` may go into the reference field (an object of the scene, a template, an asset).
bool ReferenceFits(const PropertyField& field, Object* o);

}  // namespace fc::editor
