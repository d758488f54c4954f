#pragma once
// Kept for older includes: reference adaptation now lives beside the field visitor.
#include "engine/scene/FieldVisitor.h"
